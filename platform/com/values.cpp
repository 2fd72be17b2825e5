// Decimal and date payloads of variants.
#include "platform/com/values.h"

#include <cmath>

namespace platform::com {

namespace {

const QDate kOrigin(1899, 12, 30);
constexpr double kMillisecondsPerDay = 86400000.0;

} // namespace

std::optional<DECIMAL> toDecimalLayout(const decimal::Decimal &value)
{
    const __int128 mantissa = value.mantissa();
    const unsigned __int128 magnitude = mantissa < 0 ? -static_cast<unsigned __int128>(mantissa)
                                                     : static_cast<unsigned __int128>(mantissa);
    if (magnitude >> 96)
        return std::nullopt;
    DECIMAL d{};
    d.scale = std::uint8_t(value.scale());
    d.sign = mantissa < 0 ? DECIMAL_NEG : 0;
    d.hi32 = std::uint32_t(magnitude >> 64);
    d.lo64 = std::uint64_t(magnitude);
    return d;
}

std::optional<decimal::Decimal> fromDecimalLayout(const DECIMAL &value)
{
    if (value.scale > decimal::Decimal::kMaxScale)
        return std::nullopt;
    const __int128 magnitude = (static_cast<__int128>(value.hi32) << 64) | value.lo64;
    return decimal::Decimal::fromParts(value.sign & DECIMAL_NEG ? -magnitude : magnitude, value.scale);
}

std::optional<DATE> toOleDate(const QDateTime &value)
{
    if (!value.isValid())
        return std::nullopt;
    const double days = double(kOrigin.daysTo(value.date()));
    const double time = value.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
    // Before the origin the integer part counts back but the time of day
    // still counts forwards from midnight, so it is subtracted.
    const DATE date = days >= 0 ? days + time : days - time;
    if (date < kMinimumDate || date >= kMaximumDate)
        return std::nullopt;
    return date;
}

std::optional<QDateTime> fromOleDate(DATE value)
{
    if (!(value >= kMinimumDate && value < kMaximumDate))
        return std::nullopt;
    double days = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - days) * kMillisecondsPerDay);
    if (ms >= qint64(kMillisecondsPerDay)) {
        // Rounded up to the next midnight; time runs forwards on both
        // sides of the origin.
        ms = 0;
        days += 1;
    }
    return QDateTime(kOrigin.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace platform::com
