// periodic_editor's main window against the example base: connecting,
// opening the catalog, finding elements by code, each of the nine rows
// edited and read back, the history button, and the failure messages.
#include "editor_fixture.h"

#include "dialogs/open_type_queries.h"
#include "dialogs/tests/picker_answers.h"
#include "dialogs/today_text.h"

#include "common/ui/scripted_interaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>

using common::CallMember;
using common::ui::ScriptedInteraction;
using common::ui::Shown;
using Kind = common::ui::Shown::Kind;

namespace {

// Drives the editor window through its controls and scripted answers, then checks both the boxes
// and what the base holds. A typical test opens the catalog, queues the answers, clicks a row's
// button and compares the box; stored() then reads the attribute of element 1 over a connection of
// its own, so a value that reached only the window's catalog object does not pass. Answers have to
// be queued before the click that uses them, because the prompt runs inside that click. The texts
// expected of an unedited element come from kElementOne, in the order in which boxes() reads the
// controls.
class EditorWindow : public periodic_editor_testing::EditorTest {
protected:
    QColor colour(const char *name) { return child(name)->palette().color(QPalette::Base); }
    // The order counts: the name comes first and the nine value rows follow, so mid(1) on the
    // result leaves out just the name.
    QStringList boxes()
    {
        QStringList texts;
        for (const char *name : {"Edit_Name", "Edit_STR", "Edit_NUM", "Edit_DATE", "Edit_Enum_SemPol",
                                 "Edit_Ref_FizLica", "Edit_Doc_SostFizLica", "Edit_Neopr", "Edit_Ref", "Edit_Doc"})
            texts.append(box(name));
        return texts;
    }
    // The value as another connection reads it from the base today.
    QString stored(const QString &attribute, const char *member = nullptr)
    {
        const common::HostConnection other = common::ConnectHost(common::kHostServerName, commandLine);
        const common::HostValue catalog = CallMember(other, "CreateObject", "Справочник.СправПериодРекв");
        CallMember(catalog, "НайтиПоКоду", 1, 0);
        common::HostValue value = CallMember(catalog, "ПолучитьАтрибут", attribute);
        if (member)
            value = CallMember(value, QString::fromUtf8(member));
        return common::ValueText(value).trimmed();
    }
};

// Compared with boxes() position by position, so both lists must keep one order: "2500" stands
// third here, as Edit_NUM does there.
const QStringList kElementOne = {
    "Элемент с полной историей", "Значение | с чертой", "2500", "20.09.2025", "Женат", "Петрова Мария Сергеевна",
    "Nдок=2  Дата=01.03.2023", "15.08.2025", "Морозов Дмитрий Олегович", "ИзменениеСостоянияФизЛиц № 2 от 01.03.2023",
};

} // namespace

TEST_F(EditorWindow, StartsWithTheDefaultsOfItsForm)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Редактирование элементов справочника"));
    const std::pair<const char *, QString> buttons[] = {
        {"Button1", "Соединить с Ostrel"}, {"SpeedButton1", "Открыть справочник"}, {"SpeedButton9", "Найти по коду"},
        {"SpeedButton7", "Наименование"}, {"SpeedButton2", "Тип_Строка"}, {"SpeedButton3", "Тип_Число"},
        {"SpeedButton4", "Тип_Дата"}, {"SpeedButton5", "Тип_Переч_СемейноеПоложение"},
        {"SpeedButton6", "Тип_Справ_ФизЛица"}, {"SpeedButton8", "Тип_Док_ИзмСостФизЛица"},
        {"SpeedButton10", "Тип_Неопределенный"}, {"SpeedButton11", "Тип_Справочник"}, {"SpeedButton12", "Тип_Документ"},
        {"SpeedButton13", "Тип"}, {"SpeedButton14", "История"}, {"SpeedButton22", "История"},
    };
    for (const auto &[name, text] : buttons)
        EXPECT_EQ(child<QAbstractButton>(name)->text(), text) << name;
    EXPECT_EQ(child("SpeedButton13")->toolTip(), QStringLiteral("НазначитьТип"));
    EXPECT_EQ(box("Edit1"), QStringLiteral("Marlo.Application"));
    EXPECT_EQ(box("Edit2"), QStringLiteral("/DE:\\Ostrel_example.DB"));
    EXPECT_EQ(box("Edit_RefName"), QStringLiteral("СправПериодРекв"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("Строка инициализации = "));
    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("Использование объекта \"Периодический\""));
    EXPECT_EQ(child<QGroupBox>("GroupBox_Attr")->title(), QStringLiteral("Периодические реквизиты : "));
    EXPECT_EQ(child<QSpinBox>("SE_Code")->value(), 1);
    // White stands for not connected and not opened; the tests that open the catalog expect yellow
    // in the same two boxes.
    EXPECT_EQ(colour("Edit1"), QColor(Qt::white));
    EXPECT_EQ(colour("Edit_RefName"), QColor(Qt::white));
}

TEST_F(EditorWindow, OpeningTheCatalogShowsCodeOneAsItHoldsToday)
{
    ScriptedInteraction script;
    openCatalog();
    EXPECT_EQ(colour("Edit1"), QColor(Qt::yellow));
    EXPECT_EQ(colour("Edit_RefName"), QColor(Qt::yellow));
    // The value of 2099 does not hold yet.
    EXPECT_EQ(boxes(), kElementOne);
    // A successful opening is silent: a message or a prompt would have been recorded in this list.
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(EditorWindow, SearchesByEveryChangeOfTheCode)
{
    ScriptedInteraction script;
    openCatalog();
    // Setting the value is enough to start the search; SpeedButton9 is not clicked in this test.
    child<QSpinBox>("SE_Code")->setValue(10);
    // Code 10 is a group, for which the attribute rows are hidden. isVisibleTo asks whether the
    // box would show if the form did, so the check does not depend on the form being on screen.
    EXPECT_FALSE(child("GroupBox_Attr")->isVisibleTo(&form));
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Группа элементов"));

    // Going from the group to an element has to bring the hidden rows back.
    child<QSpinBox>("SE_Code")->setValue(4);
    EXPECT_TRUE(child("GroupBox_Attr")->isVisibleTo(&form));
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Элемент без значений"));
    EXPECT_EQ(box("Edit_STR"), QString());

    // Code 3 has no element and "-" is not a number, yet both are searched for and reported with
    // the text as typed, one message each.
    typeCode("3");
    typeCode("-");
    EXPECT_EQ(script.texts(Kind::Message), QStringList({"Элемент справочника с кодом=3 не найден !",
                                                        "Элемент справочника с кодом=- не найден !"}));
    EXPECT_EQ(boxes(), QStringList(10, "???"));
}

TEST_F(EditorWindow, RefusalsHaveTheirMessages)
{
    ScriptedInteraction script;
    // Nothing is connected yet, so opening reports the missing connection, while the search, a
    // value row and the name report the missing catalog. With the failed connection at the end,
    // seven clicks give five messages, as two of the buttons stay silent.
    click("SpeedButton1");
    click("SpeedButton9");
    click("SpeedButton2");
    click("SpeedButton7");
    click("SpeedButton14");   // silent
    click("SpeedButton10");   // silent
    child<QLineEdit>("Edit2")->setText(QStringLiteral("/DE:\\Нет_такой_базы"));
    click("Button1");
    EXPECT_EQ(script.texts(Kind::Message), QStringList({"Нет соединения с Ostrel", "Справочник не открыт",
                                                        "Справочник не открыт", "Справочник не открыт",
                                                        "Нет соединения с Ostrel"}));
    EXPECT_EQ(colour("Edit1"), QColor(Qt::white));
}

TEST_F(EditorWindow, ACatalogTheHostDoesNotOpenStaysClosed)
{
    ScriptedInteraction script;
    // The first opening has to succeed, so that the failed one after it has a catalog to let go
    // of: Catalog() must end up empty and the box white again, not left at the earlier state.
    openCatalog();
    child<QLineEdit>("Edit_RefName")->setText(QStringLiteral("НетТакого"));
    click("SpeedButton1");
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Неудачное открытие справочника"});
    EXPECT_TRUE(common::IsEmptyValue(form.Catalog()));
    EXPECT_EQ(colour("Edit_RefName"), QColor(Qt::white));
}

TEST_F(EditorWindow, AfterAFailedSearchNothingIsWrittenToTheElementShownBefore)
{
    ScriptedInteraction script;
    openCatalog();
    typeCode("3");
    // Drops the "not found" message of the search, so that the empty list checked below speaks for
    // the clicks alone.
    script.clearShown();
    // No answers are scripted: any prompt would fail the test.
    for (const char *button : {"SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6",
                               "SpeedButton8", "SpeedButton10", "SpeedButton11", "SpeedButton12", "SpeedButton13",
                               "SpeedButton14", "SpeedButton18", "SpeedButton22"})
        click(button);
    EXPECT_TRUE(script.shown().isEmpty());
    // The name button does report here, with the same text as when no catalog is open, while the
    // value rows stay silent once the catalog is open but no element is found.
    click("SpeedButton7");
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Справочник не открыт"});
    // Element 1 was on screen before the failed search, so it is the one a stray write would have
    // changed.
    EXPECT_EQ(stored("Тип_Строка"), QStringLiteral("Значение | с чертой"));
}

TEST_F(EditorWindow, TheSimpleRowsTakeTheTypedTextOnToday)
{
    ScriptedInteraction script;
    openCatalog();
    const QString prompt = QStringLiteral("Новое значение на дату=") + dialogs::TodayText();
    // Answers are used up in the order queued, so they must follow the order of the three clicks.
    // The blanks around the first one have to be gone both in the box and in the base.
    script.inputOk(" Новая строка ").inputOk("12,25").inputOk("05.05.2026");
    click("SpeedButton2");
    click("SpeedButton3");
    click("SpeedButton4");
    // The whole list is compared, so an extra message between the prompts would fail as well. Each
    // prompt starts from the text its box showed before the edit.
    EXPECT_EQ(script.shown(), QList<Shown>({
                                  {.kind = Kind::Input, .title = "Тип_Строка", .text = prompt, .startText = "Значение | с чертой"},
                                  {.kind = Kind::Input, .title = "Тип_Число", .text = prompt, .startText = "2500"},
                                  {.kind = Kind::Input, .title = "Тип_Дата", .text = prompt, .startText = "20.09.2025"},
                              }));
    EXPECT_EQ(box("Edit_STR"), QStringLiteral("Новая строка"));
    EXPECT_EQ(box("Edit_NUM"), QStringLiteral("12,25"));
    EXPECT_EQ(box("Edit_DATE"), QStringLiteral("05.05.2026"));
    EXPECT_EQ(stored("Тип_Строка"), QStringLiteral("Новая строка"));
    EXPECT_EQ(stored("Тип_Дата"), QStringLiteral("05.05.2026"));

    // Cancel writes nothing.
    script.inputCancel();
    click("SpeedButton2");
    EXPECT_EQ(stored("Тип_Строка"), QStringLiteral("Новая строка"));
}

TEST_F(EditorWindow, TheFixedReferenceRowsAreChosenInThePickersAndTheHostsWindows)
{
    ScriptedInteraction script;
    openCatalog();
    // "Женат" is what element 1 holds today, and "Разведен" is the value the box must show
    // afterwards.
    dialogs_testing::answerValuePicker(script, QString(), QStringLiteral("Женат"), QStringLiteral("Разведен"));
    click("SpeedButton5");
    EXPECT_EQ(box("Edit_Enum_SemPol"), QStringLiteral("Разведен"));

    // One choice for each of the next two clicks: "3" ends as the person Сидоров, "1" as the
    // document with Nдок=1.
    testing_host::scriptHostChoices({"3", "1"});
    click("SpeedButton6");
    EXPECT_EQ(box("Edit_Ref_FizLica"), QStringLiteral("Сидоров Пётр Алексеевич"));
    click("SpeedButton8");
    EXPECT_EQ(box("Edit_Doc_SostFizLica"), QStringLiteral("Nдок=1  Дата=10.01.2020"));
    // The value is an enumeration member, not a text, so it is compared through its identifier.
    EXPECT_EQ(stored("Тип_Переч_СемейноеПоложение", "Идентификатор"), QStringLiteral("Разведен"));

    // Cancelled choices write nothing.
    testing_host::scriptHostChoices({"", ""});
    click("SpeedButton6");
    click("SpeedButton8");
    // The texts expected are those of the two edits above, no longer those of kElementOne.
    EXPECT_EQ(box("Edit_Ref_FizLica"), QStringLiteral("Сидоров Пётр Алексеевич"));
    EXPECT_EQ(box("Edit_Doc_SostFizLica"), QStringLiteral("Nдок=1  Дата=10.01.2020"));
}

TEST_F(EditorWindow, TheOpenTypeRowsRunTheSharedOperationsDated)
{
    ScriptedInteraction script;
    openCatalog();
    // Any type, holding a date today.
    script.inputOk("01.02.2026");
    click("SpeedButton10");
    EXPECT_EQ(box("Edit_Neopr"), QStringLiteral("01.02.2026"));
    // A type assigned, then a value of it.
    script.inputOk("Строка").inputOk("30").inputOk("Текст");
    // Assigning the type uses two of the three queued answers, "Строка" and the length "30";
    // "Текст" is left for the value prompt of the next click.
    click("SpeedButton13");
    click("SpeedButton10");
    EXPECT_EQ(box("Edit_Neopr"), QStringLiteral("Текст"));
    // Any catalog: a kind, then its owner and element.
    script.inputOk("ГородаСтранМира");
    // The kind is typed into an input box, but the owner and the element are chosen in the host's
    // windows, so their answers go into a separate queue.
    testing_host::scriptHostChoices({"2", "5"});
    click("SpeedButton11");
    EXPECT_EQ(box("Edit_Ref"), QStringLiteral("Гомель"));
    // Any document: a kind, then a document of it.
    script.inputOk("ВыплатыФизЛицам");
    testing_host::scriptHostChoices({"4"});
    click("SpeedButton12");
    EXPECT_EQ(box("Edit_Doc"), QStringLiteral("ВыплатыФизЛицам № 4 от 31.03.2024"));

    // Six prompts in all: one for the date, three for the type, its length and its value, and one
    // kind each for the catalog and the document. Host choices are not input prompts and do not
    // appear here.
    EXPECT_EQ(script.texts(Kind::Input), QStringList({"Новое значение", "Новый тип", "Кол-во символов всего",
                                                      "Новое значение", "Новый Вид", "Новый Вид"}));
    // The values before today's stay.
    const common::HostConnection other = common::ConnectHost(common::kHostServerName, commandLine);
    // The edits above are dated today, so the value read for 01.06.2024 must still be the old one,
    // although the box now shows "Текст".
    EXPECT_EQ(dialogs::ShortValueText(other, "СправПериодРекв", "Тип_Неопределенный", "1", "01.06.2024"),
              QStringLiteral("Текстовое значение"));
}

TEST_F(EditorWindow, TheNameIsWrittenUndatedAndAloneOnScreen)
{
    ScriptedInteraction script;
    openCatalog();
    script.inputOk("  Новое имя ");
    click("SpeedButton7");
    // The prompt carries no date, unlike the "Новое значение на дату=" of the value rows.
    EXPECT_EQ(script.shown(), QList<Shown>({{.kind = Kind::Input, .title = "Наименование", .text = "Новое значение",
                                             .startText = "Элемент с полной историей"}}));
    EXPECT_EQ(box("Edit_Name"), QStringLiteral("Новое имя"));
    // Index 0 is the name just changed; the other nine boxes must still read as they did on
    // opening.
    EXPECT_EQ(boxes().mid(1), kElementOne.mid(1));
}

TEST_F(EditorWindow, TheHistoryButtonWritesAndShowsTheElementAfterOK)
{
    ScriptedInteraction script;
    openCatalog();
    // A value for today added in the history dialog: the window's catalog
    // object, which read the older value, must not write that back.
    script.dialog("Dlg_AttrPeriod_History", [&](QDialog &dialog) {
        EXPECT_EQ(common::ui::formControl<QLabel>(dialog, "Label_id_Attr_Period")->text(), QStringLiteral("Тип_Строка"));
        EXPECT_EQ(common::ui::formControl<QLabel>(dialog, "Label_id_Ref")->text(), QStringLiteral("СправПериодРекв"));
        // N1 asks for a date and then for a value, so both answers are queued before it is
        // triggered. This handler runs while the click on SpeedButton14 below is still waiting for
        // the dialog.
        script.inputOk(dialogs::TodayText()).inputOk("Из истории");
        dialog.findChild<QAction *>("N1")->trigger();
        common::ui::clickControl(dialog, "OKBtn");
    });
    click("SpeedButton14");
    EXPECT_EQ(box("Edit_STR"), QStringLiteral("Из истории"));
    EXPECT_EQ(stored("Тип_Строка"), QStringLiteral("Из истории"));

    // Cancel keeps the change in the base but shows the element unchanged.
    script.dialog("Dlg_AttrPeriod_History", [&](QDialog &dialog) {
        script.inputOk(dialogs::TodayText()).inputOk("777");
        dialog.findChild<QAction *>("N1")->trigger();
        common::ui::clickControl(dialog, "CancelBtn");
    });
    click("SpeedButton15");
    // N1 has already written to the base when CancelBtn is clicked, so the box and the base differ
    // here: "2500" stays on screen while "777" is stored.
    EXPECT_EQ(box("Edit_NUM"), QStringLiteral("2500"));
    EXPECT_EQ(stored("Тип_Число"), QStringLiteral("777"));
}
