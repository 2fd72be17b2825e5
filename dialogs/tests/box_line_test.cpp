// The command-line line of an editor's box: every box stays on one line, and
// an escaped text reads back unambiguously.
#include "dialogs/show_form.h"

#include "testing/qt_printers.h"

#include <gtest/gtest.h>

TEST(BoxLine, EscapesWhatWouldBreakTheLine)
{
    struct Case {
        const char *text;
        const char *line;
    } cases[] = {
        {"", "Memo1\t"},
        {"Москва", "Memo1\tМосква"},
        {"первая\nвторая", "Memo1\tпервая\\nвторая"},
        {"a\r\nb\tc", "Memo1\ta\\r\\nb\\tc"},
        // A backslash before an n stays apart from a line break.
        {"C:\\new", "Memo1\tC:\\\\new"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dialogs::BoxLine({QStringLiteral("Memo1"), QString::fromUtf8(c.text)}), QString::fromUtf8(c.line))
            << c.text;
}
