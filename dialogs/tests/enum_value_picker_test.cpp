// The enumeration value picker against the example base: the identifiers in
// the host's order, the line the list starts on, and the results of OK,
// Cancel and OK without a line.
#include "dialogs/enum_value_picker.h"

#include "dialog_test_base.h"

#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTest>

using common::ui::ScriptedInteraction;
using Kind = common::ui::Shown::Kind;

namespace {

// Runs the picker's own dialog under a scripted interaction. A handler is registered first;
// SelectValue then opens the dialog, and the handler inspects the list and presses a button or
// clicks a line while that call is still waiting. Afterwards the outcome is read from the return
// value, SelectedId and SelectedValue, which have to agree: both filled after a choice, both empty
// without one. The identifiers below stand in the order the host gives them, and the tests rely on
// it when they pick a line by its row.
const QStringList kFamilyStates = {"Холост", "Женат", "Разведен", "ВдовецВдова"};

QStringList lines(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

QString selectedLine(const QListWidget &list)
{
    // Reads the selection and not the current row, so a list without a selected line gives a null
    // string, which compares equal to QString().
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

class EnumValuePicker : public dialogs_testing::DialogTest {
protected:
    QListWidget &list() { return *common::ui::formControl<QListWidget>(picker, "ListBox1"); }
    QString label(const char *name) { return common::ui::formControl<QLabel>(picker, name)->text(); }

    dialogs::TDlg_Select_ValueOfEnum picker;
};

} // namespace

TEST_F(EnumValuePicker, IsTheFormOfItsWindow)
{
    EXPECT_EQ(picker.objectName(), QStringLiteral("Dlg_Select_ValueOfEnum"));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Выбор значения перечисления"));
    EXPECT_EQ(label("Label_Enum"), QStringLiteral("???"));
    EXPECT_EQ(label("Label_EnumVal"), QStringLiteral("???"));
    for (const char *name : {"OKBtn", "CancelBtn", "Panel1", "Panel2"})
        common::ui::formControl(picker, name);
}

TEST_F(EnumValuePicker, StartsOnTheCurrentIdentifierWhateverItsLetterCase)
{
    ScriptedInteraction script;
    script.dialog("Dlg_Select_ValueOfEnum", [this](QDialog &dialog) {
        EXPECT_EQ(lines(list()), kFamilyStates);
        // "рАЗВЕДЕН" finds the line "Разведен" without regard to letter case, while the label
        // below keeps the case as passed and loses only the leading blank.
        EXPECT_EQ(selectedLine(list()), QStringLiteral("Разведен"));
        EXPECT_EQ(label("Label_Enum"), QStringLiteral("СемейноеПоложение"));
        EXPECT_EQ(label("Label_EnumVal"), QStringLiteral("рАЗВЕДЕН"));
        // Rows count from zero, so row 3 is the fourth identifier, "ВдовецВдова".
        list().setCurrentRow(3);
        common::ui::clickControl(dialog, "OKBtn");
    });
    ASSERT_TRUE(picker.SelectValue(connection, QStringLiteral(" СемейноеПоложение "), QStringLiteral(" рАЗВЕДЕН")));
    EXPECT_EQ(picker.SelectedId, QStringLiteral("ВдовецВдова"));
    EXPECT_EQ(text(picker.SelectedValue, "Идентификатор"), QStringLiteral("ВдовецВдова"));
    EXPECT_EQ(text(picker.SelectedValue, "Вид"), QStringLiteral("СемейноеПоложение"));
}

TEST_F(EnumValuePicker, ADoubleClickChoosesTheLine)
{
    ScriptedInteraction script;
    script.dialog("Dlg_Select_ValueOfEnum", [this](QDialog &dialog) {
        // The list needs its final layout before a line's position is taken. A failed ASSERT here
        // leaves only the handler, not the whole test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QListWidget &shown = list();
        // visualItemRect gives viewport coordinates, which is why the clicks below go to the
        // viewport and not to the list widget itself.
        const QPoint centre = shown.visualItemRect(shown.item(2)).center();
        // A widget's double click comes after the press that selects the line.
        QTest::mouseClick(shown.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(shown.viewport(), Qt::LeftButton, {}, centre);
    });
    // The list starts on "Холост", so the result "Разведен" can only come from the clicks on row
    // 2.
    ASSERT_TRUE(picker.SelectValue(connection, QStringLiteral("СемейноеПоложение"), QStringLiteral("Холост")));
    EXPECT_EQ(picker.SelectedId, QStringLiteral("Разведен"));
}

TEST_F(EnumValuePicker, NoChoiceIsFalseWithEmptyResults)
{
    struct Case {
        const char *kind, *current;
        const char *button;
    };
    // An identifier not listed selects nothing, and OK then chooses nothing;
    // an enumeration without values is an empty list.
    const Case cases[] = {
        {"СемейноеПоложение", "Замужем", "OKBtn"},
        {"СемейноеПоложение", "Женат", "CancelBtn"},
        {"ВидыЛьгот", "", "OKBtn"},
    };
    for (const Case &c : cases) {
        ScriptedInteraction script;
        // Capturing the loop's variables by reference works because the handler runs inside the
        // SelectValue call of the same pass.
        script.dialog("Dlg_Select_ValueOfEnum", [&](QDialog &dialog) {
            if (QString::fromUtf8(c.kind) == QStringLiteral("ВидыЛьгот")) {
                EXPECT_EQ(list().count(), 0);
            }
            // In the Cancel case the current identifier "Женат" is in the list, so an empty
            // selection is expected only where OK is pressed.
            if (QByteArray(c.button) == "OKBtn") {
                EXPECT_EQ(selectedLine(list()), QString()) << c.current;
            }
            common::ui::clickControl(dialog, c.button);
        });
        // A choice of an earlier call does not stay.
        picker.SelectedId = QStringLiteral("Холост");
        EXPECT_FALSE(picker.SelectValue(connection, QString::fromUtf8(c.kind), QString::fromUtf8(c.current)))
            << c.kind << " " << c.current;
        // The identifier planted before the call must be gone, whichever way the choice failed.
        EXPECT_EQ(picker.SelectedId, QString());
        EXPECT_TRUE(common::IsEmptyValue(picker.SelectedValue));
    }
}

TEST_F(EnumValuePicker, NoConnectionOrABlankKindShowsNothing)
{
    ScriptedInteraction script;
    // No dialog handler is registered: both calls have to return before the window opens.
    EXPECT_FALSE(picker.SelectValue(common::HostConnection(), QStringLiteral("СемейноеПоложение"), QString()));
    EXPECT_FALSE(picker.SelectValue(connection, QStringLiteral("  "), QString()));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(EnumValuePicker, AnUnknownKindEndsTheCallWithTheHostsError)
{
    ScriptedInteraction script;
    // Unlike a blank kind, an unknown one is not turned into false: the error passes through
    // SelectValue to the caller, and no window is shown before it.
    EXPECT_THROW(picker.SelectValue(connection, QStringLiteral("НетТакого"), QString()), common::Error);
    EXPECT_TRUE(script.shown().isEmpty());
}
