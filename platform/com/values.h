// The decimal and date payloads of variants and their counterparts in C++
// code: platform::decimal::Decimal and QDateTime (local time, no zone).
#pragma once

#include "platform/com/abi.h"
#include "platform/decimal/decimal.h"

#include <QDateTime>
#include <optional>

namespace platform::com {

// nullopt when the mantissa needs more than 96 bits.
std::optional<DECIMAL> toDecimalLayout(const decimal::Decimal &value);
// nullopt for a scale above 28.
std::optional<decimal::Decimal> fromDecimalLayout(const DECIMAL &value);

// The first and last days a DATE may hold: 1 January 100 and 31 December 9999.
constexpr DATE kMinimumDate = -657434.0;
constexpr DATE kMaximumDate = 2958466.0; // exclusive

// nullopt for an invalid QDateTime or one outside the range.
std::optional<DATE> toOleDate(const QDateTime &value);
// To the millisecond; nullopt outside the range.
std::optional<QDateTime> fromOleDate(DATE value);

} // namespace platform::com
