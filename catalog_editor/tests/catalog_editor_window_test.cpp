// catalog_editor's window against a fresh copy of the example base: the form
// and its defaults, elements of every open type, a group and a missing code,
// the note edited through its property, the three open-type attributes
// edited through the shared operations (undated, each followed by a new
// search) and read back in a second connection, and no write after a
// failed search.
#include "catalog_editor/main_form.h"
#include "catalog_editor/program_windows.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/tests/picker_answers.h"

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
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using common::CallMember;
using common::HostValue;
using common::ui::ScriptedInteraction;
using common::ui::Shown;
using Kind = common::ui::Shown::Kind;

namespace {

// Clicks the form's real controls against the example base, with prompts answered from a
// ScriptedInteraction and the host's own choice windows from scriptHostChoices. The fixture
// connects the form and pickers, and openFreshBase brings a test to a found element. A test then
// scripts its answers before the click that needs them, compares the boxes and the recorded
// prompts, and reads the result back with stored() through a separate connection. Answers and
// choices are taken in the order they were scripted, so that order has to follow the program's
// steps. These four names set the order in which values() lists the texts.
const char *const kValueBoxes[] = {"Edit_N", "Edit_NR", "Edit_ND", "Edit_Prim"};
// The buttons that start an edit, with the name button first. Two tests click them all in turn and
// count which of them speak, so a new edit button belongs here as well.
const char *const kEditButtons[] = {"SpeedButton7", "SpeedButton2", "SpeedButton6", "SpeedButton3",
                                    "SpeedButton4", "SpeedButton5"};

// The expected record of one input prompt. The start text is what the prompt offers before the
// answer, so comparing it also checks which present value the program passed in.
Shown input(const char *title, const char *prompt, const char *startText)
{
    return {.kind = Kind::Input, .title = title, .text = prompt, .startText = startText};
}

class CatalogWindow : public testing_host::HostTest {
protected:
    void SetUp() override
    {
        // The pickers are handed over before the window is shown, as the form requires.
        form.setDialogs(valuePicker, elementPicker);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Each test starts with no host choices scripted, so the check in TearDown concerns only
        // those the test adds itself.
        testing_host::scriptHostChoices({});
    }
    void TearDown() override
    {
        // A choice left over means that a host window the test expected was never opened, which
        // the box texts alone might not reveal.
        EXPECT_EQ(testing_host::remainingHostChoices(), QStringList()) << "unused host choices";
    }

    template <class T = QWidget>
    T *child(const char *name)
    {
        return common::ui::formControl<T>(form, name);
    }
    void click(const char *button) { common::ui::clickControl(form, button); }
    QString box(const char *name) { return child<QLineEdit>(name)->text(); }
    QStringList values()
    {
        // All four texts are collected in one list, so that a comparison also catches a box that
        // changed when it should not have.
        QStringList texts;
        for (const char *name : kValueBoxes)
            texts << box(name);
        return texts;
    }

    // Connects to a fresh copy of the example base, opens the catalog and
    // shows the element with that code.
    void openFreshBase(int code)
    {
        // The command line is kept because stored() later connects to this same copy of the base.
        commandLine = testing_host::freshBase();
        child<QLineEdit>("Edit2")->setText(commandLine);
        // The order matters: the catalog can be opened only over a connection, and a search needs
        // the opened catalog.
        click("Button1");
        click("SpeedButton1");
        find(code);
        ASSERT_TRUE(form.Found());
    }
    // A new code runs the search as it changes; the same code is searched
    // again with the button.
    void find(int code)
    {
        auto *spin = child<QSpinBox>("SE_Code");
        if (spin->value() == code)
            click("SpeedButton9");
        else
            spin->setValue(code);
    }

    // An attribute of the element with that code as a second connection reads it.
    QString stored(int code, const char *attribute, const char *member = nullptr)
    {
        // Every call makes a new connection, so the value comes from what was written to the base
        // and not from the form's own catalog object, which could hold an unwritten change.
        reader = common::ConnectHost(common::kHostServerName, commandLine);
        HostValue elements = CallMember(reader, QStringLiteral("CreateObject"),
                                        QStringLiteral("Справочник.СправочникСНеопределеннымиРеквизитами"));
        // The search has to report 1 for found; otherwise the attribute read next would not belong
        // to the element asked for.
        EXPECT_EQ(common::ValueInt(CallMember(elements, QStringLiteral("НайтиПоКоду"), code, 0)), 1);
        HostValue value = CallMember(elements, QStringLiteral("ПолучитьАтрибут"), QString::fromUtf8(attribute));
        // An enumeration value, a catalog element or a document is an object, so the test names a
        // member to compare, such as "Наименование" or "НомерДок". Numbers and texts are compared
        // directly.
        if (member)
            value = CallMember(value, QString::fromUtf8(member));
        return common::ValueText(value);
    }

    catalog_editor::TForm1 form;
    dialogs::TDlg_Select_ValueOfEnum valuePicker;
    dialogs::TDlg_Select_ElemFromRef elementPicker;
    QString commandLine;
    // Holds the second connection between calls; the next stored() replaces it.
    HostValue reader;
};

} // namespace

TEST_F(CatalogWindow, StartsWithTheFormsDefaults)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Редактирование элементов справочника"));
    const std::pair<const char *, QString> captions[] = {
        {"Button1", "Соединить с Ostrel"},
        {"SpeedButton1", "Открыть справочник"},
        {"SpeedButton9", "Найти по коду"},
        {"SpeedButton7", "Наименование"},
        {"SpeedButton2", "Реквизит_Неопределенный"},
        {"SpeedButton6", "Тип"},
        {"SpeedButton3", "Реквизит_СправочникНеопределенный"},
        {"SpeedButton4", "Реквизит_ДокументНеопределенный"},
        {"SpeedButton5", "Примечание"},
    };
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(child<QAbstractButton>(name)->text(), caption) << name;
    EXPECT_EQ(child<QAbstractButton>("SpeedButton6")->toolTip(), QStringLiteral("НазначитьТип"));
    EXPECT_EQ(box("Edit_RefName"), QStringLiteral("СправочникСНеопределеннымиРеквизитами"));
    EXPECT_TRUE(common::ui::showsWholeText(child<QLineEdit>("Edit_RefName")));
    EXPECT_EQ(child<QGroupBox>("GroupBox_Attr")->title(), QStringLiteral("Реквизиты : "));
    // The boxes cannot be typed into, since edits go through the buttons, yet they keep a white
    // background like ordinary fields.
    for (const char *name : kValueBoxes) {
        EXPECT_TRUE(child<QLineEdit>(name)->isReadOnly()) << name;
        EXPECT_EQ(child<QLineEdit>(name)->palette().base().color(), QColor(Qt::white)) << name;
    }
}

TEST_F(CatalogWindow, ShowsEveryOpenTypeAGroupAndAMissingCode)
{
    ScriptedInteraction script;
    openFreshBase(1);
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Число"));
    // One element fills all four boxes: a number with a decimal comma, a catalog element by its
    // name, a document by kind, number and date, and the note.
    EXPECT_EQ(values(), (QStringList{"125,75", "Иванов Иван Иванович", "ИзменениеСостоянияФизЛиц № 1 от 10.01.2020",
                                     "Первый элемент: число"}));
    // Coming from code 1, where every box had a text, this also shows that empty attributes
    // replace the former texts instead of leaving them.
    find(7);
    EXPECT_EQ(values(), (QStringList{"ВыплатыФизЛицам № 1 от 31.01.2024", "", "", ""}));

    // A group has a name but none of these attributes, so the whole attribute box is hidden.
    find(20);
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Группа"));
    EXPECT_TRUE(child<QGroupBox>("GroupBox_Attr")->isHidden());

    // Searched straight after the group, the missing code must bring the hidden attribute box back
    // and put the placeholder in the name and in all four value boxes.
    find(4);
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Элемент справочника с кодом=4 не найден !"});
    EXPECT_FALSE(child<QGroupBox>("GroupBox_Attr")->isHidden());
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("???"));
    EXPECT_EQ(values(), QStringList(4, QStringLiteral("???")));
}

TEST_F(CatalogWindow, TheNoteIsWrittenThroughItsPropertyAndOnlyItsBoxIsReadAgain)
{
    openFreshBase(2);
    ScriptedInteraction script;
    // A marker that is not in the base: setText works on a read-only box, and a new search would
    // overwrite it. If it is still there after the edit, only the note was read again.
    child<QLineEdit>("Edit_N")->setText(QStringLiteral("не перечитан"));
    // The spaces around the answer must be gone both in the box and in the base, where the trimmed
    // text is expected.
    script.inputOk(QStringLiteral("  Новое примечание  "));
    click("SpeedButton5");
    EXPECT_EQ(script.shown(), QList<Shown>{input("Примечание", "Новое значение", "Ссылки без вида")});
    EXPECT_EQ(box("Edit_Prim"), QStringLiteral("Новое примечание"));
    EXPECT_EQ(box("Edit_N"), QStringLiteral("не перечитан"));
    EXPECT_EQ(stored(2, "Примечание"), QStringLiteral("Новое примечание"));

    // The name is trimmed the same way, at its ends only: the spaces between the words stay.
    script.inputOk(QStringLiteral(" Строка и пробелы "));
    click("SpeedButton7");
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Строка и пробелы"));
}

TEST_F(CatalogWindow, AnAttributeWithoutTypeAsksForOneAndThenFollowsIt)
{
    openFreshBase(8);
    ScriptedInteraction script;
    // Without a type there is nothing to edit, so the click brings a message and no prompt.
    click("SpeedButton2");
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Сначала нужно реквизиту назначить тип"});

    // The earlier message is dropped, so the full list compared at the end starts with the type
    // prompt.
    script.clearShown();
    // Three answers for one click: the type, then 10 digits in all, then 2 of them after the
    // decimal point.
    script.inputOk(QStringLiteral("Число")).inputOk(QStringLiteral("10")).inputOk(QStringLiteral("2"));
    click("SpeedButton6");
    // The number box and the input box that edits it show the same text.
    script.inputOk(QStringLiteral("12,5"));
    click("SpeedButton2");
    EXPECT_EQ(box("Edit_N"), QStringLiteral("12,5"));
    // The second edit is cancelled: its prompt must offer the 12,5 just written, and the base must
    // still hold 12,5 afterwards.
    script.inputCancel();
    click("SpeedButton2");
    EXPECT_EQ(script.shown(), (QList<Shown>{
        input("НазначитьТип", "Новый тип", ""),
        input("Тип <Число>", "Кол-во цифр всего", "10"),
        input("Тип <Число>", "Кол-во цифр после запятой", "2"),
        input("Реквизит_Неопределенный", "Новое значение", "0"),
        input("Реквизит_Неопределенный", "Новое значение", "12,5"),
    }));
    EXPECT_EQ(stored(8, "Реквизит_Неопределенный"), QStringLiteral("12,5"));
}

TEST_F(CatalogWindow, EnumerationCatalogAndDocumentValuesGoThroughTheirChoosers)
{
    openFreshBase(5);
    ScriptedInteraction script;
    // Code 5 holds "Женат" at the start, so "Разведен" in the box and in the base proves that a
    // new value was chosen.
    dialogs_testing::answerValuePicker(script, QString(), QStringLiteral("Женат"), QStringLiteral("Разведен"));
    click("SpeedButton2");
    EXPECT_EQ(box("Edit_N"), QStringLiteral("Разведен"));
    EXPECT_EQ(stored(5, "Реквизит_Неопределенный", "Идентификатор"), QStringLiteral("Разведен"));

    find(6);
    testing_host::scriptHostChoices({"1", "1"});  // the owner Россия, then Москва
    // A single click uses both choices, because the element belongs to a subordinate catalog and
    // its owner is asked for first.
    click("SpeedButton2");
    EXPECT_EQ(box("Edit_N"), QStringLiteral("Москва"));
    EXPECT_EQ(stored(6, "Реквизит_Неопределенный", "Наименование"), QStringLiteral("Москва"));

    // A document value: the host's window on documents of the present kind.
    find(7);
    // The enumeration picker was recorded earlier in this test; clearing it lets the empty list at
    // the end speak for the document alone.
    script.clearShown();
    testing_host::scriptHostChoices({"2"});
    click("SpeedButton2");
    EXPECT_EQ(box("Edit_N"), QStringLiteral("ВыплатыФизЛицам № 2 от 29.02.2024"));
    // The number is trimmed before the comparison, so padding in the stored number does not
    // matter.
    EXPECT_EQ(stored(7, "Реквизит_Неопределенный", "НомерДок").trimmed(), QStringLiteral("2"));
    EXPECT_EQ(script.shown(), QList<Shown>{}) << "no prompt, message or picker of the program's own";
}

TEST_F(CatalogWindow, AnyCatalogAndAnyDocumentTakeAKindAndAChoice)
{
    openFreshBase(1);
    ScriptedInteraction script;
    // The answer repeats the present kind, so here only the element changes, to the second one
    // offered.
    script.inputOk(QStringLiteral("ФизЛица"));
    testing_host::scriptHostChoices({"2"});
    click("SpeedButton3");
    EXPECT_EQ(box("Edit_NR"), QStringLiteral("Петрова Мария Сергеевна"));
    EXPECT_EQ(common::ui::formControl<QLabel>(elementPicker, "Label_ElemRef")->text(), QStringLiteral("1"))
        << "the picker is handed the present value's code";

    // This time the kind changes too, from "ИзменениеСостоянияФизЛиц" to "ВыплатыФизЛицам", and
    // the spaces around the typed name must not matter.
    script.inputOk(QStringLiteral(" ВыплатыФизЛицам "));
    testing_host::scriptHostChoices({"4"});
    click("SpeedButton4");
    EXPECT_EQ(box("Edit_ND"), QStringLiteral("ВыплатыФизЛицам № 4 от 31.03.2024"));
    EXPECT_EQ(script.shown(), (QList<Shown>{
        input("Реквизит_СправочникНеопределенный", "Новый Вид", "ФизЛица"),
        input("Реквизит_ДокументНеопределенный", "Новый Вид", "ИзменениеСостоянияФизЛиц"),
    }));
    EXPECT_EQ(stored(1, "Реквизит_СправочникНеопределенный", "Наименование"), QStringLiteral("Петрова Мария Сергеевна"));
    // The kind is checked apart from the number, since a document of another kind could also have
    // number 4.
    EXPECT_EQ(stored(1, "Реквизит_ДокументНеопределенный", "Вид"), QStringLiteral("ВыплатыФизЛицам"));
    EXPECT_EQ(stored(1, "Реквизит_ДокументНеопределенный", "НомерДок").trimmed(), QStringLiteral("4"));
}

TEST_F(CatalogWindow, BeforeOpeningOnlyTheNameTheNoteAndTheSearchSpeak)
{
    ScriptedInteraction script;
    click("SpeedButton1");
    click("SpeedButton9");
    for (const char *button : kEditButtons)
        click(button);
    // Eight clicks give four messages: opening without a connection, then the search, the name and
    // the note without a catalog. The four open-type buttons stay silent.
    EXPECT_EQ(script.texts(Kind::Message), (QStringList{"Нет соединения с Ostrel", "Справочник не открыт",
                                                        "Справочник не открыт", "Справочник не открыт"}));
}

// After a failed search the catalog object still stands on the element shown
// before; no edit button may write to it while the boxes show "???". Only
// the name button speaks, as it does before the catalog is open.
TEST_F(CatalogWindow, AfterAFailedSearchNoButtonWritesToTheLastElementFound)
{
    openFreshBase(1);
    ScriptedInteraction script;
    find(4);
    // Drops the message of the failed search itself, so that only what the six edit buttons cause
    // is compared.
    script.clearShown();
    for (const char *button : kEditButtons)
        click(button);
    EXPECT_EQ(script.shown(), (QList<Shown>{{.kind = Kind::Message, .text = "Справочник не открыт"}}))
        << "no prompt, no picker, one message";
    // Both values are those code 1 had at the start, read from the base and not from the boxes,
    // which show the placeholder by now.
    EXPECT_EQ(stored(1, "Реквизит_Неопределенный"), QStringLiteral("125,75"));
    EXPECT_EQ(stored(1, "Примечание"), QStringLiteral("Первый элемент: число"));
}

TEST(CatalogEditorProgram, CreatesTheMainWindowThenTheThreeDialogs)
{
    // This test does not use the fixture, so it has to prepare the host itself before any window
    // is created.
    testing_host::prepareHost();
    ScriptedInteraction script;
    common::ui::ProgramWindows windows;
    catalog_editor::CreateProgramWindows(windows);
    QWidget *form = windows.mainWindow();
    ASSERT_NE(form, nullptr);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(common::ui::windowNames(windows), (QStringList{"Form1", "Dlg_Select_ValueOfEnum", "Dlg_Select_ElemFromRef", "Dlg_Edit_AttrString0"}));

    // Both pickers answer the main window's buttons: code 5 holds an
    // enumeration value, code 6 an element of a subordinate catalog.
    common::ui::formControl<QLineEdit>(*form, "Edit2")->setText(testing_host::freshBase());
    common::ui::clickControl(*form, "Button1");
    common::ui::clickControl(*form, "SpeedButton1");
    auto *code = common::ui::formControl<QSpinBox>(*form, "SE_Code");
    code->setValue(5);
    // The step closes the picker without a choice; that it opened at all shows the main window was
    // given its enumeration picker.
    script.dialog("Dlg_Select_ValueOfEnum", [](QDialog &dialog) { dialog.reject(); });
    common::ui::clickControl(*form, "SpeedButton2");
    code->setValue(6);
    testing_host::scriptHostChoices({"1", ""});
    common::ui::clickControl(*form, "SpeedButton2");
    // The emptied list shows that the host was asked both times for the element of code 6.
    EXPECT_EQ(testing_host::remainingHostChoices(), QStringList());
    // One record in all, the enumeration picker: code 6 was handled in the host's windows without
    // a prompt or message from the program.
    EXPECT_EQ(script.shown().size(), 1);
}
