// A 256-bit unsigned integer with just the operations the decimal needs to
// hold intermediate results (a product of two 29-digit mantissas, a mantissa
// scaled by 10^28) without overflow.
#pragma once

#include <cstdint>

namespace platform::decimal {

using u128 = unsigned __int128;

struct Wide {
    u128 hi = 0;
    u128 lo = 0;

    static Wide from(u128 v) { return Wide{0, v}; }
    static Wide product(u128 a, u128 b);

    bool fitsBelow(u128 bound) const { return hi == 0 && lo < bound; }
    bool isZero() const { return hi == 0 && lo == 0; }

    // In-place operations; callers keep values far below 2^256.
    void multiplySmall(std::uint64_t m);
    std::uint64_t divideSmall(std::uint64_t d);   // returns the remainder
    void add(const Wide &other);
    void subtract(const Wide &other);             // requires *this >= other
    void shiftLeft1();
    bool bit(int i) const;
    void setBit0();

};

int compare(const Wide &a, const Wide &b);

// Quotient and remainder of two wide integers (b must not be zero).
void divide(const Wide &a, const Wide &b, Wide &quotient, Wide &remainder);

u128 powerOfTen(int n);   // 0 <= n <= 38

} // namespace platform::decimal
