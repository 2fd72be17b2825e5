// Text rules the language shares among its phases: trimming (characters with
// codes 0 to 32), and the text forms of dates and numbers.
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace host::language {

bool isBlank(QChar ch);
QString trimmed(const QString &text);
QString trimmedLeft(const QString &text);
QString trimmedRight(const QString &text);

// "dd.mm.yyyy" or "dd.mm.yy" (two-digit years are 20yy). An all-zero or
// blank date ("00.00.00", "  .  .    ", "") is the empty date: a valid result
// holding an invalid QDate. nullopt when the text is no date.
std::optional<QDate> parseDate(const QString &text);
// "dd.mm.yyyy"; the empty date is "  .  .    ".
QString formatDate(const QDate &date);

// A number as a user writes it: optional sign, digits, "." or "," before the
// fraction, blanks around allowed. nullopt otherwise.
std::optional<platform::decimal::Decimal> parseNumber(const QString &text);
// The leading number of a text (blanks skipped), 0 when none: how a string
// turns into a number in arithmetic.
platform::decimal::Decimal leadingNumber(const QString &text);
// Plain notation with "." as the decimal point, no trailing zeros.
QString formatNumber(const platform::decimal::Decimal &number);

} // namespace host::language
