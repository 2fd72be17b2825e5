// The valid-date test of the transfer.
#include "catalog_sync/valid_date.h"

#include "common/text/number.h"
#include "common/text/text.h"
#include "platform/com/values.h"

#include <QDate>

namespace catalog_sync {

namespace {

const QString kDateSeparators = QStringLiteral("-/ \\.,ю");

// Reads the n-th field, counted from 1. The -1 given for a field that is no number fails the lower
// bound of day, month and year alike, so the caller needs no separate test for it.
int fieldNumber(const QString &text, int n)
{
    return common::TextToIntDef(common::Trim(common::FieldAt(kDateSeparators, text, n)), -1);
}

} // namespace

bool IsValidDateText(const QString &text)
{
    const QString stripped = common::TrimChars(kDateSeparators, text);
    // The length counts separators: "1.1.05" has 6 characters and is refused, while "01.1.05" has
    // 7 and goes on as 2005.
    if (stripped.size() < 7)
        return false;
    const int day = fieldNumber(stripped, 1);
    const int month = fieldNumber(stripped, 2);
    int year = fieldNumber(stripped, 3);
    if (year < 0 || day < 1 || day > 31 || month < 1 || month > 12)
        return false;
    // 99 becomes 2099, not 1999; years 100 to 1582 stay as written and fail the next test.
    if (year < 100)
        year += 2000;
    if (year < 1583)
        return false;
    if (month == 2)
        return day <= (QDate::isLeapYear(year) ? 29 : 28);
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return day <= 30;
    return true;
}

QString HostDateText(const common::HostValue &value)
{
    const platform::com::VARIANT &raw = value.raw();
    if (raw.vt == platform::com::VT_DATE) {
        // A date that cannot be converted falls through to the value's text.
        if (const std::optional<QDateTime> date = platform::com::fromOleDate(raw.date))
            return date->date().toString(QStringLiteral("dd.MM.yyyy"));
    }
    return common::TrimmedText(value);
}

} // namespace catalog_sync
