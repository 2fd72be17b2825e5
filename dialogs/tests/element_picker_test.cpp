// The element picker against the example base: the host's selection window
// answered by its scripted chooser, the owner's window first for a
// subordinate catalog, and the picker's refusals with their messages.
#include "dialogs/element_picker.h"

#include "dialog_test_base.h"

#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"

#include <QLabel>
#include <QListWidget>

using common::ui::ScriptedInteraction;
using Kind = common::ui::Shown::Kind;

namespace {

// Runs SelectElement with the host's selection windows answered from a queue of scripted codes.
// Each call is judged by its return value, by SelectedElement, which holds the chosen host object,
// and by the messages shown; the labels tell which kind and current code the picker took in. The
// base fixture connects before each test and fails it on teardown if a scripted choice is left
// over, so a queue may hold no answer that the picker does not consume.
class ElementPicker : public dialogs_testing::DialogTest {
protected:
    QString label(const char *name) { return common::ui::formControl<QLabel>(picker, name)->text(); }

    dialogs::TDlg_Select_ElemFromRef picker;
};

} // namespace

TEST_F(ElementPicker, IsTheFormOfItsWindow)
{
    EXPECT_EQ(picker.objectName(), QStringLiteral("Dlg_Select_ElemFromRef"));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Выбор элемента справочника"));
    EXPECT_EQ(label("Label_Ref"), QStringLiteral("???"));
    EXPECT_EQ(label("Label_ElemRef"), QStringLiteral("???"));
    for (const char *name : {"ListBox1", "OKBtn", "CancelBtn", "Panel1", "Panel2"})
        common::ui::formControl(picker, name);
}

TEST_F(ElementPicker, ACatalogWithoutOwnerGoesStraightToTheElementWindow)
{
    ScriptedInteraction script;
    testing_host::scriptHostChoices({"2"});
    // The kind and the current code come with blanks around them, and both labels show them
    // trimmed. The code 7 is only shown: the element chosen is 2, the chooser's answer.
    ASSERT_TRUE(picker.SelectElement(connection, QStringLiteral("  ФизЛица "), QStringLiteral(" 7 ")));
    EXPECT_EQ(text(picker.SelectedElement, "Код"), QStringLiteral("2"));
    EXPECT_EQ(text(picker.SelectedElement, "Наименование"), QStringLiteral("Петрова Мария Сергеевна"));
    EXPECT_EQ(label("Label_Ref"), QStringLiteral("ФизЛица"));
    EXPECT_EQ(label("Label_ElemRef"), QStringLiteral("7"));
    // The choice is made in the host's window, so the form's own list stays empty.
    EXPECT_EQ(common::ui::formControl<QListWidget>(picker, "ListBox1")->count(), 0);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ElementPicker, ASubordinateCatalogAsksForTheOwnerFirst)
{
    ScriptedInteraction script;
    // Owner Казахстан: only its city Алматы may be chosen.
    testing_host::scriptHostChoices({"3", "6"});
    // The answers are consumed in window order: "3" goes to the owner's window, "6" to the
    // element's.
    ASSERT_TRUE(picker.SelectElement(connection, QStringLiteral("ГородаСтранМира"), QString()));
    EXPECT_EQ(text(picker.SelectedElement, "Наименование"), QStringLiteral("Алматы"));

    // Owner Россия: Алматы is not offered, and the choice comes to nothing.
    testing_host::scriptHostChoices({"1", "6"});
    EXPECT_FALSE(picker.SelectElement(connection, QStringLiteral("ГородаСтранМира"), QString()));
    // The call before left Алматы here, so a choice that fails has to clear the result as well as
    // return false.
    EXPECT_TRUE(common::IsEmptyValue(picker.SelectedElement));

    // The owner's window cancelled: the element window follows, unlimited.
    testing_host::scriptHostChoices({"", "6"});
    // Code 6 came to nothing under owner 1 and is found here, because no owner limits the list.
    ASSERT_TRUE(picker.SelectElement(connection, QStringLiteral("ГородаСтранМира"), QString()));
    EXPECT_EQ(text(picker.SelectedElement, "Код"), QStringLiteral("6"));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ElementPicker, RefusalsLeaveNothingSelected)
{
    struct Case {
        const char *kind;
        bool connected;
        QStringList shown;
    };
    // A blank kind and an empty connection are refused silently; only a kind that the
    // configuration lacks is reported by a message.
    const Case cases[] = {
        {"  ", true, {}},
        {"ФизЛица", false, {}},
        {"НетТакого", true, {"Справочник.НетТакого не существует в этой конфигурации"}},
    };
    for (const Case &c : cases) {
        ScriptedInteraction script;
        // An earlier choice is never returned again.
        testing_host::scriptHostChoices({"1"});
        // Uses up the single scripted choice and leaves an element selected, which the refused
        // call below must clear.
        ASSERT_TRUE(picker.SelectElement(connection, QStringLiteral("ФизЛица"), QString()));
        EXPECT_FALSE(picker.SelectElement(c.connected ? connection : common::HostConnection(),
                                          QString::fromUtf8(c.kind), QStringLiteral("1")))
            << c.kind;
        EXPECT_TRUE(common::IsEmptyValue(picker.SelectedElement)) << c.kind;
        EXPECT_EQ(script.texts(Kind::Message), c.shown) << c.kind;
    }
}

TEST_F(ElementPicker, ACancelledChoiceIsFalseWithoutAMessage)
{
    ScriptedInteraction script;
    testing_host::scriptHostChoices({""});
    EXPECT_FALSE(picker.SelectElement(connection, QStringLiteral("ФизЛица"), QStringLiteral("1")));
    EXPECT_TRUE(common::IsEmptyValue(picker.SelectedElement));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ElementPicker, CatalogExistsAsksTheConfiguration)
{
    EXPECT_TRUE(dialogs::CatalogExists(connection, QStringLiteral(" СправПериодРекв ")));
    EXPECT_FALSE(dialogs::CatalogExists(connection, QStringLiteral("НетТакого")));
    // An empty name and an empty connection both answer false instead of ending in an error.
    EXPECT_FALSE(dialogs::CatalogExists(connection, QStringLiteral("")));
    EXPECT_FALSE(dialogs::CatalogExists(common::HostConnection(), QStringLiteral("ФизЛица")));
}
