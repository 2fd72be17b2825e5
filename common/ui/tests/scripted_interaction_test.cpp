// The scripted interaction: answers in order, a record of what was shown, and
// a test failure for every prompt the script did not foresee.
#include "common/ui/scripted_interaction.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using common::ui::FileDialog;
using common::ui::ScriptedInteraction;
using common::ui::Shown;
using Kind = common::ui::Shown::Kind;

// Calls the free functions that ordinary code calls, such as confirm() and runModal(), and checks
// what the installed ScriptedInteraction returns and records. The first tests take each kind of
// answer through its normal course; the later ones cover a dialog left open, prompts the script
// did not foresee, and scripts inside one another. Failures provoked on purpose are caught with
// EXPECT_NONFATAL_FAILURE, which checks their text and keeps them from failing the test itself.
TEST(ScriptedInteraction, AnswersPromptsInOrderAndRecordsThem)
{
    ScriptedInteraction script;
    // Five answers for the five prompts below, in the same order. The message, the error box and
    // the beep that follow take none, so no answer is pending at the end.
    script.confirmOk().confirmCancel().inputOk(QStringLiteral("Иванов")).inputOk({}).inputCancel();

    EXPECT_TRUE(common::ui::confirm(QStringLiteral("Провести документ ?")));
    EXPECT_FALSE(common::ui::confirm(QStringLiteral("Удалить строку ?")));
    EXPECT_EQ(common::ui::inputText(QStringLiteral("Наименование"), QStringLiteral("Новое значение"),
                                    QStringLiteral("Петров")),
              QStringLiteral("Иванов"));
    // An empty answer is an answer; only Cancel gives none.
    EXPECT_EQ(common::ui::inputText(QStringLiteral("Т"), QStringLiteral("П")), QString());
    EXPECT_EQ(common::ui::inputText(QStringLiteral("Т"), QStringLiteral("П")), std::nullopt);
    common::ui::showMessage(QStringLiteral("Нет соединения с Ostrel"));
    common::ui::showError(QStringLiteral("Method 'X' not supported by automation object"));
    common::ui::beep();

    // The fields are kind, title, text and starting text. Shown compares all its members, so
    // fields left out here, the file dialog among them, must still have their defaults in the
    // record.
    const QList<Shown> expected = {
        {Kind::Confirmation, {}, QStringLiteral("Провести документ ?")},
        {Kind::Confirmation, {}, QStringLiteral("Удалить строку ?")},
        {Kind::Input, QStringLiteral("Наименование"), QStringLiteral("Новое значение"),
         QStringLiteral("Петров")},
        {Kind::Input, QStringLiteral("Т"), QStringLiteral("П")},
        {Kind::Input, QStringLiteral("Т"), QStringLiteral("П")},
        {Kind::Message, {}, QStringLiteral("Нет соединения с Ostrel")},
        {Kind::Error, {}, QStringLiteral("Method 'X' not supported by automation object")},
        {Kind::Beep},
    };
    EXPECT_EQ(script.shown(), expected);
    EXPECT_EQ(script.texts(Kind::Message), QStringList{QStringLiteral("Нет соединения с Ostrel")});
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST(ScriptedInteraction, FileAnswersFillTheDialog)
{
    ScriptedInteraction script;
    // The first answer also chooses filter 2, the second leaves the filter alone, and the third is
    // a Cancel.
    script.fileOk(QStringLiteral("/tmp/a.ini"), 2).fileOk(QStringLiteral("/tmp/b.txt")).fileCancel();

    FileDialog save{.kind = FileDialog::Kind::Save,
                    .filter = QStringLiteral("Тектовые файлы|*.txt|INI-файлы|*.ini"),
                    .fileName = QStringLiteral("ole_Brevant_str.txt"),
                    .overwritePrompt = true};
    // Copied before execute() changes the name and the filter, for comparison with what the script
    // recorded when the dialog was shown.
    const FileDialog asDeclared = save;
    EXPECT_TRUE(save.execute());
    EXPECT_EQ(save.fileName, QStringLiteral("/tmp/a.ini"));
    EXPECT_EQ(save.filterIndex, 2);

    FileDialog open{.filter = QStringLiteral("Все файлы|*.*"), .fileMustExist = true};
    EXPECT_TRUE(open.execute());
    EXPECT_EQ(open.fileName, QStringLiteral("/tmp/b.txt"));
    // fileOk was given no index for this dialog, so the index it started with stays.
    EXPECT_EQ(open.filterIndex, 1);
    EXPECT_FALSE(open.execute());
    // A Cancel must not touch the dialog, so the name from the previous execute() is still there.
    EXPECT_EQ(open.fileName, QStringLiteral("/tmp/b.txt"));

    // An assertion, because the lines below index into the list.
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].kind, Kind::SaveFile);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("ole_Brevant_str.txt"));
    EXPECT_EQ(script.shown()[0].file, asDeclared);
    EXPECT_EQ(script.shown()[1].kind, Kind::OpenFile);
}

// Runs one dialog object twice, accepted the first time and rejected the second, with an answer
// queued for each run.
TEST(ScriptedInteraction, DialogsAreDrivenWhileShown)
{
    ScriptedInteraction script;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Dlg_Select_ElemFromRef"));
    dialog.setWindowTitle(QStringLiteral("Выбор элемента"));
    auto *edit = new QLineEdit(&dialog);
    script.dialog(QStringLiteral("Dlg_Select_ElemFromRef"), [edit](QDialog &shown) {
        EXPECT_TRUE(shown.isVisible());
        // What the driver enters stays in the controls after the dialog closes, which is how the
        // caller reads it below.
        edit->setText(QStringLiteral("15"));
        shown.accept();
    });
    script.dialog(QStringLiteral("Dlg_Select_ElemFromRef"), [](QDialog &shown) { shown.reject(); });

    EXPECT_EQ(common::ui::runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("15"));
    EXPECT_FALSE(dialog.isVisible());
    // Rejected, although the result of the run before was Accepted: each run returns its own code.
    EXPECT_EQ(common::ui::runModal(dialog), QDialog::Rejected);
    EXPECT_EQ(script.texts(Kind::Dialog), QStringList(2, QStringLiteral("Dlg_Select_ElemFromRef")));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Выбор элемента"));
}

TEST(ScriptedInteraction, DialogLeftOpenByItsDriverFails)
{
    ScriptedInteraction script;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Dlg_AttrStr"));
    // A driver that does nothing leaves the dialog visible when it returns, which is what
    // runModal() checks for.
    script.dialog(QStringLiteral("Dlg_AttrStr"), [](QDialog &) {});
    // Neither Accepted nor Rejected has this value, so the check below proves that runModal()
    // returned a code.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = common::ui::runModal(dialog),
                            "the script left the dialog \"Dlg_AttrStr\" open");
    EXPECT_EQ(result, QDialog::Rejected);
    // After reporting the failure runModal() closes the dialog itself.
    EXPECT_FALSE(dialog.isVisible());
}

// Every prompt the script did not foresee fails the test with the prompt's
// kind and text, and is answered as Cancel. An answer that did not fit stays
// in the script and is reported when the script ends.
TEST(ScriptedInteraction, UnexpectedPromptsFailNamingThePrompt)
{
    struct Case {
        const char *name;
        // Queues this case's answers, if it has any, before the prompt is opened.
        std::function<void(ScriptedInteraction &)> prepare;
        std::function<bool()> prompt; // true when the prompt was answered as OK
        // Only a part of the message is needed, since EXPECT_NONFATAL_FAILURE looks for it as a
        // substring; the case with a scripted file gives just the end.
        const char *failure;
        const char *leftover; // the failure when the script ends, or nullptr
    };
    const auto confirmation = [] { return common::ui::confirm(QStringLiteral("Удалить строку ?")); };
    const auto input = [] {
        return common::ui::inputText(QStringLiteral("Комментарий"), QStringLiteral("Введите новое значение"))
            .has_value();
    };
    const auto openFile = [] {
        FileDialog dialog{.fileName = QStringLiteral("Brevant.MD")};
        return dialog.execute();
    };
    const auto programDialog = [] {
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Dlg_Elem_Info"));
        return common::ui::runModal(dialog) == QDialog::Accepted;
    };
    const auto nothing = [](ScriptedInteraction &) {};
    const Case cases[] = {
        {"confirmation without answers", nothing, confirmation,
         "unexpected confirmation \"Удалить строку ?\": the script has no answer left", nullptr},
        {"input box without answers", nothing, input,
         "unexpected input box titled \"Комментарий\" \"Введите новое значение\": "
         "the script has no answer left",
         nullptr},
        {"open dialog without answers", nothing, openFile,
         "unexpected open dialog \"Brevant.MD\": the script has no answer left", nullptr},
        {"dialog without answers", nothing, programDialog,
         "unexpected dialog \"Dlg_Elem_Info\": the script has no answer left", nullptr},
        {"confirmation where an input was scripted",
         [](ScriptedInteraction &s) { s.inputOk(QStringLiteral("x")); }, confirmation,
         "unexpected confirmation \"Удалить строку ?\": the script's next answer is for an input box",
         "the script's answer for an input box (\"x\") was never asked for"},
        {"input where a file was scripted",
         [](ScriptedInteraction &s) { s.fileCancel(); }, input,
         "the script's next answer is for a file dialog",
         "the script's answer for a file dialog was never asked for"},
        {"another dialog than scripted",
         [](ScriptedInteraction &s) {
             // This driver must not run, because the names differ. If it did, the prompt would
             // come back as accepted and the check on answeredOk would fail.
             s.dialog(QStringLiteral("Dlg_AttrStr"), [](QDialog &d) { d.accept(); });
         },
         programDialog,
         "unexpected dialog \"Dlg_Elem_Info\": the script's next answer is for the dialog \"Dlg_AttrStr\"",
         "the script's answer for a dialog (\"Dlg_AttrStr\") was never asked for"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Held by a pointer so that reset() can destroy the script inside the macro below, which
        // then catches the failure raised by the destructor.
        auto script = std::make_unique<ScriptedInteraction>();
        c.prepare(*script);
        // Starts as true, so that the check after the prompt shows that it was really answered as
        // Cancel.
        bool answeredOk = true;
        EXPECT_NONFATAL_FAILURE(answeredOk = c.prompt(), c.failure);
        EXPECT_FALSE(answeredOk);
        // The prompt is recorded even though the script had no fitting answer for it.
        EXPECT_EQ(script->shown().size(), 1);
        // The cases without a leftover queued nothing, so their script ends without a failure when
        // the round is over.
        if (c.leftover)
            EXPECT_NONFATAL_FAILURE(script.reset(), c.leftover);
    }
}

TEST(ScriptedInteraction, ScriptsNestAndRestoreTheOneBefore)
{
    // Remembered before any script exists, so that the last check can tell whether the outer
    // script put back the very same object.
    common::ui::Interaction *before = &common::ui::interaction();
    {
        ScriptedInteraction outer;
        EXPECT_EQ(&common::ui::interaction(), &outer);
        {
            ScriptedInteraction inner;
            common::ui::showMessage(QStringLiteral("внутри"));
            EXPECT_EQ(inner.texts(Kind::Message), QStringList{QStringLiteral("внутри")});
        }
        // The inner script is gone by now, and its destructor has made the outer one current
        // again.
        EXPECT_EQ(&common::ui::interaction(), &outer);
        // What is shown goes to the innermost script alone and is not passed on to the one around
        // it.
        EXPECT_TRUE(outer.shown().isEmpty());
    }
    EXPECT_EQ(&common::ui::interaction(), before);
}
