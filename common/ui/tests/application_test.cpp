// The application's event dispatch as the one place that catches what escapes
// a handler, and the small pieces of program state: wait cursor and title.
#include "common/error.h"
#include "common/ui/application.h"
#include "common/ui/application_title.h"
#include "common/ui/scripted_interaction.h"
#include "common/ui/wait_cursor.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using common::ui::ScriptedInteraction;
using Kind = common::ui::Shown::Kind;

TEST(Application, ErrorEscapingAClickHandlerShowsTheErrorBoxAndTheProgramGoesOn)
{
    struct Case {
        const char *name;
        std::function<void()> fail;
        QString text;
    };
    const Case cases[] = {
        {"the suite's error",
         [] { throw common::Error(QStringLiteral("Method 'Записать' not supported by automation object")); },
         QStringLiteral("Method 'Записать' not supported by automation object")},
        {"a standard exception", [] { throw std::runtime_error("Ошибка преобразования"); },
         QStringLiteral("Ошибка преобразования")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInteraction script;
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            c.fail();
            ADD_FAILURE() << "the handler went on after the error";
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(clicks, 2);
        EXPECT_EQ(script.texts(Kind::Error), QStringList(2, c.text));
        EXPECT_FALSE(button.isDown());
    }
}

TEST(Application, ErrorEscapingATimerHandlerShowsTheErrorBox)
{
    ScriptedInteraction script;
    QTimer::singleShot(0, [] { throw common::Error(QStringLiteral("Нет соединения")); });
    QCoreApplication::processEvents();
    EXPECT_EQ(script.texts(Kind::Error), QStringList{QStringLiteral("Нет соединения")});
}

TEST(Application, WaitCursorIsRestoredWhenAnErrorEndsTheHandler)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        common::ui::WaitCursor wait;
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
    EXPECT_EQ(before.windowIconText(), QStringLiteral("Спр. 45 %"));

    common::ui::setApplicationTitle(QStringLiteral("Structure of DB (Ostrel)"));
    QDialog after;
    after.setWindowTitle(QStringLiteral("Содержание текстового файла"));
    after.show();
    QWidget child(&before);
    child.show();
    for (const QWidget *window : {static_cast<const QWidget *>(&before), static_cast<const QWidget *>(&after)})
        EXPECT_EQ(window->windowIconText(), QStringLiteral("Structure of DB (Ostrel)"));
    EXPECT_TRUE(child.windowIconText().isEmpty());
    EXPECT_EQ(before.windowTitle(), QStringLiteral("Чтение структуры"));
    EXPECT_EQ(after.windowTitle(), QStringLiteral("Содержание текстового файла"));
}
