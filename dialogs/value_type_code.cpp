// The value type codes by type name.
#include "dialogs/value_type_code.h"

#include "common/text/text.h"

#include <utility>

namespace dialogs {

// Turns a type name into its numeric code by a linear search of a fixed table, upper-casing both
// sides so that letter case doesn't matter.
int TypeCodeOfName(const QString &typeName)
{
    static const std::pair<int, const char16_t *> kNames[] = {
        {1, u"Число"},       {2, u"Строка"},     {3, u"Дата"},        {10, u"Перечисление"},
        {11, u"Справочник"}, {12, u"Документ"},  {13, u"Календарь"},  {14, u"ВидРасчета"},
        {15, u"Счет"},       {16, u"ВидСубконто"}, {17, u"ПланСчетов"},
    };
    // For example " дата " becomes "ДАТА" and matches the entry for 3.
    const QString name = common::Trim(typeName).toUpper();
    for (const auto &[code, spelled] : kNames)
        if (name == QString::fromUtf16(spelled).toUpper())
            return code;
    return NoTypeCode;
}

} // namespace dialogs
