// An exact decimal number: a signed integer mantissa and a count of decimal
// places. The host stores money and quantities in it, the language computes
// with it, and the component model carries it in the decimal variant, so a
// number typed as "0,1" never turns into a binary fraction on its way.
//
// Invariants: 0 <= scale() <= kMaxScale; |mantissa| < 10^kMaxDigits.
// Results that would need more digits are rounded (half away from zero) by
// dropping decimal places; when even the integer part does not fit, the
// operation reports overflow instead of returning a value.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace platform::decimal {

class Decimal {
public:
    // 28 places and 29 digits, as the component model's decimal variant holds.
    static constexpr int kMaxScale = 28;
    static constexpr int kMaxDigits = 29;

    Decimal() = default;
    Decimal(int v) : m_mantissa(v) {}            // NOLINT: implicit by design
    Decimal(std::int64_t v) : m_mantissa(v) {}   // NOLINT
    // From a mantissa and scale; nullopt when out of range.
    static std::optional<Decimal> fromParts(__int128 mantissa, int scale);
    // Nearest decimal with at most 15 significant digits (what a double shows).
    static std::optional<Decimal> fromDouble(double v);

    // Reads an optional sign, digits, and an optional fraction after '.' or
    // ','; blanks around are not allowed. Also an exponent "e±N". nullopt
    // when the text is not such a number or does not fit.
    static std::optional<Decimal> parse(QStringView text);

    // Plain notation with '.' (or the given separator), no grouping, no
    // exponent, trailing zeros of the fraction removed: 12.5, -3, 0.001.
    QString toString(QChar decimalSeparator = u'.') const;
    // Fixed notation with exactly `decimals` places (rounded half away from zero).
    QString toFixed(int decimals, QChar decimalSeparator = u'.') const;

    double toDouble() const;
    // The integer part (truncated towards zero) when it fits.
    std::optional<std::int64_t> toInt64() const;

    __int128 mantissa() const { return m_mantissa; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_mantissa == 0; }
    bool isNegative() const { return m_mantissa < 0; }
    bool isInteger() const;

    // Arithmetic; nullopt on overflow (and on division by zero). Operands of
    // one scale (whole numbers above all) take an inline path that gives the
    // same result as the general one whenever it applies.
    static std::optional<Decimal> add(const Decimal &a, const Decimal &b)
    {
        if (a.m_scale == b.m_scale) {
            // Each mantissa is below 10^29, so the sum cannot overflow 128 bits.
            const __int128 sum = a.m_mantissa + b.m_mantissa;
            if (sum < kMantissaLimit && sum > -kMantissaLimit)
                return Decimal(sum, a.m_scale);
        }
        return addAligned(a, b);
    }
    static std::optional<Decimal> subtract(const Decimal &a, const Decimal &b) { return add(a, b.negated()); }
    static std::optional<Decimal> multiply(const Decimal &a, const Decimal &b)
    {
        if (fitsInt64(a.m_mantissa) && fitsInt64(b.m_mantissa) && a.m_scale + b.m_scale <= kMaxScale) {
            const __int128 product = a.m_mantissa * b.m_mantissa;
            if (product < kMantissaLimit && product > -kMantissaLimit)
                return Decimal(product, a.m_scale + b.m_scale);
        }
        return multiplyWide(a, b);
    }
    static std::optional<Decimal> divide(const Decimal &a, const Decimal &b);
    // Remainder with the sign of the dividend, as a % b of integers.
    static std::optional<Decimal> remainder(const Decimal &a, const Decimal &b);
    Decimal negated() const
    {
        Decimal d = *this;
        d.m_mantissa = -d.m_mantissa;
        return d;
    }
    Decimal abs() const;

    // Round to `decimals` places (may be negative: tens, hundreds), half away from zero.
    Decimal rounded(int decimals) const;
    // Truncate towards zero to `decimals` places.
    Decimal truncated(int decimals) const;
    // Same value with trailing zeros of the fraction removed.
    Decimal normalized() const;

    static int compare(const Decimal &a, const Decimal &b)
    {
        if (a.m_scale == b.m_scale)
            return a.m_mantissa < b.m_mantissa ? -1 : (a.m_mantissa > b.m_mantissa ? 1 : 0);
        return compareAligned(a, b);
    }
    friend bool operator==(const Decimal &a, const Decimal &b) { return compare(a, b) == 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return compare(a, b) < 0; }

private:
    // 10^29, the bound of every mantissa.
    static constexpr __int128 kMantissaLimit = __int128(100000000000000LL) * 1000000000000000LL;  // 10^14 * 10^15
    static bool fitsInt64(__int128 v) { return v >= INT64_MIN && v <= INT64_MAX; }
    Decimal(__int128 mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}
    // The general forms: operands brought to one scale in 256 bits.
    static std::optional<Decimal> addAligned(const Decimal &a, const Decimal &b);
    static std::optional<Decimal> multiplyWide(const Decimal &a, const Decimal &b);
    static int compareAligned(const Decimal &a, const Decimal &b);

    __int128 m_mantissa = 0;
    int m_scale = 0;
};

} // namespace platform::decimal
