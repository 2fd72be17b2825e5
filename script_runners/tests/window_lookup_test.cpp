// The main-window lookup: the caption rule as a table of cases, the first
// match in list order, the handle read from the matching line, and the
// listing and lookup over this process's own top-level windows.
#include "script_runners/window_lookup.h"
#include "testing/qt_printers.h"

#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace script_runners;

// Checks the window lookup from its text rules up to live windows. The plain tests feed fixed
// lines to the matching and parsing functions without listing any windows. The OwnTopWindows tests
// show real widgets, list them and compare the lookup with handles found by the fixture's own line
// search, which does not go through the caption rule. Those tests rely on Qt's offscreen platform
// and on a stacking that follows the order of showing, and are skipped on another platform.
TEST(CaptionMatches, FollowsTheRuleForEveryCombination)
{
    const CaptionRule lookup;                       // exact, prefix, ignore case
    const CaptionRule caseSensitive{true, true, false};
    // The prefix flag is set but has no effect, since the rule looks at it only when exact is
    // true.
    const CaptionRule anywhere{false, true, true};
    const CaptionRule wholeLine{true, false, true};
    struct Case {
        const char *name;
        CaptionRule rule;
        QString wanted;
        QString line;
        bool matches;
    };
    // The row with blanks shows both sides trimmed: " \tVelmora " and its line become "VELMORA"
    // and "VELMORA X_|=>1", whose first seven characters agree.
    const Case cases[] = {
        {"caption beginning with the wanted text", lookup, "Velmora", "Velmora - /bases/x_|=>4097", true},
        {"Latin letters in another case", lookup, "Velmora", "VELMORA - x_|=>4097", true},
        {"wanted text in another case", lookup, "VeLmOrA", "velmora_|=>4097", true},
        {"wanted text merely later in the caption", lookup, "Velmora", "Окно Velmora_|=>4097", false},
        {"blanks and control characters around both", lookup, " \tVelmora ", "  Velmora x_|=>1\r\n", true},
        {"caption shorter than the wanted text", lookup, "Velmora", "Vel", false},
        {"empty wanted text", lookup, "", "Velmora_|=>4097", false},
        {"wanted text of blanks only", lookup, "  ", "  _|=>4097", false},
        {"empty line", lookup, "Velmora", "", false},
        {"line of blanks only", lookup, "Velmora", " \t ", false},
        {"Cyrillic letters are not folded", lookup, "окно", "ОКНО_|=>4097", false},
        {"Cyrillic letters of the same case", lookup, "Окно", "Окно_|=>4097", true},
        {"case kept when not ignored", caseSensitive, "Velmora", "VELMORA_|=>4097", false},
        {"same case when not ignored", caseSensitive, "Velmora", "Velmora_|=>4097", true},
        {"not exact: anywhere in the line", anywhere, "MORA", "Окно Velmora_|=>4097", true},
        {"not exact: absent", anywhere, "Ostrel", "Velmora_|=>4097", false},
        {"exact, not prefix: the whole line", wholeLine, "velmora", "Velmora", true},
        {"exact, not prefix: a longer line", wholeLine, "Velmora", "Velmora_|=>4097", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CaptionMatches(c.rule, c.wanted, c.line), c.matches);
    }
}

TEST(FindListIndex, GivesTheFirstMatchingLineInListOrder)
{
    const QStringList lines = {"Калькулятор_|=>5001", "Velmora - первая_|=>5002",
                               "velmora - вторая_|=>5003", "_|=>5004"};
    EXPECT_EQ(FindListIndex({}, "Velmora", lines), 1);
    // Index 0 is a real hit, which is why absence is -1 and callers test for a negative index.
    EXPECT_EQ(FindListIndex({}, "Калькулятор", lines), 0);
    EXPECT_EQ(FindListIndex({}, "Ostrel", lines), -1);
    EXPECT_EQ(FindListIndex({}, "Velmora", {}), -1);
}

TEST(HandleInWindowList, ReadsTheHandleAfterTheFirstMarkerOfTheMatchingLine)
{
    struct Case {
        const char *name;
        QStringList lines;
        WindowHandle handle;
    };
    // In "Velmora_|=>7_|=>8" the text after the first marker is "7_|=>8", which is no integer, so
    // the answer is 0 rather than 7 or 8.
    const Case cases[] = {
        {"the matching line's handle", {"Другое_|=>5001", "Velmora - база_|=>5002"}, 5002},
        {"the nearer of two matches", {"Velmora - первая_|=>5002", "Velmora - вторая_|=>5003"}, 5002},
        {"blanks around the handle", {"Velmora_|=>  6000 "}, 6000},
        {"no integer after the marker", {"Velmora_|=>окно"}, 0},
        {"a second marker after the first", {"Velmora _|=>x_|=>5"}, 0},
        {"a caption holding the marker", {"Velmora_|=>7_|=>8"}, 0},
        {"no matching line", {"Другое_|=>5001"}, 0},
        {"an empty list", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HandleInWindowList({}, "Velmora", c.lines), c.handle);
    }
}

TEST(IsWindowHandle, CountsHandlesUpToThirtyTwoAsNoWindow)
{
    EXPECT_FALSE(IsWindowHandle(0));
    // 32 is the last value refused and 33 the first accepted, which pins the strict comparison.
    EXPECT_FALSE(IsWindowHandle(32));
    EXPECT_TRUE(IsWindowHandle(33));
}

namespace {

// Top-level windows of this process, shown in the order made.
class OwnTopWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no widget is made on another
        // platform.
        if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
            GTEST_SKIP() << "runs on Qt's offscreen platform only";
    }

    QWidget &shownWindow(const QString &caption)
    {
        // Each widget sits behind its own pointer, so references handed out earlier stay good when
        // the vector grows.
        m_windows.push_back(std::make_unique<QWidget>());
        m_windows.back()->setWindowTitle(caption);
        m_windows.back()->show();
        return *m_windows.back();
    }

    static WindowHandle handleOf(const QWidget &window)
    {
        QStringList lines;
        // Lists afresh on each call and searches by the widget's full title, so that title must
        // already be trimmed and at most 255 characters long to be found.
        ListTopWindows(lines);
        return lineHandle(lines, window.windowTitle());
    }
    static WindowHandle lineHandle(const QStringList &lines, const QString &caption)
    {
        for (const QString &line : lines) {
            // Requiring the marker right after the caption keeps "Velmora" from matching a line
            // that starts with "Velmora - ".
            if (line.startsWith(caption + WindowLineMarker))
                return line.mid(caption.size() + WindowLineMarker.size()).toULongLong();
        }
        return 0;
    }

    std::vector<std::unique_ptr<QWidget>> m_windows;
};

} // namespace

TEST_F(OwnTopWindows, ListingHasOneLineAWindowTopmostFirstWithCaptionsCut)
{
    shownWindow(QStringLiteral("  Нижнее окно \t"));
    shownWindow(QString(300, QLatin1Char('x')));
    QWidget &hidden = shownWindow(QStringLiteral("Скрытое окно"));
    hidden.hide();

    QStringList lines{QStringLiteral("прежняя строка")};
    const int count = ListTopWindows(lines);

    EXPECT_EQ(count, lines.size());
    EXPECT_FALSE(lines.contains(QStringLiteral("прежняя строка")));
    const auto indexOf = [&](const QString &caption) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(caption + WindowLineMarker))
                return int(i);
        }
        return -1;
    };
    const int hiddenLine = indexOf(QStringLiteral("Скрытое окно"));
    // A search for 255 letters with the marker straight after them fails both when the caption is
    // left at 300 and when it is cut shorter.
    const int longLine = indexOf(QString(255, QLatin1Char('x')));
    const int bottomLine = indexOf(QStringLiteral("Нижнее окно"));
    // Without these asserts a missing window's -1 could pass the order comparisons below.
    ASSERT_GE(hiddenLine, 0) << "hidden windows are listed";
    ASSERT_GE(longLine, 0) << "captions are cut to 255 characters";
    ASSERT_GE(bottomLine, 0) << "captions are trimmed";
    EXPECT_LT(hiddenLine, longLine);
    EXPECT_LT(longLine, bottomLine);
    EXPECT_GT(lineHandle(lines, QStringLiteral("Нижнее окно")), 32u);
}

TEST_F(OwnTopWindows, LookupFindsTheFrontmostWindowWhoseCaptionBeginsWithTheWantedText)
{
    QWidget &back = shownWindow(QStringLiteral("Velmora - /bases/первая"));
    QWidget &front = shownWindow(QStringLiteral("VELMORA - /bases/вторая"));
    // Shown last and so in front, this window would win if containing the text were enough.
    shownWindow(QStringLiteral("Окно Velmora"));

    const WindowHandle found = FindWindowByCaption(QStringLiteral("Velmora"));
    EXPECT_EQ(found, handleOf(front));
    // If nothing were listed, all three handles would be 0 and only this check would fail.
    EXPECT_NE(found, handleOf(back));

    front.hide();
    EXPECT_EQ(FindWindowByCaption(QStringLiteral("Velmora")), handleOf(front))
        << "a hidden window keeps its place in the stacking order";

    // Destroying the widgets, unlike hiding them, takes them out of the listing.
    m_windows.clear();
    EXPECT_EQ(FindWindowByCaption(QStringLiteral("Velmora - /bases/")), 0u);
}
