// The option component in the host's windows: its messages in the main
// window's message window, and its property page in the host's settings
// window, editing the flag of the object a program holds or, when none is
// alive, of an object the settings window attaches for itself.
#include "components/option_component/tests/component_fixture.h"
#include "host/addins/component_host.h"
#include "host/addins/settings_window.h"
#include "host/automation/application.h"
#include "host/language/dispatch_bridge.h"
#include "host/ui/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using host::automation::Application;
using namespace host;

// Runs the host inside the test process with its windows, so a test can press buttons and then ask
// the same Application for values. The component is loaded once in SetUp and stays loaded for each
// later execute or evaluate on app.
class OptionWindows : public option_test::ComponentTest {
protected:
    void SetUp() override
    {
        app = platform::com::makeObject<Application>(Application::Mode::Windows);
        QString reason;
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use app
        // without checking it again.
        ASSERT_TRUE(app->open(testing_host::freshBase(), &reason)) << qPrintable(reason);
        app->execute(QStringLiteral("ЗагрузитьВнешнююКомпоненту(\"AddIn.option_component\");"));
    }

    // Asks the object itself through the dispatch bridge, as a program would, so the answer does
    // not depend on what the window displays.
    language::Value flagOf(const language::Value &object)
    {
        std::vector<language::CallArgument> none;
        return language::callMember(object, QStringLiteral("Включен"), none, false);
    }

    platform::com::ComPtr<Application> app;
};

// Finds the flag's check box on the single property page by object names and checks its captions
// on the way. Returns null when the box is missing, so callers assert on the result before using
// it.
QCheckBox *pageBox(addins::SettingsWindow &window)
{
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PropertyPages"));
    EXPECT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), u"Страница свойств ВК");
    auto *box = pages->widget(0)->findChild<QCheckBox *>(QStringLiteral("IsEnabled"));
    EXPECT_NE(box, nullptr);
    // EXPECT does not stop the function, so a missing box must be kept from being dereferenced
    // here.
    if (box) {
        EXPECT_EQ(box->text(), u"ВК включена");
    }
    return box;
}

TEST_F(OptionWindows, MessagesGoToTheMessageWindowAndAreCleared)
{
    // The first message is there to be cleared: "до" must be gone and only the line sent
    // afterwards may remain. The doubled quotes in the program text stand for one quote each.
    app->execute(QStringLiteral("К = СоздатьОбъект(\"AddIn.Corvane\");\n"
                                "Сообщить(\"до\");\n"
                                "К.ОчиститьОкноСообщений();\n"
                                "К.Сообщить(\"Строка \"\"в кавычках\"\"\");\n"
                                "К.ВывестиВСтрокуСтатуса(\"В строке статуса\", 0);\n"));
    EXPECT_EQ(app->mainWindow()->messages(), QStringList{QStringLiteral("Строка \"в кавычках\"")});
    // With windows the status text goes to the main window's status line and not among the
    // messages.
    EXPECT_EQ(app->mainWindow()->statusText(), u"В строке статуса");
}

TEST_F(OptionWindows, ThePageEditsTheFlagOfTheLiveObject)
{
    // Holding the object in this variable keeps it alive, so the page has a live object to edit.
    const language::Value object = app->evaluate(QStringLiteral("СоздатьОбъект(\"AddIn.Corvane\")"));
    app->execute(QStringLiteral("Пустая = 0;")); // the object lives on in this test only
    std::vector<language::CallArgument> none;
    // Turns the flag on first, so that the box starts checked and the click below makes a visible
    // change from 1 to 0.
    language::callMember(object, QStringLiteral("Включить"), none, true);

    addins::SettingsWindow window(*app->components(), app->mainWindow());
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ComponentList"));
    ASSERT_EQ(list->count(), 1);
    // Only the start of the line is fixed: the component's name, its registered name and the
    // version.
    EXPECT_TRUE(list->item(0)->text().startsWith(u"Corvane (AddIn.option_component, версия 2000)"));
    QCheckBox *box = pageBox(window);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    box->click();
    // The flag is read from the object only after Apply, while the window is still open.
    window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
    EXPECT_EQ(language::toText(flagOf(object)), u"0");
}

TEST_F(OptionWindows, WithoutALiveObjectThePageStoresTheFlagWhenTheWindowCloses)
{
    {
        // The block destroys the window before the flag is read again. No program holds an object
        // here, so the value has to travel through the stored settings.
        addins::SettingsWindow window(*app->components(), app->mainWindow());
        QCheckBox *box = pageBox(window);
        ASSERT_NE(box, nullptr);
        // A fresh base has no stored flag, so the box starts unchecked and one click asks for 1.
        EXPECT_FALSE(box->isChecked());
        box->click();
        window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }
    // Creates a new object, which must take the stored 1 at its start.
    EXPECT_EQ(language::toText(app->evaluate(QStringLiteral("СоздатьОбъект(\"AddIn.Corvane\").Включен"))), u"1");
}

// Does without the OptionWindows fixture, because its SetUp would already load the component and
// this test needs a host with none loaded.
TEST(OptionSettings, APersonLoadsARegisteredComponentInTheSettingsWindow)
{
    option_test::prepareComponent();
    const platform::com::ComPtr<Application> app = platform::com::makeObject<Application>(Application::Mode::Windows);
    QString reason;
    ASSERT_TRUE(app->open(testing_host::freshBase(), &reason)) << qPrintable(reason);
    addins::SettingsWindow window(*app->components(), app->mainWindow());
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("ComponentNote"))->text(), u"Внешние компоненты не загружены");
    auto *registered = window.findChild<QComboBox *>(QStringLiteral("RegisteredComponents"));
    ASSERT_NE(registered, nullptr);
    // findText answers -1 when no entry matches, and row 0 is a valid find.
    const int row = registered->findText(QStringLiteral("AddIn.option_component"));
    ASSERT_GE(row, 0);
    // The row must be chosen before the button is pressed, since the button loads the current
    // entry.
    registered->setCurrentIndex(row);
    window.findChild<QPushButton *>(QStringLiteral("LoadComponent"))->click();
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ComponentList"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith(u"Corvane"));
    // The line is shown whole.
    window.show();
    // Measured after show, when the list has its real size; a right edge beyond the viewport would
    // mean a line cut off.
    EXPECT_LE(list->visualItemRect(list->item(0)).right(), list->viewport()->width());
    // The page must appear in the window that is already open, without reopening it.
    QCheckBox *box = pageBox(window);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    // The component is loaded for the programs too.
    EXPECT_EQ(language::toText(app->evaluate(QStringLiteral("СоздатьОбъект(\"AddIn.Corvane\").Включен"))), u"0");
}

} // namespace
