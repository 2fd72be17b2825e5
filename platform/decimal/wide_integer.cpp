// 256-bit arithmetic in four 64-bit limbs; see wide_integer.h.
#include "platform/decimal/wide_integer.h"

namespace platform::decimal {
namespace {

constexpr u128 kLow64 = ~std::uint64_t(0);

// The least significant limb comes first, so carries run upwards through the array and a long
// division runs downwards.
void toLimbs(const Wide &w, std::uint64_t limbs[4])
{
    limbs[0] = std::uint64_t(w.lo);
    limbs[1] = std::uint64_t(w.lo >> 64);
    limbs[2] = std::uint64_t(w.hi);
    limbs[3] = std::uint64_t(w.hi >> 64);
}

Wide fromLimbs(const std::uint64_t limbs[4])
{
    return Wide{(u128(limbs[3]) << 64) | limbs[2], (u128(limbs[1]) << 64) | limbs[0]};
}

} // namespace

Wide Wide::product(u128 a, u128 b)
{
    const u128 a0 = a & kLow64, a1 = a >> 64, b0 = b & kLow64, b1 = b >> 64;
    const u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Three terms below 2^64 cannot overflow 128 bits. The low half of the sum becomes the upper
    // half of lo, the rest is the carry into hi.
    const u128 middle = (p00 >> 64) + (p01 & kLow64) + (p10 & kLow64);
    Wide r;
    r.lo = (p00 & kLow64) | (middle << 64);
    r.hi = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
    return r;
}

void Wide::multiplySmall(std::uint64_t m)
{
    std::uint64_t limbs[4];
    toLimbs(*this, limbs);
    u128 carry = 0;
    for (auto &limb : limbs) {
        // Even (2^64 - 1)^2 plus a full carry stays below 2^128. A carry out of the top limb is
        // dropped.
        const u128 v = u128(limb) * m + carry;
        limb = std::uint64_t(v);
        carry = v >> 64;
    }
    *this = fromLimbs(limbs);
}

std::uint64_t Wide::divideSmall(std::uint64_t d)
{
    std::uint64_t limbs[4];
    toLimbs(*this, limbs);
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
        // rem is less than d, so the quotient of this step fits one limb; d must not be zero.
        const u128 cur = (rem << 64) | limbs[i];
        limbs[i] = std::uint64_t(cur / d);
        rem = cur % d;
    }
    *this = fromLimbs(limbs);
    return std::uint64_t(rem);
}

void Wide::add(const Wide &other)
{
    const u128 lo0 = lo;
    lo += other.lo;
    // Unsigned addition wraps, so a sum smaller than the old value means a carry.
    hi += other.hi + (lo < lo0 ? 1 : 0);
}

void Wide::subtract(const Wide &other)
{
    const u128 lo0 = lo;
    lo -= other.lo;
    hi -= other.hi + (lo > lo0 ? 1 : 0);
}

void Wide::shiftLeft1()
{
    // The top bit of lo has to be taken before lo is shifted.
    hi = (hi << 1) | (lo >> 127);
    lo <<= 1;
}

bool Wide::bit(int i) const
{
    // The halves are handled apart because shifting a 128-bit value by 128 or more is undefined.
    return i >= 128 ? ((hi >> (i - 128)) & 1) != 0 : ((lo >> i) & 1) != 0;
}

void Wide::setBit0()
{
    lo |= 1;
}

int compare(const Wide &a, const Wide &b)
{
    if (a.hi != b.hi)
        return a.hi < b.hi ? -1 : 1;
    if (a.lo != b.lo)
        return a.lo < b.lo ? -1 : 1;
    return 0;
}

// Binary long division, from the highest bit down. The remainder is below b before each step, so
// one subtraction is enough. For 7 / 2 the last three bits leave remainders 1, 1, 1 and quotient
// bits 0, 1, 1, which is 3. The outputs are cleared before a and b are read, so they must not be
// the same objects as the inputs.
void divide(const Wide &a, const Wide &b, Wide &quotient, Wide &remainder)
{
    quotient = Wide{};
    remainder = Wide{};
    for (int i = 255; i >= 0; --i) {
        remainder.shiftLeft1();
        if (a.bit(i))
            remainder.setBit0();
        quotient.shiftLeft1();
        if (compare(remainder, b) >= 0) {
            remainder.subtract(b);
            quotient.setBit0();
        }
    }
}

u128 powerOfTen(int n)
{
    // 10^38 is the largest power of ten below 2^128; a larger n would wrap.
    u128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace platform::decimal
