// The handler boundary: an error that ends a handler stops there, shows the
// error box, and the window goes on; nothing is thrown into Qt's delivery.
#include "common/error.h"
#include "common/ui/handler.h"
#include "common/ui/scripted_interaction.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using common::ui::ScriptedInteraction;
using Kind = common::ui::Shown::Kind;

namespace {

// A window whose click handler fails as it is told to.
class FailingForm : public QWidget {
public:
    // Has to throw: if it returns, Button1Click goes on to its ADD_FAILURE.
    std::function<void()> fail;
    int clicks = 0;

    void Button1Click()
    {
        // Counted before the error, so a click that ends in one still counts.
        ++clicks;
        fail();
        ADD_FAILURE() << "the handler went on after the error";
    }
};

} // namespace

// Runs each kind of exception through both forms of connectHandler, a member function and a
// lambda, with three clicks on the same button.
TEST(Handler, ErrorEndingAClickHandlerShowsTheErrorBoxAndTheWindowGoesOn)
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
        for (const bool member : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (member ? ", member handler" : ", lambda handler"));
            // A new script for each round starts with an empty record, so the errors counted below
            // belong to this round alone.
            ScriptedInteraction script;
            FailingForm form;
            form.fail = c.fail;
            auto *button = new QPushButton(&form);
            if (member)
                common::ui::connectHandler(button, &QPushButton::clicked, &form, &FailingForm::Button1Click);
            else
                common::ui::connectHandler(button, &QPushButton::clicked, &form, [&form] { form.Button1Click(); });
            form.show();
            QTest::mouseClick(button, Qt::LeftButton);
            // A click from code emits the signal outside any event delivery:
            // the error still ends at the handler.
            EXPECT_NO_THROW(button->click());
            // A further click after two errors shows that the connection and the button still
            // work.
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(form.clicks, 3);
            // The expected list is three copies of the text, one error box for each of the 3
            // clicks.
            EXPECT_EQ(script.texts(Kind::Error), QStringList(3, c.text));
            // A button still down would mean that the error had cut short Qt's own handling of the
            // mouse release.
            EXPECT_FALSE(button->isDown());
        }
    }
}

// Two separate checks: the lambda receives the item pointer that the signal carries, and an error
// thrown on a timer's timeout ends in the error box just as one from a click does.
TEST(Handler, HandlerGetsTheSignalsArgumentsItTakesAndATimerHandlerIsGuardedToo)
{
    ScriptedInteraction script;
    QListWidget list;
    auto *item = new QListWidgetItem(QStringLiteral("Константы"), &list);
    // The flags are changed before the handler is connected, so the change it reports can only
    // come from setCheckState below.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    QListWidgetItem *changed = nullptr;
    common::ui::connectHandler(&list, &QListWidget::itemChanged, &list,
                               [&](QListWidgetItem *it) { changed = it; });
    item->setCheckState(Qt::Checked);
    EXPECT_EQ(changed, item);

    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    common::ui::connectHandler(&timer, &QTimer::timeout, &timer,
                               [] { throw common::Error(QStringLiteral("Нет соединения с Ostrel")); });
    timer.start();
    // Waits in steps of 10 ms, at most 100 of them or about a second, and stops early because a
    // single-shot timer is inactive once it has fired.
    for (int wait = 0; wait < 100 && timer.isActive(); ++wait)
        QTest::qWait(10);
    EXPECT_EQ(script.texts(Kind::Error), QStringList{QStringLiteral("Нет соединения с Ostrel")});
}

TEST(Handler, RunHandlerTellsWhetherTheHandlerRanToItsEnd)
{
    ScriptedInteraction script;
    EXPECT_TRUE(common::ui::runHandler([] {}));
    // A false result comes with the error box already recorded, so a caller such as startProgram
    // only has to stop and need not report the error again.
    EXPECT_FALSE(common::ui::runHandler([] { throw common::Error(QStringLiteral("сбой")); }));
    EXPECT_EQ(script.texts(Kind::Error), QStringList{QStringLiteral("сбой")});
}
