// The long-string editor: headings and text in, the edited text with its
// line breaks out, and Cancel.
#include "dialogs/long_string_editor.h"

#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"
#include "testing/qt_printers.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using common::ui::ScriptedInteraction;

// Checks the editor first as a bare form and then through EditText, which fills the two headings
// and the memo, runs the dialog and returns true for OK and false for Cancel. Text() gives the
// memo's content afterwards. The dialog runs inside EditText, so each handler is registered before
// the call it answers. No host connection is needed.
TEST(LongStringEditor, IsTheFormOfItsWindow)
{
    dialogs::TDlg_Edit_AttrString0 editor;
    EXPECT_EQ(editor.objectName(), QStringLiteral("Dlg_Edit_AttrString0"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Редактирование строки неораниченной длины"));
    // With both hints absent the title bar offers neither a system menu nor a close button.
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(editor.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(common::ui::formControl<QPlainTextEdit>(editor, "Memo1")->toPlainText(), QStringLiteral("Memo1"));
    for (const char *name : {"Label_idRef", "Label_idAttr"})
        EXPECT_EQ(common::ui::formControl<QLabel>(editor, name)->text(), QStringLiteral("???"));
}

TEST(LongStringEditor, ShowsTheLinesAndGivesBackTheEditedText)
{
    dialogs::TDlg_Edit_AttrString0 editor;
    ScriptedInteraction script;
    script.dialog("Dlg_Edit_AttrString0", [](QDialog &dialog) {
        EXPECT_EQ(common::ui::formControl<QLabel>(dialog, "Label_idRef")->text(), QStringLiteral("ФизЛица"));
        EXPECT_EQ(common::ui::formControl<QLabel>(dialog, "Label_idAttr")->text(),
                  QStringLiteral("ДополнительнаяИнформация"));
        auto *memo = common::ui::formControl<QPlainTextEdit>(dialog, "Memo1");
        // Two line breaks make three blocks, the last one empty. Blocks count from zero, so block
        // 1 is the second line, with its blanks kept.
        EXPECT_EQ(memo->document()->blockCount(), 3);
        EXPECT_EQ(memo->document()->findBlockByNumber(1).text(), QStringLiteral("  вторая "));
        // The appended text starts a new block after the empty third one, hence the two line
        // breaks before it in the result.
        memo->appendPlainText(QStringLiteral("четвёртая"));
        common::ui::clickControl(dialog, "OKBtn");
    });
    ASSERT_TRUE(editor.EditText(QStringLiteral("ФизЛица"), QStringLiteral("ДополнительнаяИнформация"),
                                QStringLiteral("первая\n  вторая \n")));
    EXPECT_EQ(editor.Text(), QStringLiteral("первая\n  вторая \n\nчетвёртая"));

    script.dialog("Dlg_Edit_AttrString0", [](QDialog &dialog) { common::ui::clickControl(dialog, "CancelBtn"); });
    EXPECT_FALSE(editor.EditText(QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("текст")));
    // The same editor is used again, and its text is that of the second call, with nothing left of
    // the first edit.
    EXPECT_EQ(editor.Text(), QStringLiteral("текст"));
}
