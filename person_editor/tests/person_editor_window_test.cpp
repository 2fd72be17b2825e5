// person_editor's window against a fresh copy of the example base: the form
// and its defaults, a person, a group and a missing code shown, the messages
// before connecting and opening, every fixed attribute edited through its
// input box, picker or long-string editor and read back in a second
// connection, the refresh of the edited row only, the long text kept as
// typed, and no write after a failed search.
#include "person_editor/main_form.h"
#include "person_editor/program_windows.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/long_string_editor.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"
#include "testing/host_fixture.h"
#include "testing/qt_printers.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using common::CallMember;
using common::HostValue;
using common::ui::ScriptedInteraction;
using common::ui::Shown;
using Kind = common::ui::Shown::Kind;

namespace {

// Drives the person window through its named controls, as a user would, and checks the effect
// twice: in the boxes, and in the base as a second connection reads it. Prompts and dialogs are
// answered by a ScriptedInteraction, while the city choice is answered from a separate list of
// host choices; both must be filled before the click that needs them. The fixture holds the form,
// its dialogs and the command line of the copied base, so openFreshBase has to run before
// storedPerson. The last test goes without the fixture and checks the windows as the program
// itself creates them.
const QStringList kBoxes = {"Edit_DR", "Edit_Prof", "Edit_Addr", "Edit_Fam", "Edit_Gorod"};
// The name button, SpeedButton7, comes first. The number of entries also sets how many messages
// the test of the unopened catalog expects.
const char *const kEditButtons[] = {"SpeedButton7", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                    "SpeedButton5", "SpeedButton6", "SpeedButton8"};

// Each test gets its own form and dialogs, wired together by hand here instead of through
// CreateProgramWindows.
class PersonWindow : public testing_host::HostTest {
protected:
    void SetUp() override
    {
        form.setDialogs(valuePicker, elementPicker, stringEditor);
        form.show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test clicks in a
        // window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        testing_host::scriptHostChoices({});
    }
    void TearDown() override
    {
        // A leftover choice means that a click asked the host for fewer choices than the test
        // expected, even if the boxes look right.
        EXPECT_EQ(testing_host::remainingHostChoices(), QStringList()) << "unused host choices";
    }

    template <class T = QWidget>
    T *child(const char *name)
    {
        return common::ui::formControl<T>(form, name);
    }
    void click(const char *button) { common::ui::clickControl(form, button); }
    QString box(const char *name) { return child<QLineEdit>(name)->text(); }
    QString memo() { return child<QPlainTextEdit>("Memo1")->toPlainText(); }

    // Connects to a fresh copy of the example base and opens the catalog,
    // which shows the person with code 1.
    void openFreshBase()
    {
        // Kept in the fixture so that storedPerson can connect to this same copy later.
        commandLine = testing_host::freshBase();
        child<QLineEdit>("Edit2")->setText(commandLine);
        // The order matters: the catalog can be opened only over a connection, and without one
        // SpeedButton1 just reports that it is missing.
        click("Button1");
        click("SpeedButton1");
        ASSERT_TRUE(form.Found());
    }
    // Changing the number is enough to run the search; the tests that use this never press
    // SpeedButton9.
    void find(int code) { child<QSpinBox>("SE_Code")->setValue(code); }

    // The person with that code as a second connection reads it.
    HostValue storedPerson(const char *code)
    {
        // Each call connects anew and replaces the previous reader, so the values come from the
        // base and not from the state of the form's own connection.
        reader = common::ConnectHost(common::kHostServerName, commandLine);
        HostValue persons = CallMember(reader, QStringLiteral("CreateObject"), QStringLiteral("Справочник.ФизЛица"));
        // A successful search returns 1 and leaves the catalog object standing on the person
        // found, which is why the catalog object itself is returned as the person.
        EXPECT_EQ(common::ValueInt(CallMember(persons, QStringLiteral("НайтиПоКоду"), QString::fromUtf8(code), 0)), 1);
        return persons;
    }
    QString stored(const HostValue &person, const char *attribute, const char *member = nullptr)
    {
        // Without a member the attribute's own text is returned. An attribute that is itself an
        // object needs one: ГородПроживания with Наименование gives "Минск", for example.
        HostValue value = CallMember(person, QStringLiteral("ПолучитьАтрибут"), QString::fromUtf8(attribute));
        if (member)
            value = CallMember(value, QString::fromUtf8(member));
        return common::ValueText(value);
    }

    // Members are destroyed in reverse order, so the second connection goes first, then the
    // dialogs, and the form that was given them last.
    person_editor::TForm1 form;
    dialogs::TDlg_Select_ValueOfEnum valuePicker;
    dialogs::TDlg_Select_ElemFromRef elementPicker;
    dialogs::TDlg_Edit_AttrString0 stringEditor;
    QString commandLine;
    HostValue reader;
};

} // namespace

TEST_F(PersonWindow, StartsWithTheFormsDefaults)
{
    EXPECT_EQ(form.objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Редактирование элементов справочника"));
    const std::pair<const char *, QString> captions[] = {
        {"Button1", "Соединить с Ostrel"}, {"SpeedButton1", "Открыть справочник"},
        {"SpeedButton9", "Найти по коду"},  {"SpeedButton7", "Наименование"},
        {"SpeedButton2", "ДатаРождения"},   {"SpeedButton3", "СостоитВПрофсоюзе"},
        {"SpeedButton4", "ДомашнийАдрес"},  {"SpeedButton5", "СемейноеПоложение"},
        {"SpeedButton6", "ГородПроживания"}, {"SpeedButton8", "ДополнительнаяИнформация"},
    };
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(child<QAbstractButton>(name)->text(), caption) << name;
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("Строка инициализации = "));
    EXPECT_EQ(box("Edit1"), QStringLiteral("Marlo.Application"));
    EXPECT_EQ(box("Edit2"), QStringLiteral("/DE:\\Ostrel_example.DB"));
    EXPECT_EQ(box("Edit_RefName"), QStringLiteral("ФизЛица"));
    EXPECT_TRUE(child<QLineEdit>("Edit_RefName")->isReadOnly());
    EXPECT_EQ(child<QGroupBox>("GroupBox_Attr")->title(), QStringLiteral("Реквизиты : "));
    // Until a person is shown, the memo holds its own control name as text.
    EXPECT_EQ(memo(), QStringLiteral("Memo1"));
    EXPECT_EQ(child<QPlainTextEdit>("Memo1")->lineWrapMode(), QPlainTextEdit::NoWrap);
    // This default decides which person appears when the catalog is opened: code 1, as
    // openFreshBase relies on.
    EXPECT_EQ(child<QSpinBox>("SE_Code")->value(), 1);
    for (const QString &name : kBoxes) {
        auto *b = child<QLineEdit>(name.toLatin1().constData());
        EXPECT_TRUE(b->isReadOnly()) << name.toStdString();
        // The focus policy is a set of flags, so only the Tab bit is tested; a box that takes
        // focus by a click would still pass.
        EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus) << name.toStdString();
    }
    EXPECT_FALSE(form.Found());
}

TEST_F(PersonWindow, OpensAsHighAsItsRowsNeedAndTheLongTextGrowsWithTheWindow)
{
    // Nothing has been resized yet, so this is the height the form opened with.
    EXPECT_EQ(form.height(), form.sizeHint().height());
    auto *memo = child<QPlainTextEdit>("Memo1");
    const int memoHeight = memo->height();
    form.resize(form.width(), form.height() + 200);
    QCoreApplication::processEvents();
    // The memo must take all of the 200 added pixels, which means that no other row may grow with
    // the window.
    EXPECT_EQ(memo->height(), memoHeight + 200);
}

TEST_F(PersonWindow, BeforeConnectingAndOpeningEveryButtonTellsWhatIsMissing)
{
    ScriptedInteraction script;
    // Without a connection this button complains about the connection, while the search and edit
    // buttons complain about the catalog.
    click("SpeedButton1");
    click("SpeedButton9");
    for (const char *button : kEditButtons)
        click(button);
    QStringList expected{"Нет соединения с Ostrel"};
    // One message for the search button and one for each of the seven edit buttons, so eight of
    // these follow the connection message and the list has nine entries.
    for (int i = 0; i < 1 + int(std::size(kEditButtons)); ++i)
        expected << "Справочник не открыт";
    EXPECT_EQ(script.texts(Kind::Message), expected);

    child<QLineEdit>("Edit2")->setText(QStringLiteral("/DE:\\Нет_такой_базы"));
    script.clearShown();
    click("Button1");
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Нет соединения с Ostrel"});
    // A refused base must leave the connection value empty, not merely show a message.
    EXPECT_TRUE(common::IsEmptyValue(form.Connection()));
}

TEST_F(PersonWindow, ShowsAPersonAGroupAndAMissingCode)
{
    // Created before the base is opened, so the single message expected further down also proves
    // that opening and the searches for 9 and 100 raised none.
    ScriptedInteraction script;
    openFreshBase();
    EXPECT_EQ(child<QLineEdit>("Edit1")->palette().base().color(), QColor(Qt::yellow));
    EXPECT_EQ(child<QLineEdit>("Edit_RefName")->palette().base().color(), QColor(Qt::yellow));
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Иванов Иван Иванович"));
    EXPECT_EQ(box("Edit_DR"), QStringLiteral("12.03.1975"));
    EXPECT_EQ(box("Edit_Prof"), QStringLiteral("1"));
    EXPECT_EQ(box("Edit_Addr"), QStringLiteral("г. Москва, ул. Лесная, д. 5, кв. 12"));
    EXPECT_EQ(box("Edit_Fam"), QStringLiteral("Женат"));
    EXPECT_EQ(box("Edit_Gorod"), QStringLiteral("Москва"));
    EXPECT_EQ(memo(), QStringLiteral("Водительское удостоверение категории B.\nЗнает английский и немецкий языки."));
    EXPECT_FALSE(child<QGroupBox>("GroupBox_Attr")->isHidden());

    find(9);  // no city, no status
    EXPECT_EQ(box("Edit_Gorod"), QString());
    EXPECT_EQ(box("Edit_Fam"), QString());

    find(100);
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Сотрудники"));
    // A group has a name but none of the person attributes, so their whole box is hidden rather
    // than blanked.
    EXPECT_TRUE(child<QGroupBox>("GroupBox_Attr")->isHidden());
    // A group counts as found, unlike a missing code.
    EXPECT_TRUE(form.Found());

    find(7);
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Элемент справочника с кодом=7 не найден !"});
    // The search for the group just before had hidden this box, so the order of the two searches
    // makes this a real check that a failed search brings it back.
    EXPECT_FALSE(child<QGroupBox>("GroupBox_Attr")->isHidden());
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("???"));
    for (const QString &name : kBoxes)
        EXPECT_EQ(box(name.toLatin1().constData()), QStringLiteral("???")) << name.toStdString();
    EXPECT_EQ(memo(), QString());
    EXPECT_FALSE(form.Found());
}

TEST_F(PersonWindow, EditsEveryAttributeAndReadsOnlyItsOwnRowBack)
{
    openFreshBase();
    find(3);
    ScriptedInteraction script;
    // A row that no edit reads again keeps what it showed.
    child<QLineEdit>("Edit_Addr")->setText(QStringLiteral("не перечитан"));

    // The spaces around the date must not survive: the box and the base are both expected to hold
    // 01.02.1970.
    script.inputOk(QStringLiteral(" 01.02.1970 "));
    click("SpeedButton2");
    script.inputOk(QStringLiteral("0"));
    click("SpeedButton3");
    script.dialog("Dlg_Select_ValueOfEnum", [](QDialog &dialog) {
        auto *list = common::ui::formControl<QListWidget>(dialog, "ListBox1");
        // Rows count from 0, so this picks the fourth value of the list, ВдовецВдова.
        list->setCurrentRow(3);
        common::ui::clickControl(dialog, "OKBtn");
    });
    click("SpeedButton5");
    testing_host::scriptHostChoices({"2", "4"});  // the owner Беларусь, then Минск
    click("SpeedButton6");
    script.inputOk(QStringLiteral("  Сидоров П. А.  "));
    click("SpeedButton7");

    // Five buttons were pressed but four entries are expected, because the city is chosen through
    // the host choices and leaves no entry here. Each start text is the value from before that
    // edit.
    EXPECT_EQ(script.shown(), (QList<Shown>{
        {.kind = Kind::Input, .title = "ДатаРождения", .text = "Новое значение", .startText = "30.07.1969"},
        {.kind = Kind::Input, .title = "СостоитВПрофсоюзе", .text = "Новое значение", .startText = "1"},
        {.kind = Kind::Dialog, .title = "Выбор значения перечисления", .text = "Dlg_Select_ValueOfEnum"},
        {.kind = Kind::Input, .title = "Наименование", .text = "Новое значение", .startText = "Сидоров Пётр Алексеевич"},
    }));
    EXPECT_EQ(box("Edit_DR"), QStringLiteral("01.02.1970"));
    EXPECT_EQ(box("Edit_Prof"), QStringLiteral("0"));
    EXPECT_EQ(box("Edit_Fam"), QStringLiteral("ВдовецВдова"));
    EXPECT_EQ(box("Edit_Gorod"), QStringLiteral("Минск"));
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Сидоров П. А."));
    // The marker text is still there after five other edits, so none of them reloaded the address
    // row.
    EXPECT_EQ(box("Edit_Addr"), QStringLiteral("не перечитан"));
    // The picker was handed the present city's code, read as `код`().
    EXPECT_EQ(common::ui::formControl<QLabel>(elementPicker, "Label_ElemRef")->text(), QStringLiteral("3"));

    script.inputOk(QStringLiteral("ул. Новая, 1"));
    click("SpeedButton4");
    // Only the address's own edit replaces the marker.
    EXPECT_EQ(box("Edit_Addr"), QStringLiteral("ул. Новая, 1"));

    // Read after all the edits, so this also shows that no later edit undid an earlier one.
    const HostValue person = storedPerson("3");
    EXPECT_EQ(stored(person, "ДатаРождения"), QStringLiteral("01.02.1970"));
    EXPECT_EQ(stored(person, "СостоитВПрофсоюзе"), QStringLiteral("0"));
    EXPECT_EQ(stored(person, "ДомашнийАдрес"), QStringLiteral("ул. Новая, 1"));
    EXPECT_EQ(stored(person, "СемейноеПоложение", "Идентификатор"), QStringLiteral("ВдовецВдова"));
    EXPECT_EQ(stored(person, "ГородПроживания", "Наименование"), QStringLiteral("Минск"));
    EXPECT_EQ(common::ValueText(CallMember(person, QStringLiteral("Наименование"))), QStringLiteral("Сидоров П. А."));
}

TEST_F(PersonWindow, TheLongTextIsStoredAsTypedAndShownTrimmed)
{
    openFreshBase();
    ScriptedInteraction script;
    // Has blank space at both ends and an indented second line, so that trimming the ends can be
    // told apart from touching the inside.
    const QString typed = QStringLiteral("  \nПервая строка\n   вторая, с отступом  \n\n");
    // The handler runs during the click below and captures by reference, so the text it uses must
    // outlive that click.
    script.dialog("Dlg_Edit_AttrString0", [&](QDialog &dialog) {
        // The editor starts from the text as the window shows it.
        auto *memo = common::ui::formControl<QPlainTextEdit>(dialog, "Memo1");
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Водительское удостоверение категории B.\nЗнает английский и немецкий языки."));
        EXPECT_EQ(common::ui::formControl<QLabel>(dialog, "Label_idRef")->text(), QStringLiteral("ФизЛица"));
        EXPECT_EQ(common::ui::formControl<QLabel>(dialog, "Label_idAttr")->text(), QStringLiteral("ДополнительнаяИнформация"));
        memo->setPlainText(typed);
        common::ui::clickControl(dialog, "OKBtn");
    });
    click("SpeedButton8");
    // Only the ends are trimmed: the leading blank line and the trailing spaces and breaks go,
    // while the three spaces before the second line stay.
    EXPECT_EQ(memo(), QStringLiteral("Первая строка\n   вторая, с отступом"));
    // The base keeps the text exactly as typed, blank ends included; trimming is a matter of
    // display.
    EXPECT_EQ(stored(storedPerson("1"), "ДополнительнаяИнформация"), typed);

    // The next search shows it trimmed again; Cancel in the editor writes nothing.
    find(1);
    script.dialog("Dlg_Edit_AttrString0", [](QDialog &dialog) {
        common::ui::formControl<QPlainTextEdit>(dialog, "Memo1")->setPlainText(QStringLiteral("не записано"));
        common::ui::clickControl(dialog, "CancelBtn");
    });
    click("SpeedButton8");
    EXPECT_EQ(memo(), QStringLiteral("Первая строка\n   вторая, с отступом"));
    EXPECT_EQ(stored(storedPerson("1"), "ДополнительнаяИнформация"), typed);
}

TEST_F(PersonWindow, APersonWithoutACityGetsOne)
{
    openFreshBase();
    find(9);
    testing_host::scriptHostChoices({"1", "2"});  // the owner Россия, then Санкт-Петербург
    click("SpeedButton6");
    // With no present city the picker is handed an empty code, where person 3 gives "3".
    EXPECT_EQ(common::ui::formControl<QLabel>(elementPicker, "Label_ElemRef")->text(), QString());
    EXPECT_EQ(box("Edit_Gorod"), QStringLiteral("Санкт-Петербург"));
    EXPECT_EQ(stored(storedPerson("9"), "ГородПроживания", "Наименование"), QStringLiteral("Санкт-Петербург"));
}

TEST_F(PersonWindow, CancelAndAnUnconvertibleDateWriteNothing)
{
    openFreshBase();
    ScriptedInteraction script;
    script.inputCancel();
    click("SpeedButton2");
    script.dialog("Dlg_Select_ValueOfEnum", [](QDialog &dialog) { common::ui::clickControl(dialog, "CancelBtn"); });
    click("SpeedButton5");
    // The first answer is accepted and the second is empty, so the cancel comes halfway, after the
    // owner has been chosen.
    testing_host::scriptHostChoices({"1", ""});  // the owner, then the city window cancelled
    click("SpeedButton6");
    // February has no 31st, so the prompt is accepted but the text cannot become a date.
    script.inputOk(QStringLiteral("31.02.1975"));
    click("SpeedButton2");
    // Exactly one error is expected, so the three cancelled edits before it must have raised none.
    ASSERT_EQ(script.texts(Kind::Error).size(), 1);
    EXPECT_EQ(box("Edit_DR"), QStringLiteral("12.03.1975"));

    const HostValue person = storedPerson("1");
    EXPECT_EQ(stored(person, "ДатаРождения"), QStringLiteral("12.03.1975"));
    EXPECT_EQ(stored(person, "СемейноеПоложение", "Идентификатор"), QStringLiteral("Женат"));
    // Choosing an owner alone must not change the stored city.
    EXPECT_EQ(stored(person, "ГородПроживания", "Наименование"), QStringLiteral("Москва"));
}

// After a failed search the catalog object still stands on the person shown
// before; no edit button may write to it while the boxes show "???". Only
// the name button speaks, as it does before the catalog is open.
TEST_F(PersonWindow, AfterAFailedSearchNoButtonWritesToTheLastPersonFound)
{
    openFreshBase();
    ScriptedInteraction script;
    find(7);
    // Drops the message about the missing code, so that the list below holds only what the buttons
    // caused.
    script.clearShown();
    for (const char *button : kEditButtons)
        click(button);
    // The whole list is compared, not just the messages, so an input box or dialog opened by any
    // of the seven buttons would fail here.
    EXPECT_EQ(script.shown(), (QList<Shown>{{.kind = Kind::Message, .text = "Справочник не открыт"}}))
        << "no prompt, no picker, one message";

    const HostValue person = storedPerson("1");
    EXPECT_EQ(common::ValueText(CallMember(person, QStringLiteral("Наименование"))), QStringLiteral("Иванов Иван Иванович"));
    EXPECT_EQ(stored(person, "ДатаРождения"), QStringLiteral("12.03.1975"));
}

TEST(PersonEditorProgram, CreatesTheMainWindowThenTheThreeDialogsWhichItUses)
{
    // There is no fixture here, so the test prepares the host itself and checks for unused host
    // choices at its end.
    testing_host::prepareHost();
    ScriptedInteraction script;
    common::ui::ProgramWindows windows;
    person_editor::CreateProgramWindows(windows);
    QWidget *form = windows.mainWindow();
    ASSERT_NE(form, nullptr);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The names are compared in order, so swapping the creation calls in CreateProgramWindows
    // fails this check.
    EXPECT_EQ(common::ui::windowNames(windows), (QStringList{"Form1", "Dlg_Select_ValueOfEnum", "Dlg_Select_ElemFromRef", "Dlg_Edit_AttrString0"}));

    // Each picker and the editor answer the main window's buttons.
    common::ui::formControl<QLineEdit>(*form, "Edit2")->setText(testing_host::freshBase());
    common::ui::clickControl(*form, "Button1");
    common::ui::clickControl(*form, "SpeedButton1");
    // Closing the dialog unanswered is enough, because the point is only that the button reaches
    // it.
    script.dialog("Dlg_Select_ValueOfEnum", [](QDialog &dialog) { dialog.reject(); });
    common::ui::clickControl(*form, "SpeedButton5");
    testing_host::scriptHostChoices({"1", ""});
    common::ui::clickControl(*form, "SpeedButton6");
    EXPECT_EQ(testing_host::remainingHostChoices(), QStringList());
    script.dialog("Dlg_Edit_AttrString0", [](QDialog &dialog) { dialog.reject(); });
    common::ui::clickControl(*form, "SpeedButton8");
    // The enumeration picker and the long-string editor make two entries. The city picker adds
    // none, and any message, such as one about a missing connection, would raise the count.
    EXPECT_EQ(script.shown().size(), 2);
}
