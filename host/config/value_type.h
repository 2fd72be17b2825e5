// The value types of the host: the base type of a value or attribute, its kind
// (the catalog, document or enumeration it refers to) and its length and
// precision, with the type texts the configuration and НазначитьТип use.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace host::config {

// The numbers are stored in the data file; never renumber them.
enum class BaseType {
    Undefined = 0,   // open type: each value carries its own
    Number = 1,
    String = 2,
    Date = 3,
    Enumeration = 10,
    Catalog = 11,
    Document = 12,
};

bool isReferenceType(BaseType type);

// "Число", "Строка", "Дата", "Перечисление", "Справочник", "Документ",
// and "Неопределенный" for the open type.
QString baseTypeName(BaseType type);

// The base type named by a type name, trimmed, letter case ignored.
std::optional<BaseType> baseTypeFromName(QStringView name);

struct ValueType {
    BaseType base = BaseType::Undefined;
    QString kind;        // for reference types; empty: any kind
    int length = 0;      // digits in all (numbers) or characters (strings); 0: unlimited
    int precision = 0;   // digits after the decimal point (numbers)

    // The type as a text that parseTypeText accepts back: "Число",
    // "Справочник.ФизЛица", "Документ" (any document).
    QString text() const;

    friend bool operator==(const ValueType &, const ValueType &) = default;
};

// Reads "Число", "Справочник", "Перечисление.СемейноеПоложение" and the like:
// a base type name, optionally followed by "." and a kind (references only).
// The kind is returned as written; the caller checks that it exists.
std::optional<ValueType> parseTypeText(QStringView text, int length = 0, int precision = 0);

} // namespace host::config
