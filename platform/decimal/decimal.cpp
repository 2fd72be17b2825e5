// Exact decimal arithmetic on a 29-digit mantissa; intermediate results are
// held in 256 bits and brought back into range by one rounding routine.
#include "platform/decimal/decimal.h"
#include "platform/decimal/wide_integer.h"

#include <algorithm>
#include <cmath>

namespace platform::decimal {
namespace {

const u128 kMantissaBound = powerOfTen(Decimal::kMaxDigits);   // 10^29

u128 magnitudeOf(__int128 v)
{
    return v < 0 ? u128(-v) : u128(v);
}

// The one place where a result is brought into range: drops decimal places,
// rounding half away from zero, until the mantissa has at most 29 digits and
// the scale at most 28. Overflow when the integer part alone is too long.
std::optional<Decimal> fromMagnitude(bool negative, Wide magnitude, int scale)
{
    // A negative scale stands for trailing zeros: 125 at scale -2 becomes 12500 at scale 0.
    // Testing the bound after each step stops the growth long before 256 bits are used up.
    while (scale < 0) {
        magnitude.multiplySmall(10);
        ++scale;
        if (!magnitude.fitsBelow(kMantissaBound))
            return std::nullopt;
    }
    // `dropped` ends as the last digit removed, the first one after the kept part, so it alone
    // decides the rounding; -1 means nothing was removed. Rounding up may lengthen the mantissa,
    // hence the loop: thirty nines at scale 2 become 10^29 at scale 1, and the next pass makes
    // that 10^28 at scale 0.
    for (;;) {
        int dropped = -1;
        while (!magnitude.fitsBelow(kMantissaBound) || scale > Decimal::kMaxScale) {
            if (scale == 0)
                return std::nullopt;
            dropped = int(magnitude.divideSmall(10));
            --scale;
        }
        if (dropped < 5)
            break;
        magnitude.add(Wide::from(1));
    }
    // Below 10^29 the value needs at most 97 bits, so the low half holds all of it with room for
    // the sign.
    const __int128 m = __int128(magnitude.lo);
    return Decimal::fromParts(negative ? -m : m, scale);
}

// Both magnitudes at the larger of the two scales.
int align(const Decimal &a, const Decimal &b, Wide &ma, Wide &mb)
{
    // Scales differ by at most 28 and mantissas stay below 10^29, so a shifted magnitude is below
    // 10^57 and fits 256 bits.
    const int scale = std::max(a.scale(), b.scale());
    ma = Wide::from(magnitudeOf(a.mantissa()));
    mb = Wide::from(magnitudeOf(b.mantissa()));
    for (int i = a.scale(); i < scale; ++i)
        ma.multiplySmall(10);
    for (int i = b.scale(); i < scale; ++i)
        mb.multiplySmall(10);
    return scale;
}

QString digitsOf(u128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v != 0) {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

} // namespace

// Refuses rather than rounds, and keeps trailing zeros: 150 at scale 2 stays as it is until
// normalized() is called.
std::optional<Decimal> Decimal::fromParts(__int128 mantissa, int scale)
{
    if (scale < 0 || scale > kMaxScale || magnitudeOf(mantissa) >= kMantissaBound)
        return std::nullopt;
    Decimal d;
    d.m_mantissa = mantissa;
    d.m_scale = scale;
    return d;
}

std::optional<Decimal> Decimal::fromDouble(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // Fifteen digits of text leave the binary tail behind: 0.1 arrives as "0.1", mantissa 1 at
    // scale 1. Large values come as "1e+20", which parse() reads too.
    return parse(QString::number(v, 'g', 15));
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';

    QString digits;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            if (inFraction)
                ++fractionDigits;
        } else if ((c == u'.' || c == u',') && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty())
        return std::nullopt;

    int exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            expNegative = text[i++] == u'-';
        const qsizetype start = i;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            // Tested before the multiplication, so the exponent never exceeds 10009 and cannot
            // overflow an int.
            if (exponent > 1000)
                return std::nullopt;
            exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (i == start)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // Leading zeros carry no value; keep the rest as a wide magnitude.
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    // The exponent only moves the decimal point: "12.5e3" has the digits 125, one place and
    // exponent 3, giving scale -2 and so 12500.
    int scale = fractionDigits - exponent;
    Wide magnitude;
    int dropped = -1;
    for (qsizetype k = first; k < digits.size(); ++k) {
        const int d = digits[k].unicode() - u'0';
        if (!magnitude.fitsBelow(powerOfTen(36))) {
            // Further digits are beyond any precision kept: remember the
            // first of them for rounding and count the rest as places.
            if (dropped < 0)
                dropped = d;
            --scale;
            continue;
        }
        magnitude.multiplySmall(10);
        magnitude.add(Wide::from(u128(d)));
    }
    if (dropped >= 5)
        magnitude.add(Wide::from(1));
    if (scale < -60)
        return std::nullopt;
    if (scale > 200) {
        // Far below the smallest step: the value rounds to zero.
        return Decimal();
    }
    return fromMagnitude(negative && !magnitude.isZero(), magnitude, scale);
}

QString Decimal::toString(QChar decimalSeparator) const
{
    const Decimal n = normalized();
    QString digits = digitsOf(magnitudeOf(n.m_mantissa));
    if (n.m_scale > 0) {
        // Pads so that a digit stands before the separator: 5 at scale 3 becomes "0005" and then
        // "0.005".
        if (digits.size() <= n.m_scale)
            digits.prepend(QString(n.m_scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - n.m_scale, decimalSeparator);
    }
    if (n.m_mantissa < 0)
        digits.prepend(u'-');
    return digits;
}

QString Decimal::toFixed(int decimals, QChar decimalSeparator) const
{
    decimals = std::clamp(decimals, 0, kMaxScale);
    // A value with fewer places comes back unchanged, so 12.5 with two decimals is still 125 at
    // scale 1 and needs one zero appended to read "12.50".
    Decimal r = rounded(decimals);
    QString digits = digitsOf(magnitudeOf(r.m_mantissa));
    // Pad to exactly `decimals` places.
    const int missing = decimals - r.m_scale;
    if (missing > 0)
        digits.append(QString(missing, u'0'));
    if (decimals > 0) {
        if (digits.size() <= decimals)
            digits.prepend(QString(decimals - digits.size() + 1, u'0'));
        digits.insert(digits.size() - decimals, decimalSeparator);
    }
    if (r.m_mantissa < 0)
        digits.prepend(u'-');
    return digits;
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

std::optional<std::int64_t> Decimal::toInt64() const
{
    // Integer division truncates towards zero: -2.7 is -27 / 10, giving -2. The range is tested in
    // 128 bits, before narrowing.
    const __int128 whole = m_mantissa / __int128(powerOfTen(m_scale));
    if (whole > INT64_MAX || whole < INT64_MIN)
        return std::nullopt;
    return std::int64_t(whole);
}

bool Decimal::isInteger() const
{
    return m_mantissa % __int128(powerOfTen(m_scale)) == 0;
}

// Also reached with equal scales when the sum is too long for the inline path; fromMagnitude()
// then drops a place or reports overflow.
std::optional<Decimal> Decimal::addAligned(const Decimal &a, const Decimal &b)
{
    Wide ma, mb;
    const int scale = align(a, b, ma, mb);
    const bool na = a.isNegative(), nb = b.isNegative();
    if (na == nb) {
        ma.add(mb);
        return fromMagnitude(na, ma, scale);
    }
    // With opposite signs the smaller magnitude is taken from the larger, whose sign wins: 1.5 +
    // -2.25 is 150 against 225 at scale 2, giving -0.75.
    if (platform::decimal::compare(ma, mb) >= 0) {
        ma.subtract(mb);
        return fromMagnitude(na && !ma.isZero(), ma, scale);
    }
    mb.subtract(ma);
    return fromMagnitude(nb, mb, scale);
}

std::optional<Decimal> Decimal::multiplyWide(const Decimal &a, const Decimal &b)
{
    const Wide product = Wide::product(magnitudeOf(a.m_mantissa), magnitudeOf(b.m_mantissa));
    const bool negative = (a.isNegative() != b.isNegative()) && !product.isZero();
    return fromMagnitude(negative, product, a.m_scale + b.m_scale);
}

std::optional<Decimal> Decimal::divide(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return std::nullopt;
    // Long division: the integer quotient, then decimal digits until the
    // remainder is zero or no further digit could be kept.
    const u128 divisor = magnitudeOf(b.m_mantissa);
    u128 remainder = magnitudeOf(a.m_mantissa);
    Wide quotient = Wide::from(remainder / divisor);
    remainder %= divisor;
    // May be negative: 6 / 0.02 is 6 / 2 = 3 at scale -2, which fromMagnitude() turns into 300.
    int scale = a.m_scale - b.m_scale;
    // One place beyond the 28 kept is computed so that rounding has a digit to look at. The
    // remainder is below the divisor, so ten times it stays below 10^30 and fits 128 bits. For 1 /
    // 8 the digits 1, 2 and 5 follow until the remainder is zero: 125 at scale 3.
    while (remainder != 0 && scale < kMaxScale + 1 && quotient.fitsBelow(powerOfTen(30))) {
        remainder *= 10;
        quotient.multiplySmall(10);
        quotient.add(Wide::from(remainder / divisor));
        remainder %= divisor;
        ++scale;
    }
    const bool negative = (a.isNegative() != b.isNegative()) && !(quotient.isZero() && remainder == 0);
    auto result = fromMagnitude(negative, quotient, scale);
    if (result)
        *result = result->normalized();
    return result;
}

std::optional<Decimal> Decimal::remainder(const Decimal &a, const Decimal &b)
{
    if (b.isZero())
        return std::nullopt;
    Wide ma, mb, q, r;
    // On a common scale this is the remainder of whole numbers: -7.5 and 2 become 75 and 20, and
    // the rest, 15 at scale 1, takes the dividend's sign, giving -1.5.
    const int scale = align(a, b, ma, mb);
    platform::decimal::divide(ma, mb, q, r);
    return fromMagnitude(a.isNegative() && !r.isZero(), r, scale);
}

Decimal Decimal::abs() const
{
    return isNegative() ? negated() : *this;
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= m_scale)
        return *this;
    Wide magnitude = Wide::from(magnitudeOf(m_mantissa));
    int dropped = 0;
    int scale = m_scale;
    // The last digit removed decides the rounding: 1250 to -2 decimals drops 0, then 5, so 12
    // becomes 13 at scale -2 and ends as 1300.
    while (scale > decimals) {
        dropped = int(magnitude.divideSmall(10));
        --scale;
    }
    if (dropped >= 5)
        magnitude.add(Wide::from(1));
    // Negative decimals round to tens, hundreds...: shift back to scale 0.
    auto r = fromMagnitude(isNegative() && !magnitude.isZero(), magnitude, scale);
    // When rounding up makes the number too long, as with 29 nines rounded to tens, the value
    // comes back unrounded.
    return r ? *r : *this;
}

Decimal Decimal::truncated(int decimals) const
{
    if (decimals >= m_scale)
        return *this;
    Wide magnitude = Wide::from(magnitudeOf(m_mantissa));
    int scale = m_scale;
    while (scale > decimals) {
        // The removed digit is ignored, so -2.79 to one place is -2.7.
        magnitude.divideSmall(10);
        --scale;
    }
    auto r = fromMagnitude(isNegative() && !magnitude.isZero(), magnitude, scale);
    return r ? *r : *this;
}

Decimal Decimal::normalized() const
{
    Decimal d = *this;
    // Only decimal places are removed: 1.50 becomes 1.5, while 100 at scale 0 keeps its zeros.
    while (d.m_scale > 0 && d.m_mantissa % 10 == 0) {
        d.m_mantissa /= 10;
        --d.m_scale;
    }
    return d;
}

int Decimal::compareAligned(const Decimal &a, const Decimal &b)
{
    if (a.isNegative() != b.isNegative())
        return a.isNegative() ? -1 : 1;
    Wide ma, mb;
    align(a, b, ma, mb);
    const int c = platform::decimal::compare(ma, mb);
    // Of two negative numbers the one with the larger magnitude is the smaller: -1.5 against -1.25
    // compares 150 with 125 and gives -1.
    return a.isNegative() ? -c : c;
}

} // namespace platform::decimal
