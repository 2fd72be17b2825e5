// Conversions between the language's values and its operators.
#include "host/language/values.h"

#include "host/language/script_error.h"
#include "host/language/text_rules.h"

namespace host::language {

namespace {

// Carries out the language's operators and conversions on Value, raising ScriptError where no
// result can be given. Two-operand arithmetic converts through toNumber, works in Decimal and
// unwraps the result with checkedNumber, which raises on overflow. Concatenation goes through
// toText and a length check, date shifts through shiftedDate. Comparison picks one kind with
// comparedKind, then converts both sides to it. Nothing here keeps state between calls.
[[noreturn]] void typeMismatch(const QString &expected)
{
    throw ScriptError(QStringLiteral("Несоответствие типов: ожидается %1").arg(expected));
}

} // namespace

void throwOverflow()
{
    throw ScriptError(QStringLiteral("Переполнение числа"));
}

void checkTextLength(qint64 length)
{
    if (length > kMaxTextLength)
        throw ScriptError(QStringLiteral("Слишком длинная строка (более %1 символов)").arg(kMaxTextLength));
}

// Dates and objects leave the switch and raise, so a date to the right of a numeric "+" is an
// error, not a day count.
Decimal convertedToNumber(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return Decimal();
    case Value::Kind::Number: return v.number();
    case Value::Kind::String: return leadingNumber(v.string());
    case Value::Kind::Date:
    case Value::Kind::Object: break;
    }
    typeMismatch(QStringLiteral("число"));
}

QString toText(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return QString();
    case Value::Kind::Number: return formatNumber(v.number());
    case Value::Kind::String: return v.string();
    case Value::Kind::Date: return formatDate(v.date());
    case Value::Kind::Object: break;
    }
    typeMismatch(QStringLiteral("строка"));
}

// A string that does not parse raises, while an empty value gives the invalid QDate that stands
// for the empty date.
QDate toDate(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return QDate();
    case Value::Kind::Date: return v.date();
    case Value::Kind::String: {
        const std::optional<QDate> date = parseDate(v.string());
        if (!date)
            throw ScriptError(QStringLiteral("Неверное значение даты (%1)").arg(trimmed(v.string())));
        return *date;
    }
    case Value::Kind::Number:
    case Value::Kind::Object: break;
    }
    typeMismatch(QStringLiteral("дата"));
}

bool isTrue(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Empty: return false;
    case Value::Kind::Number: return v.isWhole() ? v.whole() != 0 : !v.number().isZero();
    case Value::Kind::String: return !leadingNumber(v.string()).isZero();
    case Value::Kind::Date: return v.date().isValid();
    case Value::Kind::Object: return true;
    }
    return false;
}

qint64 toInteger(const Value &v)
{
    // A whole number skips the conversion through Decimal; the rest raise when they don't fit 64
    // bits.
    if (v.isWhole())
        return v.whole();
    const std::optional<std::int64_t> whole = toNumber(v).toInt64();
    if (!whole)
        throw ScriptError(QStringLiteral("Переполнение числа"));
    return *whole;
}

namespace {

QDate shiftedDate(const QDate &date, const Decimal &days)
{
    // Checked first, so that an empty date gets its own message and not the range error below.
    if (!date.isValid())
        throw ScriptError(QStringLiteral("Операция с пустой датой"));
    const std::optional<std::int64_t> whole = days.toInt64();
    if (!whole)
        throw ScriptError(QStringLiteral("Переполнение числа"));
    const QDate result = date.addDays(*whole);
    // QDate reaches beyond four-digit years, so the range is enforced here: 31.12.9999 plus 1
    // raises.
    if (!result.isValid() || result.year() < 1 || result.year() > 9999)
        throw ScriptError(QStringLiteral("Дата вне допустимого диапазона"));
    return result;
}

} // namespace

Value add(const Value &a, const Value &b)
{
    // An empty left operand joins only with a string: empty + "5" gives "5", but empty + 5 adds 0
    // and 5. A number on the left stays numeric: 2 + "3" is 5, while "2" + 3 is "23".
    if (a.isString() || (a.isEmpty() && b.isString()))
    {
        const QString left = toText(a);
        const QString right = toText(b);
        // Checked before the joined string is allocated; the sum is taken in 64 bits.
        checkTextLength(qint64(left.size()) + right.size());
        return Value(left + right);
    }
    if (a.isDate())
        return Value::fromDate(shiftedDate(a.date(), toNumber(b)));
    return Value(checkedNumber(Decimal::add(toNumber(a), toNumber(b))));
}

Value subtract(const Value &a, const Value &b)
{
    if (a.isDate()) {
        if (b.isDate()) {
            if (!a.date().isValid() || !b.date().isValid())
                throw ScriptError(QStringLiteral("Операция с пустой датой"));
            // Counted from b to a, so a later left date gives a positive number: 10.01 minus 03.01
            // of one year is 7.
            return Value(Decimal(std::int64_t(b.date().daysTo(a.date()))));
        }
        return Value::fromDate(shiftedDate(a.date(), toNumber(b).negated()));
    }
    return Value(checkedNumber(Decimal::subtract(toNumber(a), toNumber(b))));
}

Value multiply(const Value &a, const Value &b)
{
    return Value(checkedNumber(Decimal::multiply(toNumber(a), toNumber(b))));
}

Value divide(const Value &a, const Value &b)
{
    // The divisor is converted and tested before the left operand, so a zero divisor is reported
    // even when the left one is no number.
    const Decimal divisor = toNumber(b);
    if (divisor.isZero())
        throw ScriptError(QStringLiteral("Деление на ноль"));
    return Value(checkedNumber(Decimal::divide(toNumber(a), divisor)));
}

Value remainder(const Value &a, const Value &b)
{
    const Decimal divisor = toNumber(b);
    if (divisor.isZero())
        throw ScriptError(QStringLiteral("Деление на ноль"));
    return Value(checkedNumber(Decimal::remainder(toNumber(a), divisor)));
}

Value negate(const Value &a)
{
    // Negating the smallest 64-bit whole gives 2^63, which setNumber then holds as a Decimal.
    return Value(toNumber(a).negated());
}

namespace {

int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

int compareDates(const QDate &a, const QDate &b)
{
    // The empty date comes before every date.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    return a < b ? -1 : (b < a ? 1 : 0);
}

Value::Kind comparedKind(const Value &a, const Value &b)
{
    return a.isEmpty() ? b.kind() : a.kind();
}

} // namespace

// An empty value equals 0, the empty string and the empty date, since it is converted to the other
// side's kind. Against an object it is unequal without an error, but a number, string or date on
// the left of an object raises in the conversion.
bool valuesEqual(const Value &a, const Value &b)
{
    switch (comparedKind(a, b)) {
    case Value::Kind::Empty: return true;
    case Value::Kind::Object:
        if (!a.isObject() || !b.isObject())
            return false;
        return platform::com::sameObject(a.object().get(), b.object().get());
    default:
        return compareValues(a, b) == 0;
    }
}

// Swapping operands of different kinds can change the outcome: 10 against "9" compares numbers and
// gives 1, while "10" against 9 compares texts and gives -1.
int compareValues(const Value &a, const Value &b)
{
    switch (comparedKind(a, b)) {
    case Value::Kind::Empty: return 0;
    case Value::Kind::Number: return sign(Decimal::compare(toNumber(a), toNumber(b)));
    case Value::Kind::String: return sign(QString::compare(toText(a), toText(b)));
    case Value::Kind::Date: return compareDates(toDate(a), toDate(b));
    case Value::Kind::Object: break;
    }
    throw ScriptError(QStringLiteral("Несоответствие типов: объекты не сравниваются на больше и меньше"));
}

} // namespace host::language
