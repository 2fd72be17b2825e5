// The editors' numbering of value types: 1 "Число", 2 "Строка", 3 "Дата",
// 10 "Перечисление", 11 "Справочник", 12 "Документ", 13 "Календарь",
// 14 "ВидРасчета", 15 "Счет", 16 "ВидСубконто", 17 "ПланСчетов", and 0 for
// any other name or no type yet. The global module answers these codes for a
// present value; the history dialog computes them from a type name.
#pragma once

#include <QString>

namespace dialogs {

enum ValueTypeCodes : int {
    NoTypeCode = 0,
    NumberCode = 1,
    StringCode = 2,
    DateCode = 3,
    EnumerationCode = 10,
    CatalogCode = 11,
    DocumentCode = 12,
};

// The code of a type name, compared trimmed and without regard to letter
// case (Cyrillic included); 0 for any other name.
int TypeCodeOfName(const QString &typeName);

// Codes 1 to 3: a value typed in as text.
inline bool IsSimpleTypeCode(int code) { return code >= NumberCode && code <= DateCode; }

} // namespace dialogs
