// The history dialog against the example base: the lines of every value
// kind, the popup commands with their prompts and messages, and the early
// exits that open nothing.
#include "editor_fixture.h"

#include "periodic_editor/attribute_type.h"

#include "dialogs/today_text.h"

#include "common/ui/scripted_interaction.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QScreen>

using common::ui::ScriptedInteraction;
using common::ui::Shown;
using Kind = common::ui::Shown::Kind;
using periodic_editor_testing::listLines;

namespace {

// Drives the history dialog with scripted answers and checks the lines it lists, the prompts it
// shows and the values it stores. Tests that open the dialog do so through run, which executes
// their steps while ShowHistory is active and returns the lines read just before OK. Answers are
// queued in the order the prompts will come, ahead of the command that asks for them. SetUp takes
// a fresh base for each test, so edits don't reach other tests, but they do last from one run to
// the next within a test. The last test calls the attribute type functions directly.
const QString kDocumentOne = QStringLiteral(" <- ИзменениеСостоянияФизЛиц  N 1 [10.01.2020] Прием сотрудников");

class HistoryDialog : public periodic_editor_testing::EditorTest {
protected:
    void SetUp() override
    {
        // The base SetUp fills commandLine, so the connection can only be made after it. The
        // dialog gets this connection and not the form's, which these tests never open.
        EditorTest::SetUp();
        connection = common::ConnectHost(common::kHostServerName, commandLine);
        ASSERT_FALSE(common::IsEmptyValue(connection));
    }

    // Opens the history of the attribute of element `code`, runs `steps`
    // with the dialog shown, and closes it with OK; the lines it showed last.
    QStringList run(const QString &attribute, const QString &code, const std::function<void(QDialog &)> &steps = {})
    {
        QStringList lines;
        // The handler must be in place before ShowHistory is called, since it is what closes the
        // dialog. It captures locals by reference, which holds because it runs before run returns.
        script.dialog("Dlg_AttrPeriod_History", [&](QDialog &dialog) {
            if (steps)
                steps(dialog);
            // Read after the steps and before OK, so the lines include what the commands changed.
            lines = listLines(*common::ui::formControl<QListWidget>(dialog, "ListBox1"));
            common::ui::clickControl(dialog, "OKBtn");
        });
        // The catalog name is padded with blanks on purpose: ShowHistory must find the catalog all
        // the same.
        EXPECT_TRUE(history.ShowHistory(connection, " СправПериодРекв ", attribute, code));
        return lines;
    }
    static void select(QDialog &dialog, int row)
    {
        common::ui::formControl<QListWidget>(dialog, "ListBox1")->setCurrentRow(row);
    }
    // The input boxes shown, in order.
    QList<Shown> inputs() const
    {
        QList<Shown> boxes;
        for (const Shown &shown : script.shown())
            if (shown.kind == Kind::Input)
                boxes.append(shown);
        return boxes;
    }
    // Triggers the action itself, without opening the popup menu. The command's prompts come up
    // during this call, so their answers must already be queued.
    static void command(QDialog &dialog, const char *action) { dialog.findChild<QAction *>(action)->trigger(); }

    ScriptedInteraction script;
    common::HostConnection connection;
};

} // namespace

TEST_F(HistoryDialog, IsTheFormOfItsWindow)
{
    EXPECT_EQ(history.objectName(), QStringLiteral("Dlg_AttrPeriod_History"));
    EXPECT_EQ(history.windowTitle(), QStringLiteral("История периодического реквизита"));
    EXPECT_EQ(common::ui::formControl<QLabel>(history, "Label2")->text(), QStringLiteral("Иденификатор реквизита : "));
    const std::pair<const char *, QString> actions[] = {
        {"N1", "Новое значение"}, {"N2", "Редактировать значение"}, {"N3", "Удалить значение"}};
    for (const auto &[name, text] : actions)
        EXPECT_EQ(history.findChild<QAction *>(name)->text(), text) << name;
    EXPECT_TRUE(history.findChild<QAction *>("N4")->isSeparator());
}

TEST_F(HistoryDialog, ListsEachValueKindInDateOrder)
{
    EXPECT_EQ(run("Тип_Строка", "1"), QStringList({"10.01.2020 | Значение из документа" + kDocumentOne,
                                                   "01.01.2023 | Первое значение", "01.06.2024 | Значение | с чертой",
                                                   "01.01.2099 | Будущее значение"}));
    EXPECT_EQ(run("Тип_Переч_СемейноеПоложение", "1"),
              QStringList({"01.01.2023 | Холост", "01.06.2024 | <Перечисление.???" ">", "01.09.2025 | Женат"}));
    EXPECT_EQ(run("Тип_Справ_ФизЛица", "1"),
              QStringList({"10.01.2020 | Сидоров Пётр Алексеевич" + kDocumentOne, "01.01.2023 | Иванов Иван Иванович",
                           "01.09.2025 | Петрова Мария Сергеевна"}));
    // The same document can appear twice in a line: first as the value, then after "<-" as the
    // document that set it.
    EXPECT_EQ(run("Тип_Док_ИзмСостФизЛица", "1"),
              QStringList({"10.01.2020 | ИзменениеСостоянияФизЛиц  N 1 [10.01.2020] Прием сотрудников" + kDocumentOne,
                           "01.01.2023 | ИзменениеСостоянияФизЛиц  N 1 [10.01.2020] Прием сотрудников",
                           "01.09.2025 | ИзменениеСостоянияФизЛиц  N 2 [01.03.2023] Переводы и повышения"}));
    EXPECT_EQ(run("Тип_Справочник", "1"),
              QStringList({"01.01.2023 | Москва", "01.06.2024 | <Справочник.???" ">", "01.09.2025 | Морозов Дмитрий Олегович"}));
    EXPECT_EQ(run("Тип_Документ", "1"),
              QStringList({"01.01.2023 | ВыплатыФизЛицам  N 1 [31.01.2024] Заработная плата за январь",
                           "01.06.2024 | <Документ.???" ">",
                           "01.09.2025 | ИзменениеСостоянияФизЛиц  N 2 [01.03.2023] Переводы и повышения"}));
    // Open type: the global module's short text on each date.
    EXPECT_EQ(run("Тип_Неопределенный", "1"),
              QStringList({"01.01.2023 | 12,5", "01.06.2024 | Текстовое значение", "01.09.2025 | 15.08.2025"}));
    // An attribute without values still opens the dialog, with an empty list, and run expects
    // ShowHistory to return true.
    EXPECT_EQ(run("Тип_Число", "4"), QStringList());
    EXPECT_TRUE(script.texts(Kind::Message).isEmpty());
}

TEST_F(HistoryDialog, WidensToShowTheLongestLineWhole)
{
    run("Тип_Док_ИзмСостФизЛица", "1", [&](QDialog &dialog) {
        auto *list = common::ui::formControl<QListWidget>(dialog, "ListBox1");
        // The widest the dialog may grow is three quarters of the usable screen width: 1440 on a
        // screen with 1920 usable pixels.
        const int limit = dialog.screen()->availableGeometry().width() * 3 / 4;
        EXPECT_GT(dialog.width(), 560);
        // Below the limit the list must hold its widest line without scrolling. At the limit a
        // line may be cut off, so only the dialog's width is checked, and a wider dialog fails.
        if (dialog.width() < limit)
            EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
        else
            EXPECT_EQ(dialog.width(), limit);
    });
}

TEST_F(HistoryDialog, NoHistoryOpensForWhatCannotBeFound)
{
    // The connection is good in all three calls, so the blank attribute, the blank code or the
    // unknown code 3 is what stops them. No dialog handler is queued, as neither a window nor a
    // message may appear.
    EXPECT_FALSE(history.ShowHistory(connection, "СправПериодРекв", "  ", "1"));
    EXPECT_FALSE(history.ShowHistory(connection, "СправПериодРекв", "Тип_Строка", " "));
    EXPECT_FALSE(history.ShowHistory(connection, "СправПериодРекв", "Тип_Строка", "3"));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(HistoryDialog, AddsAValueForADate)
{
    const QStringList lines = run("Тип_Строка", "4", [&](QDialog &dialog) {
        // The first answer is the date and the second the value. Both carry blanks that must be
        // gone from the stored line, "15.03.2024 | Весна".
        script.inputOk(" 15.03.2024 ").inputOk("  Весна ");
        command(dialog, "N1");
        // Cancel at the date and at the value adds nothing.
        script.inputCancel();
        // A single Cancel is enough here, because the value is not asked for once the date is
        // refused.
        command(dialog, "N1");
        script.inputOk("16.03.2024").inputCancel();
        command(dialog, "N1");
    });
    EXPECT_EQ(lines, QStringList{"15.03.2024 | Весна"});
    // The three commands open five boxes, two, one and two; only the pair of the completed
    // addition is compared.
    EXPECT_EQ(inputs().mid(0, 2),
              QList<Shown>({{.kind = Kind::Input, .title = "Периодический реквизит", .text = "Введите дату нового значения",
                             .startText = dialogs::TodayText()},
                            {.kind = Kind::Input, .title = "Периодический реквизит", .text = "Введите новое значение",
                             .startText = ""}}));
}

TEST_F(HistoryDialog, EditStartsFromTheValueWithoutTheDocumentThatSetIt)
{
    const QStringList lines = run("Тип_Строка", "1", [&](QDialog &dialog) {
        script.inputOk("Исправлено");
        select(dialog, 0);
        command(dialog, "N2");
        // A value holding "|" is cut at it.
        script.inputCancel();
        select(dialog, 2);
        command(dialog, "N2");
    });
    EXPECT_EQ(script.texts(Kind::Input).size(), 2);
    EXPECT_EQ(inputs()[0].startText, QStringLiteral("Значение из документа"));
    EXPECT_EQ(inputs()[1].startText, QStringLiteral("Значение"));
    // The edited line no longer names the document that had set the old value.
    EXPECT_EQ(lines[0], QStringLiteral("10.01.2020 | Исправлено"));
    // Cancel keeps the stored value whole, although the box offered only the part before the "|".
    EXPECT_EQ(lines[2], QStringLiteral("01.06.2024 | Значение | с чертой"));
}

TEST_F(HistoryDialog, DeleteAsksWithTheLinesValueText)
{
    const QStringList lines = run("Тип_Строка", "1", [&](QDialog &dialog) {
        script.confirmCancel();
        select(dialog, 0);
        command(dialog, "N3");
        script.confirmOk();
        select(dialog, 0);
        command(dialog, "N3");
    });
    // The question quotes everything after the date, the document included, unlike the edit box,
    // which leaves the document out. The same text twice shows that the first Cancel deleted
    // nothing.
    EXPECT_EQ(script.texts(Kind::Confirmation),
              QStringList(2, "Вы желаете удалить значение <Значение из документа" + kDocumentOne + ">"));
    EXPECT_EQ(lines, QStringList({"01.01.2023 | Первое значение", "01.06.2024 | Значение | с чертой",
                                  "01.01.2099 | Будущее значение"}));
}

TEST_F(HistoryDialog, ALineWhoseValueIsGoneIsReported)
{
    run("Тип_Строка", "1", [&](QDialog &dialog) {
        // Another user deletes the value of 01.01.2023 meanwhile.
        const common::HostValue other = common::CallMember(connection, "CreateObject", "Периодический");
        const common::HostValue catalog = common::CallMember(connection, "CreateObject", "Справочник.СправПериодРекв");
        common::CallMember(catalog, "НайтиПоКоду", 1, 0);
        // Not const, because the host call below takes the element by reference.
        common::HostValue element = common::CallMember(catalog, "ТекущийЭлемент");
        common::CallMember(other, "ИспользоватьОбъект", "Тип_Строка", common::ByRef(element));
        // Удалить takes no date: it acts on the value this search has just found, so the order of
        // the two calls matters.
        common::CallMember(other, "НайтиЗначение", "01.01.2023", 0);
        common::CallMember(other, "Удалить");

        // The open dialog still lists the deleted value as its second line, so the row can be
        // selected although the base no longer has it.
        select(dialog, 1);
        command(dialog, "N2");
        // Deleting gets an OK queued for its question, while the edit above had no answer queued:
        // it reports the missing value without asking for a new one.
        script.confirmOk();
        command(dialog, "N3");
    });
    EXPECT_EQ(script.texts(Kind::Message), QStringList(2, "Значение за дату <01.01.2023>  не обнаружено"));
}

TEST_F(HistoryDialog, NothingIsSelectedOrListedSoNothingHappens)
{
    run("Тип_Число", "4", [&](QDialog &dialog) {
        command(dialog, "N2");
        command(dialog, "N3");
    });
    // The first entry is the history dialog itself, so nothing after it means that no prompt,
    // question or message came up.
    EXPECT_TRUE(script.shown().mid(1).isEmpty());
}

TEST_F(HistoryDialog, ReferenceValuesAreChosenByTheirKind)
{
    // An enumeration value without a kind: the kind typed is the one offered.
    QStringList lines = run("Тип_Переч_СемейноеПоложение", "1", [&](QDialog &dialog) {
        script.inputOk("СемейноеПоложение");
        script.dialog("Dlg_Select_ValueOfEnum", [](QDialog &picker) {
            auto *list = common::ui::formControl<QListWidget>(picker, "ListBox1");
            EXPECT_EQ(list->count(), 4);
            // Row 3 is the last of the four values, the one expected in the list afterwards. The
            // picker must be closed here for the edit command to go on.
            list->setCurrentRow(3);
            common::ui::clickControl(picker, "OKBtn");
        });
        select(dialog, 1);
        command(dialog, "N2");
    });
    EXPECT_EQ(lines[1], QStringLiteral("01.06.2024 | ВдовецВдова"));
    // The edit asks for no date, since the line keeps its own, and the picker does not count as an
    // input box.
    EXPECT_EQ(script.texts(Kind::Input), QStringList{"Введите Вид"});

    // A catalog attribute of any kind asks for the kind every time.
    script.clearShown();
    lines = run("Тип_Справочник", "4", [&](QDialog &dialog) {
        script.inputOk("01.01.2024").inputOk("ФизЛица");
        // The element is picked in the host's own selection window, which takes its answer from
        // this list and not from the script.
        testing_host::scriptHostChoices({"10"});
        command(dialog, "N1");
    });
    EXPECT_EQ(lines, QStringList{"01.01.2024 | Новиков Сергей Андреевич"});
    // Entry 0 is the date box, so the kind is asked for second. The index holds only because
    // clearShown dropped the box of the first run.
    EXPECT_EQ(inputs()[1], (Shown{.kind = Kind::Input, .title = "Справочник", .text = "Введите Вид", .startText = ""}));

    // A document attribute of a declared kind asks for none.
    script.clearShown();
    lines = run("Тип_Док_ИзмСостФизЛица", "4", [&](QDialog &dialog) {
        script.inputOk("02.01.2024");
        // TearDown fails the test if this choice is left unused, so the host's window must really
        // have been asked.
        testing_host::scriptHostChoices({"3"});
        command(dialog, "N1");
    });
    EXPECT_EQ(lines, QStringList{"02.01.2024 | ИзменениеСостоянияФизЛиц  N 3 [15.05.2024] Не проведён"});
    EXPECT_EQ(script.texts(Kind::Input), QStringList{"Введите дату нового значения"});
}

TEST_F(HistoryDialog, AnOpenTypeIsListedButNotYetEdited)
{
    run("Тип_Неопределенный", "5", [&](QDialog &dialog) {
        script.inputOk("01.01.2025");
        command(dialog, "N1");
        select(dialog, 0);
        command(dialog, "N2");
    });
    EXPECT_EQ(script.texts(Kind::Message), QStringList(2, "Еще не готово - доработать ..."));
}

TEST_F(HistoryDialog, TheDeclaredTypeGivesTheCode)
{
    struct Case {
        const char *kind, *attribute, *typeName;
        int code;
    };
    // A name in another letter case is still found. Code 0 stands both for the open type and for
    // an attribute or catalog that does not exist, so only the type name tells these apart.
    const Case cases[] = {
        {"СправПериодРекв", "Тип_Число", "Число", 1},
        {"СправПериодРекв", "тип_справ_физлица", "Справочник", 11},
        {"СправПериодРекв", "Тип_Неопределенный", "Неопределенный", 0},
        {"СправПериодРекв", "Тип_Нет", "НеизвестныйОбъект", 0},
        {"НетТакого", "Тип_Число", "НеизвестныйОбъект", 0},
        {"СправПериодРекв", "  ", "НеизвестныйОбъект", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(periodic_editor::AttributeTypeName(connection, c.kind, c.attribute), QString::fromUtf8(c.typeName))
            << c.attribute;
        EXPECT_EQ(periodic_editor::AttributeTypeCode(connection, c.kind, c.attribute), c.code) << c.attribute;
    }
    // The name and the code are not among the nine periodic attributes, yet they count as
    // existing, again in any letter case tried here.
    EXPECT_TRUE(periodic_editor::AttributeExists(connection, "СправПериодРекв", "наименование"));
    EXPECT_TRUE(periodic_editor::AttributeExists(connection, "СправПериодРекв", "Код"));
    // A connection that was never made gives a plain false, even for an attribute found a line
    // earlier.
    EXPECT_FALSE(periodic_editor::AttributeExists(common::HostConnection(), "СправПериодРекв", "Код"));
}
