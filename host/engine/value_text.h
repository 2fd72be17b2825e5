// Texts the way a user types them, turned into numbers and dates, and the
// engine's own plain text forms of values. The one place for these rules.
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace host::engine {

// Blanks around are ignored; an empty text is 0. Otherwise an optional sign,
// digits and an optional fraction after "," or "."; nothing else.
std::optional<platform::decimal::Decimal> parseNumberText(QStringView text);

// The system locale's short date, dd.MM.yyyy or dd.MM.yy (a two-digit year is
// 2000 plus the number). An empty text, or one of only zeros, blanks and
// full stops ("00.00.00"), is the empty date: a null QDate in the result.
// nullopt for anything else, including dates that do not exist (31.04.2003).
std::optional<QDate> parseDateText(QStringView text);

// dd.MM.yyyy; the empty date is "00.00.0000".
QString dateText(const QDate &date);

} // namespace host::engine
