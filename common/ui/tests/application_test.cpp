// The small pieces of program state: wait cursor and title.
#include "common/error.h"
#include "common/ui/application_title.h"
#include "common/ui/wait_cursor.h"

#include <QDialog>
#include <QGuiApplication>
#include <gtest/gtest.h>

// Checks two pieces of application-wide state on real Qt objects: the override cursor that lasts
// as long as a WaitCursor object, and the title that setApplicationTitle gives to windows as their
// icon text.
TEST(Application, WaitCursorIsRestoredWhenAnErrorEndsTheHandler)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        common::ui::WaitCursor wait;
        // An assertion rather than an expectation, because the next line dereferences the cursor
        // and Qt returns null when no override is set.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw common::Error(QStringLiteral("сбой"));
    } catch (const common::Error &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Application, TitleIsTheIconTextOfWindowsShownBeforeAndAfterAndLeavesCaptionsAlone)
{
    QWidget before;
    before.setWindowTitle(QStringLiteral("Чтение структуры"));
    before.show();
    common::ui::setApplicationTitle(QStringLiteral("Спр. 45 %"));
    EXPECT_EQ(common::ui::applicationTitle(), QStringLiteral("Спр. 45 %"));
    // This window was already shown when the title was set, so the title has to reach existing
    // windows as well as later ones.
    EXPECT_EQ(before.windowIconText(), QStringLiteral("Спр. 45 %"));

    common::ui::setApplicationTitle(QStringLiteral("Structure of DB (Ostrel)"));
    QDialog after;
    after.setWindowTitle(QStringLiteral("Содержание текстового файла"));
    after.show();
    // A widget with a parent is not a window of its own, so it must stay without icon text
    // although it is shown after the title was set.
    QWidget child(&before);
    child.show();
    for (const QWidget *window : {static_cast<const QWidget *>(&before), static_cast<const QWidget *>(&after)})
        EXPECT_EQ(window->windowIconText(), QStringLiteral("Structure of DB (Ostrel)"));
    EXPECT_TRUE(child.windowIconText().isEmpty());
    EXPECT_EQ(before.windowTitle(), QStringLiteral("Чтение структуры"));
    EXPECT_EQ(after.windowTitle(), QStringLiteral("Содержание текстового файла"));
}
