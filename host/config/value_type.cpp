// Type names and type texts of the host's values.
#include "host/config/value_type.h"

#include "host/config/identifier.h"

#include <array>
#include <utility>

namespace host::config {
namespace {

// Used in both directions, and by index: baseTypeFromName builds a parallel array of keys from it.
// Keep the array size equal to the number of entries, since a spare slot would hold a null name.
const std::array<std::pair<BaseType, const char16_t *>, 7> kTypeNames = {{
    {BaseType::Undefined, u"Неопределенный"},
    {BaseType::Number, u"Число"},
    {BaseType::String, u"Строка"},
    {BaseType::Date, u"Дата"},
    {BaseType::Enumeration, u"Перечисление"},
    {BaseType::Catalog, u"Справочник"},
    {BaseType::Document, u"Документ"},
}};

} // namespace

bool isReferenceType(BaseType type)
{
    return type == BaseType::Enumeration || type == BaseType::Catalog || type == BaseType::Document;
}

QString baseTypeName(BaseType type)
{
    for (const auto &[t, name] : kTypeNames)
        if (t == type)
            return QString::fromUtf16(name);
    // A number outside the table gives a null string.
    return {};
}

std::optional<BaseType> baseTypeFromName(QStringView name)
{
    // Built once, on the first call; keys[i] belongs to kTypeNames[i].
    static const auto keys = [] {
        std::array<QString, kTypeNames.size()> k;
        for (std::size_t i = 0; i < k.size(); ++i)
            k[i] = identifierKey(kTypeNames[i].second);
        return k;
    }();
    const QStringView trimmed = name.trimmed();
    // Mostly spelled as here, which needs no key.
    for (const auto &[type, typeName] : kTypeNames)
        if (trimmed == QStringView(typeName))
            return type;
    // Reached by other spellings, such as "СТРОКА", which fails the exact comparison above and
    // matches by key.
    const QString key = identifierKey(trimmed);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return kTypeNames[i].first;
    return std::nullopt;
}

QString ValueType::text() const
{
    QString result = baseTypeName(base);
    // A kind left on a type that is not a reference is dropped, since parseTypeText refuses a dot
    // after such a name. Length and precision are not in the text either; a caller reading it back
    // has to pass them separately.
    if (isReferenceType(base) && !kind.isEmpty())
        result += u'.' + kind;
    return result;
}

std::optional<ValueType> parseTypeText(QStringView text, int length, int precision)
{
    const QStringView trimmed = text.trimmed();
    // The first dot splits the text: in "Справочник.ФизЛица" it is at 10, leaving "ФизЛица" from
    // 11 on. Further dots stay in the kind, and spaces around the first are dropped.
    const qsizetype dot = trimmed.indexOf(u'.');
    const QStringView baseName = dot < 0 ? trimmed : trimmed.left(dot);
    const auto base = baseTypeFromName(baseName);
    if (!base || length < 0 || precision < 0)
        return std::nullopt;
    ValueType type;
    type.base = *base;
    if (dot >= 0) {
        if (!isReferenceType(*base))
            return std::nullopt;
        type.kind = trimmed.mid(dot + 1).trimmed().toString();
        // "Справочник." is refused, while "Справочник" without a dot means any kind.
        if (type.kind.isEmpty())
            return std::nullopt;
    }
    if (*base == BaseType::Number) {
        // Length 0 is unlimited and so bounds no precision: length 0 with precision 3 passes,
        // length 2 with precision 3 does not.
        if (precision > length && length > 0)
            return std::nullopt;
        type.length = length;
        type.precision = precision;
    } else if (*base == BaseType::String) {
        // Precision is dropped for strings, and both numbers for the remaining types, so that
        // meaningless arguments cannot make two equal types compare unequal.
        type.length = length;
    }
    return type;
}

} // namespace host::config
