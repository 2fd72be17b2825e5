// catalog_sync's window and dialogs against the two example bases: both
// sides connected and listed, the click matching, "Мета" with "Контроль"
// and removals, "Спр", and the transfer read back through a second
// connection; a second press and a close request while a run goes on.
#include "catalog_sync/attr_structure_dialog.h"
#include "catalog_sync/elem_info_dialog.h"
#include "catalog_sync/main_form.h"
#include "catalog_sync/tests/target_reading.h"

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
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using common::CallMember;
using namespace catalog_sync_testing;
using common::ui::ScriptedInteraction;
using Kind = common::ui::Shown::Kind;

namespace {

// The expected order is numeric for codes that are numbers, with 10 after 9 and the code with a
// letter last. The asterisk marks a group and belongs to the key. Element 5 has an equals sign
// inside its name, which must not disturb the key.
const QStringList kReferenceElements = {
    "1=Иванов Иван Иванович",
    "2=Петрова Мария Сергеевна",
    "3=Сидоров Пётр Алексеевич",
    "5=Кузнецова Анна Львовна = совместитель",
    "6=Морозов Дмитрий Олегович",
    "8=Волкова Елена Викторовна",
    "9=Орлов Николай Иванович",
    "10=Новиков Сергей Андреевич",
    "*100=Сотрудники",
    "*200=Уволенные",
    "*300=Совместители",
    "А7=Смирнов Олег Павлович",
};
// Differs from the reference on purpose: 5, 8, 9 and *300 are absent, code 10 occurs twice, 200 is
// an element where the reference has a group, and а7 is in small letters.
const QStringList kTargetElements = {
    "1=Иванов Иван Иванович",
    "2=Петрова Мария Сергеевна",
    "3=Сидоров Петр",
    "6=Морозов Дмитрий Олегович",
    "10=Новиков Сергей Андреевич",
    "10=Новикова Ольга (другой код 10)",
    "*100=Сотрудники",
    "200=Орлов Николай (элемент)",
    "а7=Смирнов Олег Павлович",
};

// The attribute lines of the two bases, as the dialog first shows them.
const QStringList kReferenceAttributes = {
    "ДатаРождения=Дата. | 0",
    "СостоитВПрофсоюзе=Число. | 0",
    "ДомашнийАдрес=Строка. | 0",
    "СемейноеПоложение=Перечисление.СемейноеПоложение | 1",
    "ГородПроживания=Справочник.ГородаСтранМира | 0",
    "ДополнительнаяИнформация=Строка. | 0",
    "Должность=Строка. | 1",
    "Оклад=Число. | 1",
    "Подразделение=Справочник.Подразделения | 1",
    "ТабельныйНомер=Число. | 0",
    "ДокументПриема=Документ.ИзменениеСостоянияФизЛиц | 0",
    "СпособПолученияЗарплаты=Перечисление.СпособВыплатыФизЛицам | 0",
    "Гражданство=Справочник.СтраныМира | 0",
    "Телефон=Строка. | 1",
    "НомерПаспорта=Строка. | 0",
    "Примечание=строка. | 0",
    "ИНН=Строка. | 0",
};
// Against the reference list, Гражданство has another kind, Телефон another periodic flag and
// Номерпаспорта other letter case, while ИНН is absent. These account for the four messages of
// "Контроль". ЛичныйКод exists only here.
const QStringList kTargetAttributes = {
    "ДатаРождения=Дата. | 0",
    "СостоитВПрофсоюзе=Число. | 0",
    "ДомашнийАдрес=Строка. | 0",
    "СемейноеПоложение=Перечисление.СемейноеПоложение | 1",
    "ГородПроживания=Справочник.ГородаСтранМира | 0",
    "ДополнительнаяИнформация=Строка. | 0",
    "Должность=Строка. | 1",
    "Оклад=Число. | 1",
    "Подразделение=Справочник.Подразделения | 1",
    "ТабельныйНомер=Число. | 0",
    "ДокументПриема=Документ.ИзменениеСостоянияФизЛиц | 0",
    "СпособПолученияЗарплаты=Перечисление.СпособВыплатыФизЛицам | 0",
    "Гражданство=Справочник.ГородаСтранМира | 0",
    "Телефон=Строка. | 0",
    "Номерпаспорта=Строка. | 0",
    "Примечание=строка. | 0",
    "ЛичныйКод=Строка. | 0",
};
QStringList linesOf(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

// Without a selection the result is a null string, which compares equal to an empty text; the
// tests use that to mean that nothing is selected.
QString selectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

// A click on a line of a list box, which gives the list the focus.
void clickLine(QListWidget *list, const QString &line, bool doubleClick = false)
{
    const QList<QListWidgetItem *> items = list->findItems(line, Qt::MatchExactly);
    // A failed assertion leaves only this helper; the calling test goes on with its next
    // statement.
    ASSERT_FALSE(items.isEmpty()) << line.toStdString();
    // Item rectangles are in viewport coordinates, so the click below is sent to the viewport and
    // not to the list widget.
    const QPoint at = list->visualItemRect(items.front()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The single click above comes first, as it does under a user's hand, so the list has already
    // begun to handle it when the double click arrives.
    if (doubleClick)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Each test gets its own window and dialogs, so connections and attribute lists do not carry over
// from one test to the next.
class SyncWindow : public testing_host::HostTest {
protected:
    void SetUp() override
    {
        // The window starts with null dialog pointers, so this has to come before any click that
        // might open one.
        form.setDialogs(elemInfo, attrStr);
        form.show();
        // Focus and key presses need an active window. If it does not become active, the failure
        // here in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <class T = QWidget>
    T *child(const char *name)
    {
        return common::ui::formControl<T>(form, name);
    }
    // 1 means the reference list; any other number gives the target list.
    QListWidget *list(int side) { return child<QListWidget>(side == 1 ? "ListBox1" : "ListBox2"); }
    void click(const char *button) { common::ui::clickControl(form, button); }
    // Connects both sides; the target on its own fresh copy when asked.
    void connectBoth(const QString &targetCommandLine = testing_host::kTargetCommandLine)
    {
        // Only the target's command line is replaced; the reference side connects with the text
        // the window starts with. The two clicks run one after the other, since a click during a
        // running connect would do nothing.
        child<QLineEdit>("Edit_Ostrel_Init_2")->setText(targetCommandLine);
        click("SpeedButton2");
        click("SpeedButton3");
    }
    QColor boxColour(const char *name)
    {
        // The background tells the state of a side: white without a usable catalog, yellow once it
        // is connected.
        return child<QLineEdit>(name)->palette().color(QPalette::Base);
    }
    // Opens "Мета" and runs "Контроль" in it; the dialog closes with OK.
    void openStructureAndControl(ScriptedInteraction &script)
    {
        // The script has to be registered before the click that opens the dialog. The dialog
        // object keeps its attribute lists after closing, and the contents dialog and the transfer
        // work from them later.
        script.dialog(QStringLiteral("Dlg_AttrStr"), [](QDialog &dialog) {
            common::ui::clickControl(dialog, "SpeedButton1");
            dialog.accept();
        });
        click("SpeedButton4");
        // The closed dialog leaves no window active on the offscreen platform.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Declared before the dialogs, the window is built first and destroyed last, so the dialogs it
    // points to are gone only when no handler can be running any more.
    catalog_sync::TForm1 form;
    catalog_sync::TDlg_Elem_Info elemInfo;
    catalog_sync::TDlg_AttrStr attrStr;
};

} // namespace

TEST_F(SyncWindow, StartsWithItsCaptionsAndNothingConnected)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Синхронизация справочников \"ФизЛица\""));
    const std::pair<const char *, QString> frames[] = {
        {"GroupBox1", "Ostrel_example.DB - эталон"},
        {"GroupBox2", "Ostrel_example.DB_synhro"},
        {"GroupBox3", "Список элементов справочника : "},
        {"GroupBox4", "Список элементов справочника : "},
    };
    for (const auto &[name, text] : frames)
        EXPECT_EQ(child<QGroupBox>(name)->title(), text) << name;
    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("Открыть : "));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("Строка инициализации : "));
    const std::tuple<const char *, QString, QString> buttons[] = {
        {"SpeedButton2", "Ostrel", ""},
        {"SpeedButton3", "Ostrel", ""},
        {"SpeedButton4", "Мета", "Контроль реквизитов"},
        {"SpeedButton5", "Спр", ""},
        {"SpeedButton1", "->", "Перенести текущий элемент"},
    };
    for (const auto &[name, text, hint] : buttons) {
        EXPECT_EQ(child<QAbstractButton>(name)->text(), text) << name;
        EXPECT_EQ(child<QAbstractButton>(name)->toolTip(), hint) << name;
    }
    EXPECT_EQ(child<QLineEdit>("Edit_Ostrel_Init_1")->text(), QStringLiteral("/DD:\\Ostrel_example.DB"));
    EXPECT_EQ(child<QLineEdit>("Edit_Ostrel_Init_2")->text(), QStringLiteral("/DD:\\Ostrel_example.DB_synhro"));
    EXPECT_TRUE(common::ui::showsWholeText(child<QLineEdit>("Edit_Ostrel_Init_1")));
    EXPECT_TRUE(common::ui::showsWholeText(child<QLineEdit>("Edit_Ostrel_Init_2")));
    EXPECT_EQ(boxColour("Edit_Ostrel_Init_1"), QColor(Qt::white));
    EXPECT_EQ(boxColour("Edit_Ostrel_Init_2"), QColor(Qt::white));
    EXPECT_NE(child("Splitter1"), nullptr);
    // Counts are not negative, so a sum of zero means that both lists are empty.
    EXPECT_EQ(list(1)->count() + list(2)->count(), 0);

    EXPECT_EQ(attrStr.windowTitle(), QStringLiteral("Структура реквизитов справочников"));
    EXPECT_EQ(elemInfo.windowTitle(), QStringLiteral("Содержание элементов справочников"));
    EXPECT_EQ(common::ui::formControl<QAbstractButton>(attrStr, "SpeedButton1")->text(), QStringLiteral("Контроль"));
    EXPECT_EQ(common::ui::formControl<QLabel>(attrStr, "Label1")->text(),
              QStringLiteral("Двойной щелчок мышкой - удалить из списка"));
    // The two dialogs use the same control names, so one loop checks both; the casts give the list
    // a single element type.
    for (const QDialog *dialog : {static_cast<QDialog *>(&attrStr), static_cast<QDialog *>(&elemInfo)}) {
        EXPECT_EQ(common::ui::formControl<QGroupBox>(*dialog, "GroupBox1")->title(), QStringLiteral("Ostrel_example.DB - эталон"));
        EXPECT_EQ(common::ui::formControl<QGroupBox>(*dialog, "GroupBox2")->title(), QStringLiteral("Ostrel_example.DB_synhro"));
        EXPECT_EQ(common::ui::formControl<QAbstractButton>(*dialog, "OKBtn")->text(), QStringLiteral("OK"));
        // The dialogs have not been shown, so isVisible would be false for each control in them.
        // isHidden tells whether the button itself was hidden.
        EXPECT_TRUE(common::ui::formControl<QAbstractButton>(*dialog, "CancelBtn")->isHidden());
    }
}

TEST_F(SyncWindow, ConnectingListsEachSideInCodeOrderAndTurnsItsBoxYellow)
{
    ScriptedInteraction script;
    connectBoth();
    EXPECT_EQ(linesOf(list(1)), kReferenceElements);
    EXPECT_EQ(linesOf(list(2)), kTargetElements);
    EXPECT_EQ(boxColour("Edit_Ostrel_Init_1"), QColor(Qt::yellow));
    EXPECT_EQ(boxColour("Edit_Ostrel_Init_2"), QColor(Qt::yellow));
    // The script records message boxes and dialogs alike, so an empty record means that both sides
    // connected silently.
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

TEST_F(SyncWindow, ASideThatCannotConnectOrHasNoCatalogStaysEmptyAndWhite)
{
    // Both sides are filled and yellow before the cases start, so the first failed connect must
    // also empty the target list and turn its box back to white.
    connectBoth();
    struct Case {
        QString commandLine;
        QStringList messages;
        QStringList lines;
        QColor colour;
    };
    // A missing base and a missing catalog each give a message. A catalog that exists but has no
    // elements is a successful connection: no message, an empty list and a yellow box.
    const Case cases[] = {
        {QStringLiteral("/DD:\\Нет_такой_базы"), {"Нет соединения с Ostrel"}, {}, Qt::white},
        {testing_host::emptyConfigurationBase(), {"В этой конфигурации нет справочника <ФизЛица>"}, {}, Qt::white},
        {testing_host::baseWithoutPersons(), {}, {}, Qt::yellow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        ScriptedInteraction script;
        child<QLineEdit>("Edit_Ostrel_Init_2")->setText(c.commandLine);
        click("SpeedButton3");
        EXPECT_EQ(script.texts(Kind::Message), c.messages);
        EXPECT_EQ(linesOf(list(2)), c.lines);
        EXPECT_EQ(boxColour("Edit_Ostrel_Init_2"), c.colour);
        EXPECT_EQ(linesOf(list(1)), kReferenceElements) << "the other side keeps its list";
    }
}

TEST_F(SyncWindow, AClickedLineSelectsTheFirstLineOfTheOtherListWithItsKey)
{
    connectBoth();
    struct Case {
        int side;
        QString clicked;
        QString selected;  // in the other list; empty: the message
    };
    // The pair 200 and *200 is tried from both sides and matches from neither, because the mark is
    // part of the key. Code 3 matches although the names differ, since only keys are compared.
    const Case cases[] = {
        {1, "*100=Сотрудники", "*100=Сотрудники"},
        {1, "А7=Смирнов Олег Павлович", "а7=Смирнов Олег Павлович"},          // letter case ignored
        {1, "10=Новиков Сергей Андреевич", "10=Новиков Сергей Андреевич"},    // the first of two
        {1, "5=Кузнецова Анна Львовна = совместитель", ""},
        {1, "*200=Уволенные", ""},                                           // a group is no element
        {2, "200=Орлов Николай (элемент)", ""},
        {2, "3=Сидоров Петр", "3=Сидоров Пётр Алексеевич"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked.toStdString());
        QListWidget *other = list(c.side == 1 ? 2 : 1);
        // Removes the selection left by the case before, which could otherwise pass for a match.
        other->clearSelection();
        // A new script for each case starts with an empty record, so the messages checked below
        // belong to this click alone.
        ScriptedInteraction script;
        clickLine(list(c.side), c.clicked);
        if (c.selected.isEmpty()) {
            EXPECT_EQ(script.texts(Kind::Message), QStringList{"Такого элемента нет в другом справочнике"});
            EXPECT_EQ(selectedText(other), QString());
        } else {
            EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
            EXPECT_EQ(selectedText(other), c.selected);
        }
    }
    ScriptedInteraction script;
    // Besides checking that the program's own selection is silent, this puts the current line at
    // row 0, where the key presses below start.
    list(1)->setCurrentRow(0);
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{}) << "selecting from the program matches nothing";

    // A line chosen by the keyboard matches as a click does.
    list(1)->setFocus();
    list(2)->clearSelection();
    QTest::keyClick(list(1), Qt::Key_Down);
    EXPECT_EQ(selectedText(list(2)), QStringLiteral("2=Петрова Мария Сергеевна"));
    // From row 1 the two presses pass 3, which has a partner and says nothing, and end at 5, which
    // has none; hence exactly one message.
    QTest::keyClick(list(1), Qt::Key_Down);
    QTest::keyClick(list(1), Qt::Key_Down);
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Такого элемента нет в другом справочнике"})
        << "5 has no counterpart";
}

TEST_F(SyncWindow, TheStructureDialogListsBothBasesAndControlRemovesWhatTheOtherLacks)
{
    ScriptedInteraction script;
    EXPECT_NO_FATAL_FAILURE(click("SpeedButton4")) << "nothing without both connections";
    connectBoth();
    script.dialog(QStringLiteral("Dlg_AttrStr"), [](QDialog &dialog) {
        auto *left = common::ui::formControl<QListWidget>(dialog, "ListBox1");
        auto *right = common::ui::formControl<QListWidget>(dialog, "ListBox2");
        EXPECT_EQ(linesOf(left), kReferenceAttributes);
        EXPECT_EQ(linesOf(right), kTargetAttributes);
        // The dialog may grow to nine tenths of the available screen width: on a screen of 1000
        // pixels, to 900. Below that limit both lists must show their longest line whole;
        // otherwise the width must be exactly the limit.
        const int limit = dialog.screen()->availableGeometry().width() * 9 / 10;
        EXPECT_GT(dialog.width(), 400);
        if (dialog.width() < limit) {
            for (const QListWidget *list : {left, right})
                EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
        } else {
            EXPECT_EQ(dialog.width(), limit);
        }
        // Two pixels are allowed because an odd width cannot be divided evenly.
        EXPECT_LE(std::abs(left->width() - right->width()), 2) << "two halves of one width";
        common::ui::clickControl(dialog, "SpeedButton1");
        dialog.accept();
    });
    // Narrowed by the user, the dialog widens again to show its lines.
    attrStr.resize(400, attrStr.height());
    click("SpeedButton4");
    EXPECT_EQ(script.texts(Kind::Message), kControlMessages);
    QStringList reference = kReferenceAttributes;
    // ИНН, the attribute only the reference has, is last in its table, and ЛичныйКод is last in
    // the target's, so dropping the last entry of each gives the lists expected after "Контроль".
    reference.removeLast();
    QStringList target = kTargetAttributes;
    target.removeLast();
    // Read after the dialog has closed: the lists stay in the dialog object.
    EXPECT_EQ(attrStr.referenceLines(), reference);
    EXPECT_EQ(attrStr.targetLines(), target);
}

TEST_F(SyncWindow, InTheStructureDialogAClickMatchesAndADoubleClickRemoves)
{
    connectBoth();
    ScriptedInteraction script;
    script.dialog(QStringLiteral("Dlg_AttrStr"), [&](QDialog &dialog) {
        auto *left = common::ui::formControl<QListWidget>(dialog, "ListBox1");
        auto *right = common::ui::formControl<QListWidget>(dialog, "ListBox2");
        // A failure here leaves only this handler, not the test around it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // A click's message is held back until no second click can follow, so the wait lasts a
        // little longer than the double click interval. The texts are copied before the record is
        // cleared, so each call returns only what came since the previous one.
        const auto messagesAfterTheDoubleClickTime = [&] {
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            QStringList texts = script.texts(Kind::Message);
            script.clearShown();
            return texts;
        };
        clickLine(left, "ТабельныйНомер=Число. | 0");
        EXPECT_EQ(selectedText(right), QStringLiteral("ТабельныйНомер=Число. | 0"));
        clickLine(left, "НомерПаспорта=Строка. | 0");
        // The names are the same apart from letter case: the line is matched and selected, and yet
        // the two count as different, which the message tells.
        EXPECT_EQ(selectedText(right), QStringLiteral("Номерпаспорта=Строка. | 0"));
        EXPECT_EQ(messagesAfterTheDoubleClickTime(), QStringList{"Эти реквизиты разные в обоих справочниках"});
        clickLine(left, "ИНН=Строка. | 0");
        EXPECT_EQ(messagesAfterTheDoubleClickTime(), QStringList{"Такого реквизита нет в другом справочнике"});
        // The first click of a double click shows no message box, which
        // would take the second click: these lines, whose clicks tell
        // something, go too.
        clickLine(right, "ЛичныйКод=Строка. | 0", true);
        clickLine(left, "Телефон=Строка. | 1", true);
        clickLine(left, "Оклад=Число. | 1", true);
        EXPECT_EQ(messagesAfterTheDoubleClickTime(), QStringList());
        dialog.accept();
    });
    click("SpeedButton4");
    EXPECT_FALSE(attrStr.targetLines().contains(QStringLiteral("ЛичныйКод=Строка. | 0")));
    EXPECT_FALSE(attrStr.referenceLines().contains(QStringLiteral("Телефон=Строка. | 1")));
    EXPECT_FALSE(attrStr.referenceLines().contains(QStringLiteral("Оклад=Число. | 1")));
    // Exactly two reference lines are gone, so neither the single clicks nor the removal on the
    // target side took another one.
    EXPECT_EQ(attrStr.referenceLines().size(), kReferenceAttributes.size() - 2);
}

TEST_F(SyncWindow, TheContentsDialogShowsBothElementsOrTellsWhyASideIsSkipped)
{
    connectBoth();
    ScriptedInteraction script;
    openStructureAndControl(script);
    // Drops the messages of "Контроль" so that the checks below see only those of the contents
    // dialog.
    script.clearShown();
    // The tables hold the lines in list order, so an index into a table is also a row of the list.
    list(1)->setCurrentRow(kReferenceElements.indexOf("1=Иванов Иван Иванович"));
    list(2)->setCurrentRow(kTargetElements.indexOf("*100=Сотрудники"));
    // Filled by the dialog's handler and checked after the dialog has closed, hence declared
    // outside it.
    QStringList left;
    QStringList right;
    script.dialog(QStringLiteral("Dlg_Elem_Info"), [&](QDialog &dialog) {
        left = linesOf(common::ui::formControl<QListWidget>(dialog, "ListBox1"));
        right = linesOf(common::ui::formControl<QListWidget>(dialog, "ListBox2"));
        dialog.accept();
    });
    click("SpeedButton5");
    // The group on the target side is reported and its half stays empty, while the dialog still
    // opens for the reference element.
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Элемент справочника с кодом=*100  - это группа"});
    EXPECT_EQ(right, QStringList());
    // Guards the look at the first two lines, whose position is fixed; the other lines are only
    // searched for.
    ASSERT_GE(left.size(), 2);
    EXPECT_EQ(left.mid(0, 2), (QStringList{"Код=1", "Наименование=Иванов Иван Иванович"}));
    for (const char *line : {"ДатаРождения=12.03.1975", "ГородПроживания=1 | Москва", "СемейноеПоложение=Женат",
                             "СпособПолученияЗарплаты=НаКарту", "ДокументПриема=1 10.01.2020",
                             "Должность=Старший инженер", "НомерПаспорта=4510 123456"})
        EXPECT_TRUE(left.contains(QString::fromUtf8(line))) << line;

    // The target side alone, with the target's own attribute list.
    script.clearShown();
    list(1)->clearSelection();
    list(2)->setCurrentRow(kTargetElements.indexOf("1=Иванов Иван Иванович"));
    script.dialog(QStringLiteral("Dlg_Elem_Info"), [&](QDialog &dialog) {
        left = linesOf(common::ui::formControl<QListWidget>(dialog, "ListBox1"));
        right = linesOf(common::ui::formControl<QListWidget>(dialog, "ListBox2"));
        dialog.accept();
    });
    click("SpeedButton5");
    EXPECT_EQ(script.texts(Kind::Message), QStringList());
    EXPECT_EQ(left, QStringList());
    // The same code has another city and another way of payment here than on the reference side
    // above, so a side read from the wrong base would be noticed.
    for (const char *line : {"Код=1", "ДомашнийАдрес=г. Москва, ул. Садовая, д. 1", "ГородПроживания=2 | Санкт-Петербург",
                             "СпособПолученияЗарплаты=ПочтовымПереводом", "Телефон=+7 495 000-00-00",
                             "Должность=Ведущий инженер"})
        EXPECT_TRUE(right.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(right.join(u'\n').contains(QStringLiteral("ЛичныйКод"))) << "removed from the list by Контроль";

    // A side whose element is a group is skipped; with neither side found
    // the dialog stays closed.
    script.clearShown();
    list(1)->setCurrentRow(kReferenceElements.indexOf("*300=Совместители"));
    list(2)->clearSelection();
    click("SpeedButton5");
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Элемент справочника с кодом=*300  - это группа"});
    // No dialog script is registered for this click, and the record confirms that no dialog was
    // opened.
    EXPECT_EQ(script.texts(Kind::Dialog), QStringList());
}

TEST_F(SyncWindow, ADialogNarrowedByTheUserWidensJustToShowItsLinesWhole)
{
    connectBoth();
    list(1)->setCurrentRow(0);
    list(2)->setCurrentRow(0);
    // Narrower than the lines need, so the dialog has to widen itself when it is opened.
    elemInfo.resize(200, elemInfo.height());
    ScriptedInteraction script;
    script.dialog(QStringLiteral("Dlg_Elem_Info"), [&](QDialog &dialog) {
        EXPECT_GT(dialog.width(), 200);
        // These lines are short, so a dialog that simply took the greatest permitted width would
        // fail here.
        EXPECT_LT(dialog.width(), dialog.screen()->availableGeometry().width() * 9 / 10) << "short lines, no more";
        for (const char *name : {"ListBox1", "ListBox2"}) {
            const auto *shown = common::ui::formControl<QListWidget>(dialog, name);
            EXPECT_GE(shown->viewport()->width(), shown->sizeHintForColumn(0)) << name;
        }
        dialog.accept();
    });
    click("SpeedButton5");
    // Confirms that the handler ran; otherwise its checks would have been skipped without notice.
    EXPECT_EQ(script.texts(Kind::Dialog), QStringList{"Dlg_Elem_Info"});
}

TEST_F(SyncWindow, TransfersAnElementAGroupAndAnElementWhoseParentIsMissingFirst)
{
    // The transfers write to the target, so the test works on a fresh copy and leaves the shared
    // example base unchanged.
    connectBoth(testing_host::freshTargetBase());
    ScriptedInteraction script;
    openStructureAndControl(script);

    // Clearing the record first makes the returned messages those of this transfer alone. The line
    // must be spelled as in the table: indexOf gives -1 for an unknown one, and then no line would
    // be current.
    const auto transfer = [&](const QString &line) {
        script.clearShown();
        list(1)->setCurrentRow(kReferenceElements.indexOf(line));
        click("SpeedButton1");
        return script.texts(Kind::Message);
    };
    const QString parentMissing = QStringLiteral(
        "Внимание! Этот элемент имеет в Родителя в эталонной Базе, но этот Родитель не обнаружен в синхронизируемой Базе ! "
        "Т.е., сначала синхронизируйте Родителя !");
    // The parent, group 300, is missing in the target. The next transfer creates it, after which
    // the same element goes through, so these calls must keep their order.
    EXPECT_EQ(transfer("5=Кузнецова Анна Львовна = совместитель"), (QStringList{parentMissing, "Неудачно ..."}));
    EXPECT_EQ(transfer("*300=Совместители"), QStringList{"Готово"});
    EXPECT_EQ(transfer("5=Кузнецова Анна Львовна = совместитель"),
              (QStringList{"oleVal.Вид=ГородаСтранМира", "ИспользоватьВладельца = 1", "oleRef2.НайтиПоКоду=2", "Готово"}));
    // The last number is the code of the city found: 1 for this element, 2 for element 5 above.
    const QStringList existing = {"oleVal.Вид=ГородаСтранМира", "ИспользоватьВладельца = 1", "oleRef2.НайтиПоКоду=1", "Готово"};
    EXPECT_EQ(transfer("1=Иванов Иван Иванович"), existing);
    EXPECT_EQ(transfer("1=Иванов Иван Иванович"), existing) << "the same transfer again";
    // The message with the found city is missing here, and the transfer still ends as done.
    EXPECT_EQ(transfer("6=Морозов Дмитрий Олегович"),
              (QStringList{"oleVal.Вид=ГородаСтранМира", "ИспользоватьВладельца = 3", "Готово"}))
        << "the city's code names a city of another country in the target: nothing is found under its own";

    // Read back through a second connection.
    const common::HostValue host =
        common::ConnectHost(common::kHostServerName, child<QLineEdit>("Edit_Ostrel_Init_2")->text());
    // Without a connection none of the readings below would mean anything, so the test stops here.
    ASSERT_FALSE(common::IsEmptyValue(host));
    // The state reads name, parent code and city, parted by bars; an empty middle part means the
    // top level.
    EXPECT_EQ(elementState(host, QStringLiteral("5")),
              QStringLiteral("Кузнецова Анна Львовна = совместитель|300|Санкт-Петербург"));
    EXPECT_EQ(elementState(host, QStringLiteral("300")), QStringLiteral("Совместители||"));
    // Before the transfer this element's city in the target was Санкт-Петербург, so Москва shows
    // that an existing value is overwritten.
    EXPECT_EQ(elementState(host, QStringLiteral("1")), QStringLiteral("Иванов Иван Иванович||Москва"));
    EXPECT_EQ(elementState(host, QStringLiteral("6")), QStringLiteral("Морозов Дмитрий Олегович||"))
        << "moved to the top level, its city left as it was";
    EXPECT_EQ(attributeTexts(host, QStringLiteral("5"), {"ДатаРождения", "ТабельныйНомер", "СостоитВПрофсоюзе", "ДомашнийАдрес"}),
              (QStringList{"14.02.1992", "105", "0", ""}));
    EXPECT_EQ(attributeTexts(host, QStringLiteral("1"), {"ДополнительнаяИнформация", "ЛичныйКод"}),
              (QStringList{"Водительское удостоверение категории B.\nЗнает английский и немецкий языки.", "IV-001"}))
        << "a text is copied trimmed; an attribute only the target has keeps its value";
    EXPECT_EQ(attributeTexts(host, QStringLiteral("1"), {"Примечание", "НомерПаспорта", "Телефон", "Гражданство"}),
              (QStringList{"Ведущий специалист", "4510 123456", "+7 495 000-00-00", ""}))
        << "a type in small letters is still a text, an identifier in other letters the same attribute; "
           "another periodic flag or another kind: not copied";
    EXPECT_EQ(history(host, QStringLiteral("1"), QStringLiteral("Подразделение")),
              (QStringList{"01.01.2010 2", "05.02.2021 3 (документ)"}))
        << "a periodic catalog attribute is not copied, so its history is not cleared either";
    const common::HostValue person = findElement(host, QStringLiteral("1"));
    // An enumeration value is compared by its identifier. The target held ПочтовымПереводом
    // before, so the reference's value has replaced it.
    EXPECT_EQ(common::ValueText(CallMember(CallMember(person, QStringLiteral("ПолучитьАтрибут"), QStringLiteral("СпособПолученияЗарплаты")),
                                           QStringLiteral("Идентификатор"))),
              QStringLiteral("НаКарту"));
    EXPECT_EQ(history(host, QStringLiteral("1"), QStringLiteral("Должность")),
              (QStringList{"01.01.2019 Стажёр", "10.01.2020 Инженер", "05.02.2021 Ведущий инженер (документ)",
                           "01.03.2023 Старший инженер"}))
        << "values without a valid date and not set by documents are gone; reference values set by documents "
           "are values without a document here";
    EXPECT_EQ(history(host, QStringLiteral("1"), QStringLiteral("СемейноеПоложение")),
              (QStringList{"01.01.2000 Холост", "15.06.2005 Женат"}));
}

TEST_F(SyncWindow, WhileATransferRunsTheFiveButtonsDoNothing)
{
    connectBoth(testing_host::freshTargetBase());
    ScriptedInteraction script;
    openStructureAndControl(script);
    script.clearShown();
    list(1)->setCurrentRow(kReferenceElements.indexOf("1=Иванов Иван Иванович"));
    list(2)->setCurrentRow(0);
    // Set from inside the timer's call. Without it the test could pass even if the extra presses
    // had come before or after the transfer.
    bool ranDuringTheTransfer = false;
    // The first pause of the transfer lets this run: every button pressed
    // once more, and a list click, which only selects.
    QTimer::singleShot(0, &form, [&] {
        ranDuringTheTransfer = form.isRunning();
        for (const char *button : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"})
            click(button);
        clickLine(list(2), "200=Орлов Николай (элемент)");
    });
    // Returns only when the transfer has ended. The timer set above can fire only once the
    // transfer lets events run, which puts its presses in the middle of the run.
    click("SpeedButton1");
    EXPECT_TRUE(ranDuringTheTransfer);
    EXPECT_FALSE(form.isRunning());
    // The first message comes from the click on 200, which has no partner in the reference list:
    // matching still works during a run. The other four are those of a single transfer.
    EXPECT_EQ(script.texts(Kind::Message),
              (QStringList{"Такого элемента нет в другом справочнике", "oleVal.Вид=ГородаСтранМира",
                           "ИспользоватьВладельца = 1", "oleRef2.НайтиПоКоду=1", "Готово"}))
        << "one transfer, no nested one, no dialog";
    EXPECT_EQ(linesOf(list(1)), kReferenceElements) << "no reconnect emptied the list";
    // The selection made in the middle of the run survives it.
    EXPECT_EQ(selectedText(list(2)), QStringLiteral("200=Орлов Николай (элемент)"));
}

TEST_F(SyncWindow, ACloseRequestDuringAListLoadEndsItAtItsNextPauseAndThenCloses)
{
    ScriptedInteraction script;
    // The zero timer waits for the first pause of the load, so the close request arrives while the
    // handler is still at work.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    click("SpeedButton2");
    EXPECT_EQ(list(1)->count(), 1) << "the load ended at the pause after its first line";
    EXPECT_TRUE(form.isVisible()) << "the window closes once the handler has returned";
    // Lets events run until the window has gone, because the close is carried out only after the
    // handler has returned.
    QTRY_VERIFY(!form.isVisible());
    // The interrupted side does not keep its connection.
    EXPECT_FALSE(form.reference().hasConnection());
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

TEST_F(SyncWindow, WhileControlRunsASecondControlAndADoubleClickAreIgnored)
{
    connectBoth();
    ScriptedInteraction script;
    script.dialog(QStringLiteral("Dlg_AttrStr"), [&](QDialog &dialog) {
        // The dialog scripted under this name is the fixture's attrStr, so the cast to its own
        // type is valid; it gives access to the slots and the two lists.
        auto &structure = static_cast<catalog_sync::TDlg_AttrStr &>(dialog);
        // Fires at the first pause of the "Контроль" started below, so all these calls fall into
        // the middle of that run.
        QTimer::singleShot(0, &dialog, [&] {
            structure.SpeedButton1Click();
            // A current line gives the double click something to remove; without one, an unchanged
            // list would prove nothing.
            structure.referenceList()->setCurrentRow(0);
            structure.ListBox1DblClick();
            structure.targetList()->setCurrentRow(0);
            structure.ListBox2DblClick();
        });
        common::ui::clickControl(dialog, "SpeedButton1");
        dialog.accept();
    });
    click("SpeedButton4");
    EXPECT_EQ(script.texts(Kind::Message), kControlMessages);
    // Only the last line is missing, as after an undisturbed run: the first line, chosen for the
    // double click, is still there, and the messages above appear once.
    EXPECT_EQ(attrStr.referenceLines(), kReferenceAttributes.mid(0, kReferenceAttributes.size() - 1));
    EXPECT_EQ(attrStr.targetLines(), kTargetAttributes.mid(0, kTargetAttributes.size() - 1));
}

TEST_F(SyncWindow, ClosingTheStructureDialogEndsControlAtItsNextStep)
{
    connectBoth();
    ScriptedInteraction script;
    script.dialog(QStringLiteral("Dlg_AttrStr"), [&](QDialog &dialog) {
        // The first step lets this run: the dialog closed by its close box.
        QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
        // Starts the run that the timer interrupts. No accept follows, because the timer's call
        // has already closed the dialog.
        common::ui::clickControl(dialog, "SpeedButton1");
    });
    click("SpeedButton4");
    EXPECT_EQ(script.texts(Kind::Message), QStringList()) << "no message after the dialog has gone";
    // Even the lines without a partner are still there, so the run ended before its first removal.
    EXPECT_EQ(attrStr.referenceLines(), kReferenceAttributes);
    EXPECT_EQ(attrStr.targetLines(), kTargetAttributes);
}

TEST_F(SyncWindow, WithoutTheStructureDialogATransferCopiesOnlyCodeNameAndParent)
{
    connectBoth(testing_host::freshTargetBase());
    ScriptedInteraction script;
    list(1)->setCurrentRow(kReferenceElements.indexOf("8=Волкова Елена Викторовна"));
    click("SpeedButton1");
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Готово"});
    list(1)->clearSelection();
    click("SpeedButton1");
    // The record is not cleared between the two presses, so a single message means that the second
    // press added none.
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Готово"}) << "nothing without a selected reference line";

    const common::HostValue host =
        common::ConnectHost(common::kHostServerName, child<QLineEdit>("Edit_Ostrel_Init_2")->text());
    // The parent is 100, a group the target already has, so no parent message came up. The empty
    // last part shows that the city was not copied.
    EXPECT_EQ(elementState(host, QStringLiteral("8")), QStringLiteral("Волкова Елена Викторовна|100|"));
    // The reference has a birth date for this element; it stays empty here because the attribute
    // lists were not filled before the transfer.
    EXPECT_EQ(attributeTexts(host, QStringLiteral("8"), {"ДатаРождения"}), QStringList{""});
    EXPECT_EQ(linesOf(list(2)), kTargetElements) << "the lists are not reloaded";
}
