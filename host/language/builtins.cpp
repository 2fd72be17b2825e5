// The built-ins: messages, conversions, strings, dates, numbers, value types
// and objects. They see values and the host context only.
#include "host/language/builtins.h"

#include "host/language/script_error.h"
#include "host/language/text_rules.h"
#include "host/language/value_list.h"
#include "host/language/value_text.h"

#include <QTime>

namespace host::language {

namespace {

// Runs the language's built-ins: runBuiltin binds up to three arguments to references, switches on
// the built-in's id and converts the arguments with the shared text and number rules before
// handing them to a small helper or to the host context. Value lists belong to the language
// itself, so the code that shows, names, tests or creates objects looks for a ValueList first and
// turns to the host for other objects. Bad input is reported by throwing ScriptError. No state is
// kept between calls; results go back as a Value, and currentTime also writes into the argument
// span.
struct TypeCode {
    const char16_t *name;
    int code;
};

// The reference types of the host and their codes.
constexpr TypeCode kObjectTypeCodes[] = {
    {u"Перечисление", 10}, {u"Справочник", 11}, {u"Документ", 12}, {u"Календарь", 13},
    {u"ВидРасчета", 14}, {u"Счет", 15}, {u"ВидСубконто", 16}, {u"ПланСчетов", 17},
};

// The fallback of valueTypeCode for objects whose type name is not in the table, value lists among
// them.
constexpr int kOtherObjectCode = 100;

// The text a value shows as: Строка, Сообщить, Предупреждение.
QString presentation(const Value &v, HostContext &host)
{
    // The object pointer is read below, so the other kinds must leave here.
    if (!v.isObject())
        return toText(v);
    if (ValueList::of(v.object().get()))
        return QStringLiteral("СписокЗначений");
    return host.presentation(v.object().get());
}

const Value &argument(std::span<const Value> arguments, std::size_t i)
{
    static const Value empty;
    return i < arguments.size() ? arguments[i] : empty;
}

// An argument passed as an empty value counts as not given, the same as one beyond the end of the
// span.
bool present(std::span<const Value> arguments, std::size_t i)
{
    return i < arguments.size() && !arguments[i].isEmpty();
}

// Сред: `count` characters (all the rest when not given) from position
// `start`, counted from 1; positions outside the text give nothing.
QString middle(const QString &text, qint64 start, std::optional<qint64> count)
{
    // Positions are worked out in 128 bits because start + count may not fit in 64. `end` is one
    // past the last position, so the part taken is [from, to). For "abcdef" with start 0 and count
    // 3, from is 1 and to is 3, which gives "ab": the position before the text uses up one of the
    // three.
    const __int128 end = __int128(text.size()) + 1;
    const __int128 from = std::max<__int128>(start, 1);
    const __int128 to = count ? std::min<__int128>(__int128(start) + *count, end) : end;
    // Also covers a zero or negative count and a start beyond the end.
    if (to <= from)
        return QString();
    return text.mid(qsizetype(from - 1), qsizetype(to - from));
}

QString leftPart(const QString &text, qint64 n)
{
    // QString::left takes a negative length to mean the whole text, so n <= 0 is answered first.
    // Limiting n to the text's size keeps the cast within range.
    return n <= 0 ? QString() : text.left(qsizetype(std::min<qint64>(n, text.size())));
}

QString rightPart(const QString &text, qint64 n)
{
    return n <= 0 ? QString() : text.right(qsizetype(std::min<qint64>(n, text.size())));
}

Value find(const QString &text, const QString &part)
{
    // indexOf finds an empty part at index 0, which would come out as position 1; here it counts
    // as not found.
    if (part.isEmpty())
        return Value(0);
    // Positions count from 1, and a missing part gives -1 + 1 = 0.
    return Value(Decimal(std::int64_t(text.indexOf(part) + 1)));
}

// Built into a new text in one pass: replacing in place moves the rest of
// the text at every occurrence once the replacement is longer than the part.
Value replace(const QString &text, const QString &part, const QString &by)
{
    // An empty part matches everywhere without moving the search on, so the counting loop below
    // would never end.
    if (part.isEmpty())
        return Value(text);
    // The occurrences replaced, which do not overlap (QString::count counts
    // overlapping ones too).
    qsizetype occurrences = 0;
    // The search resumes after the whole match, as the building loop does, so both see the same
    // occurrences: "aa" is found once in "aaa".
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++occurrences;
    if (occurrences == 0)
        return Value(text);
    // The final length is known before anything is built, so it is checked ahead of the reserve.
    // Replacing 2 occurrences of a 1-character part by 3 characters in a text of 10 gives 10 + 2 *
    // (3 - 1) = 14.
    checkTextLength(text.size() + qint64(occurrences) * (by.size() - part.size()));
    QString result;
    result.reserve(text.size() + occurrences * (by.size() - part.size()));
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, from)) {
        result.append(QStringView(text).sliced(from, at - from)).append(by);
        from = at + part.size();
    }
    // The rest after the last occurrence; `from` stands just past it.
    result.append(QStringView(text).sliced(from));
    return Value(result);
}

Value countOccurrences(const QString &text, const QString &part)
{
    if (part.isEmpty())
        return Value(0);
    // Overlapping occurrences count here: "aa" in "aaa" gives 2, though replace would change one.
    return Value(Decimal(std::int64_t(text.count(part))));
}

Value character(const Value &code)
{
    const qint64 n = toInteger(code);
    // A code is one UTF-16 unit, so a character outside the basic plane cannot be made from a
    // single code.
    if (n < 0 || n > 0xFFFF)
        throw ScriptError(QStringLiteral("Неверный код символа (%1)").arg(n));
    return Value(QString(QChar(char16_t(n))));
}

Value characterCode(const QString &text)
{
    // The first UTF-16 unit; an empty text gives 0, as does a text that starts with the null
    // character.
    return Value(text.isEmpty() ? 0 : int(text[0].unicode()));
}

Value makeDate(std::span<const Value> arguments)
{
    // The number of arguments picks the form: one is converted to a date, three are year, month
    // and day in that order.
    if (arguments.size() == 1)
        return Value::fromDate(toDate(arguments[0]));
    if (arguments.size() != 3)
        throw ScriptError(QStringLiteral("Недостаточно фактических параметров (Дата)"));
    const QDate date(int(toInteger(arguments[0])), int(toInteger(arguments[1])), int(toInteger(arguments[2])));
    // QDate refuses days that do not exist, such as 2024, 2, 30; the message shows them day first,
    // as 30.2.2024.
    if (!date.isValid())
        throw ScriptError(QStringLiteral("Неверное значение даты (%1.%2.%3)")
                              .arg(toInteger(arguments[2])).arg(toInteger(arguments[1])).arg(toInteger(arguments[0])));
    return Value::fromDate(date);
}

// ТекущееВремя: the time as "ЧЧ:ММ:СС", and its hour, minute and second
// left in the arguments given.
Value currentTime(std::span<Value> arguments)
{
    // The clock is read once, so the text and the parts written back belong to the same moment.
    const QTime now = QTime::currentTime();
    const int parts[] = {now.hour(), now.minute(), now.second()};
    // Fewer than three arguments receive just the leading parts. The evaluator's callBuiltin then
    // copies them into the variables that were passed.
    for (std::size_t i = 0; i < arguments.size() && i < std::size(parts); ++i)
        arguments[i] = Value(parts[i]);
    return Value(now.toString(QStringLiteral("HH:mm:ss")));
}

// Год, Месяц, День of the empty date are 0.
Value datePart(const Value &v, int (QDate::*part)() const)
{
    const QDate date = toDate(v);
    return Value(date.isValid() ? (date.*part)() : 0);
}

Value beginOfMonth(const Value &v)
{
    const QDate date = toDate(v);
    // An empty date stays empty rather than raising.
    return Value::fromDate(date.isValid() ? QDate(date.year(), date.month(), 1) : QDate());
}

Value endOfMonth(const Value &v)
{
    const QDate date = toDate(v);
    // daysInMonth accounts for leap years: any day of February 2024 gives the 29th.
    return Value::fromDate(date.isValid() ? QDate(date.year(), date.month(), date.daysInMonth()) : QDate());
}

Value addMonths(const Value &v, const Value &months)
{
    const QDate date = toDate(v);
    const qint64 n = toInteger(months);
    if (!date.isValid())
        return Value::fromDate(QDate());
    // The limit of 120000 months is 10000 years, enough to carry any date of years 1 to 9999 out
    // of that range, so clamping protects the cast to int without hiding an error. QDate moves a
    // day the new month lacks to its last one: 31 January 2023 plus 1 month is 28 February.
    const QDate result = date.addMonths(int(std::clamp<qint64>(n, -120000, 120000)));
    if (!result.isValid() || result.year() < 1 || result.year() > 9999)
        throw ScriptError(QStringLiteral("Дата вне допустимого диапазона"));
    return Value::fromDate(result);
}

Value round(std::span<const Value> arguments)
{
    const qint64 places = present(arguments, 1) ? toInteger(arguments[1]) : 0;
    // Clamped before the cast, so a huge number of places cannot wrap around in an int.
    return Value(toNumber(arguments[0]).rounded(int(std::clamp<qint64>(places, -28, 28))));
}

// `wanted` is 1 for the greatest and -1 for the least; it flips the sign of the comparison. For 3,
// 1, 2 and -1, the 1 replaces 3 and the 2 does not replace 1. Among equals the earliest stays. At
// least one argument must be given, as the first is read unchecked.
Value extreme(std::span<const Value> arguments, int wanted)
{
    Value best = arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (compareValues(arguments[i], best) * wanted > 0)
            best = arguments[i];
    return best;
}

bool isEmptyValue(const Value &v, HostContext &host)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return true;
    case Value::Kind::Number: return v.number().isZero();
    // A text that trims to nothing counts as empty.
    case Value::Kind::String: return trimmed(v.string()).isEmpty();
    case Value::Kind::Date: return !v.date().isValid();
    case Value::Kind::Object: break;
    }
    // A value list is a value even when it holds no items.
    if (ValueList::of(v.object().get()))
        return false;
    return host.isEmptyObject(v.object().get());
}

Value createObject(const Value &kindValue, HostContext &host)
{
    const QString kind = trimmed(toText(kindValue));
    if (kind.compare(QStringLiteral("СписокЗначений"), Qt::CaseInsensitive) == 0)
        return Value(ObjectRef::adopt(platform::com::makeObject<ValueList>().detach()));
    // ObjectRef::adopt above takes over the reference that detach gives up, so none is added or
    // lost. Other kinds are left to the host, and an answer that is not an object means the kind
    // is unknown.
    Value object = host.createObject(kind);
    if (!object.isObject())
        throw ScriptError(QStringLiteral("Неизвестный тип объекта (%1)").arg(kind));
    return object;
}

} // namespace

QString valueTypeName(const Value &v, HostContext &host)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return QStringLiteral("Неопределенный");
    case Value::Kind::Number: return QStringLiteral("Число");
    case Value::Kind::String: return QStringLiteral("Строка");
    case Value::Kind::Date: return QStringLiteral("Дата");
    case Value::Kind::Object: break;
    }
    if (ValueList::of(v.object().get()))
        return QStringLiteral("СписокЗначений");
    const QString name = host.typeName(v.object().get());
    // An object the host has no name for still gets a general one.
    return name.isEmpty() ? QStringLiteral("Объект") : name;
}

int valueTypeCode(const Value &v, HostContext &host)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return 0;
    case Value::Kind::Number: return 1;
    case Value::Kind::String: return 2;
    case Value::Kind::Date: return 3;
    case Value::Kind::Object: break;
    }
    // Objects are coded through their type name, so the code follows whatever name the host
    // reports, compared without regard to case.
    const QString name = valueTypeName(v, host);
    for (const TypeCode &t : kObjectTypeCodes)
        if (name.compare(QString::fromUtf16(t.name), Qt::CaseInsensitive) == 0)
            return t.code;
    return kOtherObjectCode;
}

Value runBuiltin(Builtin id, std::span<Value> arguments, HostContext &host, const QString &errorDescription)
{
    // These refer to the elements of the span itself, so they change when a built-in writes its
    // arguments.
    const Value &a0 = argument(arguments, 0);
    const Value &a1 = argument(arguments, 1);
    const Value &a2 = argument(arguments, 2);
    switch (id) {
    case Builtin::Message:
        host.message(presentation(a0, host), toText(a1));
        return Value();
    case Builtin::ClearMessages:
        host.clearMessages();
        return Value();
    case Builtin::Warning:
        // Clamped in 64 bits first, so the cast to int keeps the value.
        host.warning(presentation(a0, host), int(std::clamp<qint64>(toInteger(a1), 0, 86400)));
        return Value();
    case Builtin::ToString: return Value(presentation(a0, host));
    case Builtin::ToNumber: return Value(toNumber(a0));
    case Builtin::ToDate: return makeDate(arguments);
    case Builtin::TrimLeft: return Value(trimmedLeft(toText(a0)));
    case Builtin::TrimRight: return Value(trimmedRight(toText(a0)));
    case Builtin::TrimBoth: return Value(trimmed(toText(a0)));
    case Builtin::Left: return Value(leftPart(toText(a0), toInteger(a1)));
    case Builtin::Right: return Value(rightPart(toText(a0), toInteger(a1)));
    // A count left out takes the rest of the text, while a count of 0 takes nothing, so the two
    // must be told apart before conversion.
    case Builtin::Middle:
        return Value(middle(toText(a0), toInteger(a1),
                            present(arguments, 2) ? std::optional<qint64>(toInteger(a2)) : std::nullopt));
    case Builtin::Length: return Value(Decimal(std::int64_t(toText(a0).size())));
    case Builtin::Find: return find(toText(a0), toText(a1));
    case Builtin::Replace: return replace(toText(a0), toText(a1), toText(a2));
    case Builtin::CountOccurrences: return countOccurrences(toText(a0), toText(a1));
    case Builtin::Upper: return Value(toText(a0).toUpper());
    case Builtin::Lower: return Value(toText(a0).toLower());
    case Builtin::Char: return character(a0);
    case Builtin::CharCode: return characterCode(toText(a0));
    case Builtin::CurrentDate: return Value::fromDate(QDate::currentDate());
    case Builtin::CurrentTime: return currentTime(arguments);
    case Builtin::Year: return datePart(a0, &QDate::year);
    case Builtin::Month: return datePart(a0, &QDate::month);
    case Builtin::Day: return datePart(a0, &QDate::day);
    case Builtin::BeginOfMonth: return beginOfMonth(a0);
    case Builtin::EndOfMonth: return endOfMonth(a0);
    case Builtin::AddMonth: return addMonths(a0, a1);
    case Builtin::Round: return round(arguments);
    case Builtin::Integer: return Value(toNumber(a0).truncated(0));
    case Builtin::Minimum: return extreme(arguments, -1);
    case Builtin::Maximum: return extreme(arguments, 1);
    case Builtin::ValueType: return Value(valueTypeCode(a0, host));
    case Builtin::ValueTypeText: return Value(valueTypeName(a0, host));
    case Builtin::IsEmptyValue: return Value::boolean(isEmptyValue(a0, host));
    case Builtin::ValueToText: return Value(valueToText(a0, host));
    case Builtin::ValueFromText: return valueFromText(toText(a0), host);
    case Builtin::CreateObject: return createObject(a0, host);
    case Builtin::ErrorDescription: return Value(errorDescription);
    case Builtin::LoadComponent:
        host.loadComponent(trimmed(toText(a0)));
        // Reached when loadComponent returns normally; an exception from it passes through to the
        // caller.
        return Value(1);
    // Not a built-in but a value of the enumeration, listed so that the switch needs no default.
    // It falls to the assertion, and where assertions are disabled the result is an empty value.
    case Builtin::Count: break;
    }
    Q_ASSERT_X(false, "runBuiltin", "every built-in has a case");
    return Value();
}

} // namespace host::language
