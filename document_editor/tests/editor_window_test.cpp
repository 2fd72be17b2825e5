// document_editor's window against the substitute host, driven by control
// name: connecting and opening the kind, finding by number, showing lines
// and the red line number, the header and line edits read back through a
// second connection, new and deleted lines, posting and new documents with
// their confirmations, and the operations that need a document found.
#include "document_editor/main_form.h"
#include "document_editor/program_windows.h"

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
#include <QApplication>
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

// Sets the spin boxes and clicks the buttons of a real form, then checks what the window shows
// and, after edits, what a second connection finds stored. ScriptedInteraction supplies the
// answers to boxes and records what was shown, so an answer is queued before the click that needs
// it and the record is cleared between steps. Tests that only read use the shared example base;
// tests that write open a fresh copy. The expected texts rest on documents 1, 2 and 4, which have
// 3, 0 and 1 lines; number 3 is free.
const char *const kLineBoxes[] = {"Edit_FizLico", "Edit_SumPlus", "Edit_SumMinus",
                                  "Edit_SumTake", "Edit_VidVyplat", "Edit_SposVyplat"};
// Like the lists below, this follows the order of kLineBoxes, so the three sums are at positions 1
// to 3. lineTexts() is compared with these lists as a whole.
const QStringList kBlankLine = {"???", "???", "???", "???", "???", "???"};
const QStringList kFirstLineOfOne = {"Иванов Иван Иванович", "65000", "8450", "56550", "Зарплата", "НаКарту"};
const QStringList kSecondLineOfOne = {"Петрова Мария Сергеевна", "45000,5", "5850,07", "39150,43", "Аванс", "Наличными"};
const QStringList kThirdLineOfOne = {"Морозов Дмитрий Олегович", "52000", "6760", "45240", "Премия", "ПочтовымПереводом"};
// A line just added: no person, zero sums, no enumeration values.
const QStringList kNewLine = {"", "0", "0", "0", "", ""};

// A payment document read through a connection of its own, as another
// program would see it.
class StoredDocument {
public:
    // Finds the document with direct host calls instead of the editor's own read functions, so a
    // mistake in those cannot make the window and this check agree. For a missing number found()
    // is false, and the other reads should not be relied on.
    StoredDocument(const QString &commandLine, int number)
    {
        m_host = common::ConnectHost(common::kHostServerName, commandLine);
        m_document = CallMember(m_host, QStringLiteral("CreateObject"), QStringLiteral("Документ.ВыплатыФизЛицам"));
        m_found = common::CountValue(CallMember(m_document, QStringLiteral("НайтиПоНомеру"), number, "", "")) > 0;
    }
    bool found() const { return m_found; }
    int lines() const { return common::CountValue(CallMember(m_document, QStringLiteral("КоличествоСтрок"))); }
    bool posted() const
    {
        return common::CountValue(CallMember(CallMember(m_document, QStringLiteral("ТекущийДокумент")),
                                             QStringLiteral("Проведен"))) > 0;
    }
    // An attribute of the header (line 0) or of a line, as text, or the text
    // of a member of its value.
    QString text(int line, const QString &attribute, const QString &member = QString()) const
    {
        if (line > 0)
            CallMember(m_document, QStringLiteral("ПолучитьСтрокуПоНомеру"), line);
        HostValue value = CallMember(m_document, QStringLiteral("ПолучитьАтрибут"), attribute);
        if (!member.isEmpty())
            value = CallMember(value, member);
        return common::ValueText(value);
    }

private:
    HostValue m_host;
    HostValue m_document;
    bool m_found = false;
};

class EditorWindow : public testing_host::HostTest {
protected:
    // The pickers are handed over before any click can need them. The wait for an active window
    // matters to the tests that move the focus between boxes, since focus does not settle in an
    // inactive window.
    void SetUp() override
    {
        form.UsePickers(valuePicker, elementPicker);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <class T = QWidget>
    T *child(const char *name)
    {
        return common::ui::formControl<T>(form, name);
    }
    void click(const char *button) { common::ui::clickControl(form, button); }
    QString text(const char *box) { return child<QLineEdit>(box)->text(); }
    // Colours are read from the palette's Base role, so a change that coloured the boxes by a
    // style sheet instead would need another check here.
    QColor colour(const char *box) { return child(box)->palette().color(QPalette::Base); }
    QStringList lineTexts()
    {
        QStringList texts;
        for (const char *box : kLineBoxes)
            texts.append(text(box));
        return texts;
    }
    QStringList header() { return {text("Edit_DateDoc"), text("Edit_Gorod"), text("Edit_Comment"), text("Edit_CountLine")}; }
    // A blank box gives 0 here, because SpinEdit accepts a blank text and reads it as 0. A test
    // that must tell blank from 0 looks at the box's text instead.
    int lineNumber() { return child<QSpinBox>("SE_NumLine")->value(); }
    // Setting the number already shown signals nothing, so this shows a line only when n differs
    // from the number in the box.
    void showLine(int n) { child<QSpinBox>("SE_NumLine")->setValue(n); }
    // The same holds here: the box starts at 1, so a find through this helper needs another
    // number, or a click on SpeedButton9.
    void findNumber(int n) { child<QSpinBox>("SE_NumDoc")->setValue(n); }

    void connectTo(const QString &commandLine)
    {
        child<QLineEdit>("Edit2")->setText(commandLine);
        click("Button1");
    }
    // Connects and opens the kind, which finds document 1.
    void openBase(const QString &commandLine)
    {
        connectTo(commandLine);
        click("SpeedButton1");
        // A failed ASSERT leaves this helper only, not the test that called it. The test then runs
        // on and reports further failures that follow from this one.
        ASSERT_FALSE(common::IsEmptyValue(form.CurrentDoc()));
        script.clearShown();
    }
    // A fresh copy of the example base, opened; its command line.
    QString openFreshBase()
    {
        // The command line is returned so that a test can open the same copy again through
        // StoredDocument and see what was really written.
        const QString commandLine = testing_host::freshBase();
        openBase(commandLine);
        return commandLine;
    }
    // What the document object stands on now.
    QString objectNumber() { return common::ValueText(CallMember(form.DocObject(), QStringLiteral("НомерДок"))); }

    // Declared before the form, so it exists by the time the form is constructed and is destroyed
    // after it.
    ScriptedInteraction script;
    document_editor::TForm1 form;
    dialogs::TDlg_Select_ValueOfEnum valuePicker;
    dialogs::TDlg_Select_ElemFromRef elementPicker;
};

} // namespace

// Before any document is read, the header and line boxes hold their own control names as text. The
// test pins these start texts, the captions and the white boxes, all without a connection.
TEST_F(EditorWindow, StartsWithItsDesignTextsAndWhiteBoxes)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Редактирование документов"));
    const std::pair<const char *, QString> buttons[] = {
        {"Button1", "Соединить с Ostrel"}, {"SpeedButton1", "Открыть документ"},
        {"SpeedButton9", "Найти по номеру"}, {"SpeedButton11", "Провести документ"},
        {"SpeedButton14", "Новый документ"}, {"SpeedButton2", "Город"},
        {"SpeedButton3", "Комментарий"}, {"SpeedButton12", "Новая строка"},
        {"SpeedButton13", "Удалить строку"}, {"SpeedButton15", "Удалить все строки"},
        {"SpeedButton4", "ФизЛицо"}, {"SpeedButton5", "СуммаНачислено"},
        {"SpeedButton6", "СуммаУдержано"}, {"SpeedButton7", "СуммаВыплачено"},
        {"SpeedButton8", "ВидВыплат"}, {"SpeedButton10", "СпособВыплаты"},
    };
    for (const auto &[name, caption] : buttons)
        EXPECT_EQ(child<QAbstractButton>(name)->text(), caption) << name;
    const std::pair<const char *, QString> labels[] = {
        {"Label1", "Дата"}, {"Label2", "Строка инициализации = "}, {"Label3", "Строка N "}, {"Label4", "Всего = "}};
    for (const auto &[name, caption] : labels)
        EXPECT_EQ(child<QLabel>(name)->text(), caption) << name;
    EXPECT_EQ(child<QGroupBox>("GroupBox_Head")->title(), QStringLiteral("Шапка : "));
    EXPECT_EQ(child<QGroupBox>("GroupBox1")->title(), QStringLiteral("Табличная часть : "));

    const std::pair<const char *, QString> boxes[] = {
        {"Edit1", "Marlo.Application"}, {"Edit2", "/DE:\\Ostrel_example.DB"},
        {"Edit_DocName", "ВыплатыФизЛицам"}, {"Edit_DateDoc", "14.07.2006"},
        {"Edit_Gorod", "Edit_Gorod"}, {"Edit_Comment", "Edit_Comment"}, {"Edit_CountLine", "Edit_CountLine"},
        {"Edit_FizLico", "Edit_FizLico"}, {"Edit_SumPlus", "Edit_SumPlus"}, {"Edit_SumMinus", "Edit_SumMinus"},
        {"Edit_SumTake", "Edit_SumTake"}, {"Edit_VidVyplat", "Edit_VidVyplat"}, {"Edit_SposVyplat", "Edit_SposVyplat"},
    };
    for (const auto &[name, boxText] : boxes) {
        EXPECT_EQ(text(name), boxText) << name;
        // The command line and the box beside it in this list are the two that can be typed into.
        // Every other box listed is read-only and changes through a button or a find.
        const bool editable = QByteArray(name) == "Edit1" || QByteArray(name) == "Edit2";
        EXPECT_EQ(child<QLineEdit>(name)->isReadOnly(), !editable) << name;
        EXPECT_TRUE(common::ui::showsWholeText(child<QLineEdit>(name))) << name << " shows its whole text";
    }
    for (const char *name : {"Edit1", "Edit_DocName", "SE_NumLine"})
        EXPECT_EQ(colour(name), QColor(Qt::white)) << name;
    EXPECT_EQ(child<QSpinBox>("SE_NumDoc")->value(), 1);
    EXPECT_EQ(lineNumber(), 1);
    // Building and showing the window must not open a message, although the number boxes already
    // hold 1.
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

// Follows the two colour marks through their states: a failed connection leaves both boxes white,
// a connection turns Edit1 yellow, and opening the kind turns Edit_DocName yellow as well.
TEST_F(EditorWindow, ConnectingAndOpeningColourTheBoxesAndFindDocumentOne)
{
    connectTo(QStringLiteral("/DE:\\Нет_такой_базы"));
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Нет соединения с Ostrel"});
    EXPECT_EQ(colour("Edit1"), QColor(Qt::white));
    script.clearShown();
    // Without a connection, opening the kind gives the same message as the failed connection did,
    // instead of going on to the host.
    click("SpeedButton1");
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Нет соединения с Ostrel"});

    connectTo(testing_host::kExampleCommandLine);
    EXPECT_EQ(colour("Edit1"), QColor(Qt::yellow));
    EXPECT_EQ(colour("Edit_DocName"), QColor(Qt::white));
    script.clearShown();
    click("SpeedButton1");
    EXPECT_EQ(colour("Edit_DocName"), QColor(Qt::yellow));
    // No find was asked for separately: opening the kind looks up the number the box holds, which
    // is still 1, and shows that document's first line.
    EXPECT_EQ(header(), (QStringList{"31.01.2024", "Москва", "Заработная плата за январь", "3"}));
    EXPECT_EQ(lineNumber(), 1);
    EXPECT_EQ(lineTexts(), kFirstLineOfOne);
    EXPECT_EQ(script.shown(), QList<Shown>{});

    // Connecting again lets go of the kind, which must be opened again.
    connectTo(testing_host::kExampleCommandLine);
    EXPECT_TRUE(common::IsEmptyValue(form.DocObject()));
    EXPECT_TRUE(common::IsEmptyValue(form.CurrentDoc()));
    EXPECT_EQ(colour("Edit1"), QColor(Qt::yellow));
    EXPECT_EQ(colour("Edit_DocName"), QColor(Qt::white));
}

// Connects but does not open the kind, then clicks each operation. Finding has a message of its
// own; the header, line, posting and new-document buttons share the other.
TEST_F(EditorWindow, WithoutAnOpenKindEveryOperationSaysSo)
{
    connectTo(testing_host::kExampleCommandLine);
    const std::pair<const char *, QString> cases[] = {
        {"SpeedButton9", "Список документов не открыт"},
        {"SpeedButton2", "Документ не открыт"}, {"SpeedButton3", "Документ не открыт"},
        {"SpeedButton4", "Документ не открыт"}, {"SpeedButton5", "Документ не открыт"},
        {"SpeedButton6", "Документ не открыт"}, {"SpeedButton7", "Документ не открыт"},
        {"SpeedButton8", "Документ не открыт"}, {"SpeedButton10", "Документ не открыт"},
        {"SpeedButton12", "Документ не открыт"}, {"SpeedButton13", "Документ не открыт"},
        {"SpeedButton15", "Документ не открыт"}, {"SpeedButton11", "Документ не открыт"},
        {"SpeedButton14", "Документ не открыт"},
    };
    for (const auto &[button, message] : cases) {
        SCOPED_TRACE(button);
        script.clearShown();
        click(button);
        EXPECT_EQ(script.texts(Kind::Message), QStringList{message});
        // The size is checked over all kinds of boxes, so a confirmation or an input box opened
        // beside the message would fail here too.
        EXPECT_EQ(script.shown().size(), 1);
    }
    script.clearShown();
    // The box holds 1 at this point, so 2 is a change and starts a find by itself, with the same
    // message as the button.
    findNumber(2);
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Список документов не открыт"});
}

TEST_F(EditorWindow, FindShowsTheDocumentOfTheNumber)
{
    openBase(testing_host::kExampleCommandLine);

    findNumber(2);
    EXPECT_EQ(header(), (QStringList{"29.02.2024", "Минск", "Ведомость без строк", "0"}));
    // A document without lines puts the line number at 0, not 1, so that the number does not turn
    // red for a line that cannot exist.
    EXPECT_EQ(lineNumber(), 0);
    EXPECT_EQ(lineTexts(), kBlankLine);

    findNumber(4);
    EXPECT_EQ(header(), (QStringList{"31.03.2024", "Санкт-Петербург", "Премия за квартал", "1"}));
    // The line number was 0 from document 2. That this line appears shows that a find moves the
    // number back to 1 when there is a line to show.
    EXPECT_EQ(lineTexts(), (QStringList{"Сидоров Пётр Алексеевич", "10000", "1300", "8700", "Премия", "НаКарту"}));
    EXPECT_EQ(script.shown(), QList<Shown>{});

    // A number the kind lacks: nothing of the document before is left, the
    // date included.
    findNumber(3);
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Документ с номером=3 не найден !"});
    EXPECT_EQ(header(), (QStringList{"???", "???", "???", "0"}));
    EXPECT_EQ(lineNumber(), 0);
    EXPECT_EQ(lineTexts(), kBlankLine);
    EXPECT_TRUE(common::IsEmptyValue(form.CurrentDoc()));

    // The button finds the number the box holds.
    script.clearShown();
    // Blocking the signals lets 1 into the box without the find that a change starts, so the
    // header below can only come from the click on SpeedButton9.
    child<QSpinBox>("SE_NumDoc")->blockSignals(true);
    child<QSpinBox>("SE_NumDoc")->setValue(1);
    child<QSpinBox>("SE_NumDoc")->blockSignals(false);
    click("SpeedButton9");
    EXPECT_EQ(header(), (QStringList{"31.01.2024", "Москва", "Заработная плата за январь", "3"}));
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(EditorWindow, TypingANumberFindsAtEveryChange)
{
    openBase(testing_host::kExampleCommandLine);
    QSpinBox *number = child<QSpinBox>("SE_NumDoc");
    number->selectAll();
    // Emptying the box is a change too and starts a find. The message quotes the box's text and
    // not the 0 it counts as, so nothing stands after the equals sign.
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClicks(number, "14");
    // The blank text, then 1, which is found, then 14.
    EXPECT_EQ(script.texts(Kind::Message),
              (QStringList{"Документ с номером= не найден !", "Документ с номером=14 не найден !"}));
    EXPECT_EQ(header(), (QStringList{"???", "???", "???", "0"}));
}

// Covers the three answers a line number can get: a line of the document, a number above 0 without
// a line, which turns red, and nothing to show, which stays white.
TEST_F(EditorWindow, TheLineNumberShowsItsLineOrTurnsRed)
{
    openBase(testing_host::kExampleCommandLine);
    QSpinBox *line = child<QSpinBox>("SE_NumLine");
    showLine(3);
    EXPECT_EQ(lineTexts(), kThirdLineOfOne);
    showLine(2);
    EXPECT_EQ(lineTexts(), kSecondLineOfOne);
    EXPECT_EQ(colour("SE_NumLine"), QColor(Qt::white));

    // Document 1 has three lines, so 4 is the first number past the end. Going back to 1 must
    // clear the red as well as fill the boxes.
    showLine(4);
    EXPECT_EQ(colour("SE_NumLine"), QColor(Qt::red));
    EXPECT_EQ(lineTexts(), kBlankLine);
    showLine(1);
    EXPECT_EQ(colour("SE_NumLine"), QColor(Qt::white));
    EXPECT_EQ(lineTexts(), kFirstLineOfOne);

    // Nothing to show for numbers not above 0 and a blank text; not red.
    for (int n : {0, -2}) {
        showLine(n);
        EXPECT_EQ(lineTexts(), kBlankLine) << n;
        EXPECT_EQ(colour("SE_NumLine"), QColor(Qt::white)) << n;
    }
    showLine(2);
    // The box needs the focus now so that it can lose it below, which is the moment a plain spin
    // box would put a number back.
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(line->text(), QString());
    EXPECT_EQ(lineTexts(), kBlankLine);
    EXPECT_EQ(colour("SE_NumLine"), QColor(Qt::white));
    // Leaving the box keeps the blank text, which a sum button then does not
    // take for the line shown before.
    child("Edit2")->setFocus();
    ASSERT_FALSE(line->hasFocus());
    EXPECT_EQ(line->text(), QString());
    EXPECT_EQ(lineNumber(), 0);
    click("SpeedButton5");

    // Finding blanks a red number and its fields even where the number is
    // 0 already.
    findNumber(2);
    // Document 2 has no lines, so the find left the number at 0 and 1 is red at once. The find by
    // button then has to take it back to 0 and white.
    showLine(1);
    EXPECT_EQ(colour("SE_NumLine"), QColor(Qt::red));
    click("SpeedButton9");
    EXPECT_EQ(colour("SE_NumLine"), QColor(Qt::white));
    EXPECT_EQ(lineNumber(), 0);
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(EditorWindow, TheCommentIsWrittenTrimmedAndTheWindowReadsItAgain)
{
    const QString base = openFreshBase();
    showLine(2);
    script.inputOk(QStringLiteral("  Исправленная ведомость \t"));
    click("SpeedButton3");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].kind, Kind::Input);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Комментарий"));
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Введите новое значение"));
    // The box opens with the present comment, so pressing OK without typing would keep it.
    EXPECT_EQ(script.shown()[0].startText, QStringLiteral("Заработная плата за январь"));
    EXPECT_EQ(text("Edit_Comment"), QStringLiteral("Исправленная ведомость"));
    EXPECT_EQ(lineNumber(), 2) << "the re-read keeps the line shown";
    EXPECT_EQ(lineTexts(), kSecondLineOfOne);
    EXPECT_EQ(StoredDocument(base, 1).text(0, "Комментарий"), QStringLiteral("Исправленная ведомость"));

    // Cancel writes nothing.
    script.clearShown();
    script.inputCancel();
    click("SpeedButton3");
    // Read through a new connection again, since the window alone could not show that something
    // had been written on cancel.
    EXPECT_EQ(StoredDocument(base, 1).text(0, "Комментарий"), QStringLiteral("Исправленная ведомость"));
    EXPECT_EQ(script.texts(Kind::Message), QStringList());
}

TEST_F(EditorWindow, EachSumIsWrittenToTheShownLine)
{
    const QString base = openFreshBase();
    struct Case {
        const char *button;
        QString attribute;
        QString startText;
        QString entered;
        QString shown;
    };
    // The entered texts differ on purpose: 46000,25 has spaces around it that must go, 6000 is
    // whole, and 40000.25 has a point that the host takes as the decimal sign and gives back as a
    // comma.
    const Case cases[] = {
        {"SpeedButton5", "СуммаНачислено", "45000,5", " 46000,25 ", "46000,25"},
        {"SpeedButton6", "СуммаУдержано", "5850,07", "6000", "6000"},
        {"SpeedButton7", "СуммаВыплачено", "39150,43", "40000.25", "40000,25"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        showLine(2);
        script.clearShown();
        script.inputOk(c.entered);
        click(c.button);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].title, c.attribute);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("Введите новое значение"));
        EXPECT_EQ(script.shown()[0].startText, c.startText);
        EXPECT_EQ(lineNumber(), 2);
        // Opened anew in each pass, after the write, so it reads the stored document and not
        // values fetched before the edit.
        const StoredDocument stored(base, 1);
        EXPECT_EQ(stored.text(2, c.attribute), c.shown);
        // The case's index plus 1 gives the place of its sum in the line list, because place 0 is
        // the person. For SpeedButton6 the index is 1, so place 2 is compared, which is 8450.
        EXPECT_EQ(stored.text(1, c.attribute), kFirstLineOfOne[&c - cases + 1]) << "line 1 is left alone";
    }
    // The three edits add up on the same line, and the person and both enumeration values beside
    // them are unchanged.
    EXPECT_EQ(lineTexts(), (QStringList{"Петрова Мария Сергеевна", "46000,25", "6000", "40000,25", "Аванс", "Наличными"}));

    // A text the host does not take as a number ends the handler in the error
    // box, and nothing is written.
    script.clearShown();
    script.inputOk(QStringLiteral("много"));
    click("SpeedButton5");
    // The error text comes up in the error box and not as a message, so it is looked for under
    // Kind::Error.
    EXPECT_EQ(script.texts(Kind::Error), QStringList{"Реквизит \"СуммаНачислено\": \"много\" не является числом"});
    // 46000,25 is what the first pass stored, so the refused text has not replaced it.
    EXPECT_EQ(StoredDocument(base, 1).text(2, "СуммаНачислено"), QStringLiteral("46000,25"));
}

TEST_F(EditorWindow, TheSumButtonsDoNothingWhileTheNumberAddressesNoLine)
{
    const QString base = openFreshBase();
    showLine(2);
    showLine(7);
    ASSERT_EQ(colour("SE_NumLine"), QColor(Qt::red));
    for (const char *button : {"SpeedButton5", "SpeedButton6", "SpeedButton7"})
        click(button);
    EXPECT_EQ(script.shown(), QList<Shown>{});
    EXPECT_EQ(StoredDocument(base, 1).text(2, "СуммаНачислено"), QStringLiteral("45000,5"));
}

// Adds a line once to a document that has lines and once to one that has none: the count goes from
// 3 to 4 and from 0 to 1, and the new last line is the one shown.
TEST_F(EditorWindow, ANewLineIsAddedAndShown)
{
    const QString base = openFreshBase();
    click("SpeedButton12");
    EXPECT_EQ(text("Edit_CountLine"), QStringLiteral("4"));
    EXPECT_EQ(lineNumber(), 4);
    EXPECT_EQ(lineTexts(), kNewLine);
    // The added line is already stored although nothing was filled in, so there is no separate
    // save step for the user.
    EXPECT_EQ(StoredDocument(base, 1).lines(), 4);

    findNumber(2);
    click("SpeedButton12");
    EXPECT_EQ(text("Edit_CountLine"), QStringLiteral("1"));
    EXPECT_EQ(lineNumber(), 1);
    EXPECT_EQ(lineTexts(), kNewLine);
    EXPECT_EQ(StoredDocument(base, 2).lines(), 1);
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(EditorWindow, DeletingTheShownLineAsksAndThenShowsLineOne)
{
    const QString base = openFreshBase();
    showLine(2);
    script.confirmCancel();
    click("SpeedButton13");
    EXPECT_EQ(script.texts(Kind::Confirmation), QStringList{"Удалить строку ?"});
    EXPECT_EQ(StoredDocument(base, 1).lines(), 3);

    script.confirmOk();
    click("SpeedButton13");
    EXPECT_EQ(text("Edit_CountLine"), QStringLiteral("2"));
    EXPECT_EQ(lineNumber(), 1);
    EXPECT_EQ(lineTexts(), kFirstLineOfOne);
    const StoredDocument stored(base, 1);
    EXPECT_EQ(stored.lines(), 2);
    EXPECT_EQ(stored.text(2, "ФизЛицо", "Наименование"), QStringLiteral("Морозов Дмитрий Олегович"));

    // A number that addresses no line asks nothing.
    script.clearShown();
    // Two lines are left, so 5 addresses none. The button stops before its confirmation, and the
    // record stays empty.
    showLine(5);
    click("SpeedButton13");
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(EditorWindow, DeletingAllLinesAsks)
{
    const QString base = openFreshBase();
    script.confirmCancel();
    click("SpeedButton15");
    EXPECT_EQ(script.texts(Kind::Confirmation), QStringList{"Удалить ВСЕ строки из документа ?"});
    EXPECT_EQ(StoredDocument(base, 1).lines(), 3);

    script.confirmOk();
    click("SpeedButton15");
    EXPECT_EQ(text("Edit_CountLine"), QStringLiteral("0"));
    // With no lines left the number goes to 0, the same state as after finding a document that
    // never had any.
    EXPECT_EQ(lineNumber(), 0);
    EXPECT_EQ(lineTexts(), kBlankLine);
    EXPECT_EQ(StoredDocument(base, 1).lines(), 0);
}

TEST_F(EditorWindow, PostingAsksAndLeavesTheWindowAsItWas)
{
    const QString base = openFreshBase();
    findNumber(4);
    // The ASSERT makes sure that document 4 starts unposted; otherwise the check after OK would
    // pass without any posting.
    ASSERT_FALSE(StoredDocument(base, 4).posted());
    script.confirmCancel();
    click("SpeedButton11");
    EXPECT_EQ(script.texts(Kind::Confirmation), QStringList{"Провести документ ?"});
    EXPECT_FALSE(StoredDocument(base, 4).posted());

    script.confirmOk();
    click("SpeedButton11");
    EXPECT_TRUE(StoredDocument(base, 4).posted());
    EXPECT_EQ(header(), (QStringList{"31.03.2024", "Санкт-Петербург", "Премия за квартал", "1"}));
    // Document 1 was found first when the base was opened. It must stay unposted, since posting
    // applies to the document found last.
    EXPECT_FALSE(StoredDocument(base, 1).posted());
}

TEST_F(EditorWindow, ANewDocumentIsWrittenAndTheWindowStaysOnTheShownOne)
{
    const QString base = openFreshBase();
    showLine(3);
    script.confirmCancel();
    click("SpeedButton14");
    EXPECT_EQ(script.texts(Kind::Confirmation), QStringList{"Создать новый документ ?"});
    EXPECT_FALSE(StoredDocument(base, 5).found());

    script.confirmOk();
    click("SpeedButton14");
    // The new document gets number 5, one above the highest in the base; the free number 3 is not
    // filled.
    const StoredDocument created(base, 5);
    ASSERT_TRUE(created.found());
    EXPECT_EQ(created.lines(), 0);
    // Creating moves the object to the new document, so it has to be found back to document 1.
    // Otherwise the window would show one document while edits went to another.
    EXPECT_EQ(objectNumber(), QStringLiteral("1")) << "the object stands on the document shown";
    EXPECT_EQ(header(), (QStringList{"31.01.2024", "Москва", "Заработная плата за январь", "3"}));
    EXPECT_EQ(lineNumber(), 3);
    EXPECT_EQ(lineTexts(), kThirdLineOfOne);

    // The next edit lands on the document shown, not on the new one.
    script.inputOk(QStringLiteral("После нового"));
    click("SpeedButton3");
    EXPECT_EQ(StoredDocument(base, 1).text(0, "Комментарий"), QStringLiteral("После нового"));
    // The new document's comment is still empty, so the text entered after its creation has not
    // reached it.
    EXPECT_EQ(StoredDocument(base, 5).text(0, "Комментарий"), QString());
}

// After a failed find the object still stands on document 1, so an operation without a check would
// change a document the window no longer shows. The test goes through the operations and then
// looks at document 1.
TEST_F(EditorWindow, AfterANumberNotFoundOnlyANewDocumentActs)
{
    const QString base = openFreshBase();
    findNumber(3);
    ASSERT_EQ(objectNumber(), QStringLiteral("1")) << "the object still stands on the document found before";
    script.clearShown();

    for (const char *button : {"SpeedButton2", "SpeedButton3"}) {
        SCOPED_TRACE(button);
        script.clearShown();
        click(button);
        EXPECT_EQ(script.texts(Kind::Message), QStringList{"Такой документ не существует в базе данных"});
        EXPECT_EQ(script.shown().size(), 1);
    }
    script.clearShown();
    showLine(1);
    EXPECT_EQ(colour("SE_NumLine"), QColor(Qt::red));
    EXPECT_EQ(lineTexts(), kBlankLine);
    for (const char *button : {"SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8",
                               "SpeedButton10", "SpeedButton12", "SpeedButton13", "SpeedButton15", "SpeedButton11"})
        click(button);
    // Unlike the two header buttons above, these ten stay silent: no message, no confirmation and
    // no picker in the record.
    EXPECT_EQ(script.shown(), QList<Shown>{});
    const StoredDocument untouched(base, 1);
    EXPECT_EQ(untouched.lines(), 3);
    EXPECT_FALSE(untouched.posted());

    script.confirmOk();
    // A new document needs the open kind but no found document, so this button still asks and
    // creates number 5.
    click("SpeedButton14");
    EXPECT_TRUE(StoredDocument(base, 5).found());
}

TEST_F(EditorWindow, TheCityIsChosenInTheHostsWindowsOwnerFirst)
{
    const QString base = openFreshBase();
    showLine(3);
    // The choices are used in order: 2 in the owner's window, then 5 in the window of the cities,
    // which is the code found stored below.
    testing_host::scriptHostChoices({"2", "5"});
    click("SpeedButton2");
    // Nothing may be left over: a remaining choice would mean that only one of the two windows was
    // opened.
    EXPECT_EQ(testing_host::remainingHostChoices(), QStringList());
    EXPECT_EQ(text("Edit_Gorod"), QStringLiteral("Гомель"));
    EXPECT_EQ(lineNumber(), 3);
    EXPECT_EQ(lineTexts(), kThirdLineOfOne);
    EXPECT_EQ(StoredDocument(base, 1).text(0, "Город", "Код"), QStringLiteral("5"));

    // Both windows cancelled: nothing is written.
    testing_host::scriptHostChoices({"", ""});
    // Both empty choices are used up, so the second window opens even when the first was
    // cancelled.
    click("SpeedButton2");
    EXPECT_EQ(testing_host::remainingHostChoices(), QStringList());
    EXPECT_EQ(StoredDocument(base, 1).text(0, "Город", "Наименование"), QStringLiteral("Гомель"));
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(EditorWindow, ThePersonIsChosenInTheHostsWindow)
{
    const QString base = openFreshBase();
    showLine(2);
    testing_host::scriptHostChoices({"3"});
    click("SpeedButton4");
    EXPECT_EQ(lineNumber(), 2);
    EXPECT_EQ(text("Edit_FizLico"), QStringLiteral("Сидоров Пётр Алексеевич"));
    const StoredDocument stored(base, 1);
    EXPECT_EQ(stored.text(2, "ФизЛицо", "Код"), QStringLiteral("3"));
    EXPECT_EQ(stored.text(1, "ФизЛицо", "Код"), QStringLiteral("1"));

    testing_host::scriptHostChoices({""});
    click("SpeedButton4");
    EXPECT_EQ(StoredDocument(base, 1).text(2, "ФизЛицо", "Код"), QStringLiteral("3"));
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST_F(EditorWindow, TheEnumerationsAreChosenInThePickerStartingOnTheShownValue)
{
    const QString base = openFreshBase();
    showLine(2);
    dialogs_testing::answerValuePicker(script, "ВидВыплатФизЛицам", "Аванс", "Отпускные");
    click("SpeedButton8");
    dialogs_testing::answerValuePicker(script, "СпособВыплатыФизЛицам", "Наличными", "ПочтовымПереводом");
    click("SpeedButton10");
    EXPECT_EQ(lineNumber(), 2);
    EXPECT_EQ(lineTexts(), (QStringList{"Петрова Мария Сергеевна", "45000,5", "5850,07", "39150,43", "Отпускные",
                                        "ПочтовымПереводом"}));
    const StoredDocument stored(base, 1);
    EXPECT_EQ(stored.text(2, "ВидВыплат", "Идентификатор"), QStringLiteral("Отпускные"));
    EXPECT_EQ(stored.text(2, "СпособВыплаты", "Идентификатор"), QStringLiteral("ПочтовымПереводом"));

    // The expected start is now the value chosen above, so the picker follows the re-read line.
    // The null choice must leave the stored value as it is.
    dialogs_testing::answerValuePicker(script, "ВидВыплатФизЛицам", "Отпускные", QString());
    click("SpeedButton8");
    EXPECT_EQ(StoredDocument(base, 1).text(2, "ВидВыплат", "Идентификатор"), QStringLiteral("Отпускные"));
}

TEST_F(EditorWindow, ThePickerButtonsDoNothingWhileTheNumberAddressesNoLine)
{
    openBase(testing_host::kExampleCommandLine);
    showLine(4);
    ASSERT_EQ(colour("SE_NumLine"), QColor(Qt::red));
    // This choice is bait: if SpeedButton4 opened the host's window, the 3 would be used up and
    // missing from the remaining choices.
    testing_host::scriptHostChoices({"3"});
    for (const char *button : {"SpeedButton4", "SpeedButton8", "SpeedButton10"})
        click(button);
    EXPECT_EQ(testing_host::remainingHostChoices(), QStringList{"3"});
    // Takes the unused choice back, so that it cannot answer a host window opened later.
    testing_host::scriptHostChoices({});
    EXPECT_EQ(script.shown(), QList<Shown>{});
}

TEST(EditorProgram, CreatesTheMainWindowAndBothPickersWhichItUses)
{
    // This is a plain TEST without the HostTest fixture, so it prepares the host by itself before
    // any window is created.
    testing_host::prepareHost();
    ScriptedInteraction script;
    common::ui::ProgramWindows windows;
    document_editor::CreateProgramWindows(windows);
    QWidget *form = windows.mainWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    QStringList dialogs;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().startsWith(QStringLiteral("Dlg_")))
            dialogs.append(window->objectName());
    // Qt promises no order for the top-level widgets, so the names are sorted before they are
    // compared.
    dialogs.sort();
    EXPECT_EQ(dialogs, (QStringList{"Dlg_Select_ElemFromRef", "Dlg_Select_ValueOfEnum"}));

    common::ui::clickControl(*form, "Button1");
    common::ui::clickControl(*form, "SpeedButton1");
    script.dialog("Dlg_Select_ValueOfEnum", [](QDialog &dialog) { dialog.reject(); });
    common::ui::clickControl(*form, "SpeedButton8");
    testing_host::scriptHostChoices({""});
    common::ui::clickControl(*form, "SpeedButton4");
    EXPECT_EQ(testing_host::remainingHostChoices(), QStringList());
    // The one entry is the enumeration picker. The person was asked for in the host's own window,
    // which leaves no entry here but uses up its scripted choice.
    EXPECT_EQ(script.shown().size(), 1);
}
