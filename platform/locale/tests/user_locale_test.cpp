// The time formats of Qt's locale data without their zone field, and the
// formats of the pinned Russian locale the tools show dates and times in.
#include "platform/locale/user_locale.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

using platform::locale::withoutTimeZone;

// The zone's run of t is dropped together with the blanks before it, or those after it when there
// are none before. In "HH:mm:ss (t ss)" no bracket closes right after the t, so the brackets stay,
// and the blank after the zone goes, which leaves "(ss)".
TEST(UserLocale, TimeFormatLosesItsZoneWithTheBlanksAndBracketsAroundIt)
{
    struct Case {
        const char *name;
        const char16_t *format;
        const char16_t *expected;
    };
    // Formats as Qt's locale data give them.
    const Case cases[] = {
        {"zone last (Russian)", u"HH:mm:ss t", u"HH:mm:ss"},
        {"zone first", u"t HH:mm:ss", u"HH:mm:ss"},
        {"zone in brackets", u"H:mm:ss (t)", u"H:mm:ss"},
        {"zone in square brackets", u"APh:mm:ss [t]", u"APh:mm:ss"},
        {"zone joined to the time", u"tHH:mm:ss", u"HH:mm:ss"},
        {"zone after quoted text", u"H:mm:ss 'ч'. t", u"H:mm:ss 'ч'."},
        {"quoted text holding t and a quote", u"'kl''t' HH:mm:ss t", u"'kl''t' HH:mm:ss"},
        {"a run of t", u"HH:mm:ss tt", u"HH:mm:ss"},
        {"no zone", u"HH:mm:ss", u"HH:mm:ss"},
        {"brackets that hold more than the zone stay", u"HH:mm:ss (t ss)", u"HH:mm:ss (ss)"},
        {"nothing but the zone", u"t", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withoutTimeZone(QString::fromUtf16(c.format)), QString::fromUtf16(c.expected));
    }
}

// Nothing here sets a locale: the expected texts hold only where QLocale::system() gives Russian
// formats.
TEST(UserLocale, RussianDatesInTheShortFormatAndTimesInTheLongFormatWithoutZone)
{
    EXPECT_EQ(platform::locale::shortDateFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(platform::locale::longTimeFormat(), QStringLiteral("HH:mm:ss"));
    // Day 2 and month 12 differ, so swapped fields would show, and the day needs its leading zero.
    EXPECT_EQ(platform::locale::shortDateText(QDate(2026, 12, 2)), QStringLiteral("02.12.2026"));
    EXPECT_EQ(platform::locale::longTimeText(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
}

TEST(UserLocale, ATwoDigitYearIsWidenedToFourDigits)
{
    // Only a run of exactly two y is widened: "yyyy" and a single "y" stay as they are, and the
    // quoted 'yy' is copied as text while the unquoted one after it grows.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"M/d/yy", u"M/d/yyyy"},
        {u"dd.MM.yyyy", u"dd.MM.yyyy"},
        {u"yy-MM-dd", u"yyyy-MM-dd"},
        {u"d 'yy' MM yy", u"d 'yy' MM yyyy"},
        {u"d.M.y", u"d.M.y"},
    };
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(platform::locale::withFourDigitYear(QString::fromUtf16(format)), QString::fromUtf16(expected))
            << QString::fromUtf16(format).toStdString();
}
