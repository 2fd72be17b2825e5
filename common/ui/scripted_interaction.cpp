// Scripted answers for tests, with a record of everything shown.
#include "common/ui/scripted_interaction.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace common::ui {
namespace {

// Plays the user's part in tests. The constructor installs the object as the current interaction,
// and the test then queues answers in m_answers. Each prompt from the code under test goes through
// take(), which adds it to m_shown and removes the front answer if it fits; without one, the
// prompt method returns what a Cancel would return. Messages, error boxes and beeps skip the queue
// and only add to m_shown.
bool isFileDialog(Shown::Kind kind)
{
    return kind == Shown::Kind::OpenFile || kind == Shown::Kind::SaveFile;
}

std::string describe(const Shown &shown)
{
    // Empty parts are left out: an input box with title T and prompt P becomes input box titled
    // "T" "P", while a beep is just its kind.
    std::string text = kindName(shown.kind);
    if (!shown.title.isEmpty())
        text += " titled \"" + shown.title.toStdString() + "\"";
    if (!shown.text.isEmpty())
        text += " \"" + shown.text.toStdString() + "\"";
    return text;
}

// The prompt an answer is for, with its article; a file answer fits either
// file dialog.
std::string answerName(Shown::Kind kind)
{
    const std::string name = kind == Shown::Kind::OpenFile ? "file dialog" : kindName(kind);
    // The article follows the first letter, as in "an input box" and "a file dialog". front()
    // needs a name that is not empty, and kindName gives at least "?".
    return (std::string("aeiou").find(name.front()) == std::string::npos ? "a " : "an ") + name;
}

} // namespace

const char *kindName(Shown::Kind kind)
{
    switch (kind) {
    case Shown::Kind::Message: return "message box";
    case Shown::Kind::Error: return "error box";
    case Shown::Kind::Confirmation: return "confirmation";
    case Shown::Kind::Input: return "input box";
    case Shown::Kind::OpenFile: return "open dialog";
    case Shown::Kind::SaveFile: return "save dialog";
    case Shown::Kind::Dialog: return "dialog";
    case Shown::Kind::Beep: return "beep";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind has no name here.
    return "?";
}

void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << describe(shown);
    if (shown.kind == Shown::Kind::Input)
        *out << " starting with \"" << shown.startText.toStdString() << "\"";
}

ScriptedInteraction::ScriptedInteraction()
    : m_previous(installInteraction(this))
{
}

ScriptedInteraction::~ScriptedInteraction()
{
    // Puts back the interaction found at construction. Nested scripts therefore have to end in the
    // reverse of the order in which they were created.
    installInteraction(m_previous);
    for (const Answer &answer : m_answers) {
        ADD_FAILURE() << "the script's answer for " << answerName(answer.kind)
                      << (answer.text.isEmpty() ? "" : " (\"" + answer.text.toStdString() + "\")")
                      << " was never asked for";
    }
}

ScriptedInteraction &ScriptedInteraction::confirmOk()
{
    m_answers.push_back({Shown::Kind::Confirmation, true});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::confirmCancel()
{
    m_answers.push_back({Shown::Kind::Confirmation, false});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::inputOk(const QString &answer)
{
    m_answers.push_back({Shown::Kind::Input, true, answer});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::inputCancel()
{
    m_answers.push_back({Shown::Kind::Input, false});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::fileOk(const QString &path, int filterIndex)
{
    // Either file dialog takes a file answer; OpenFile stands for both.
    m_answers.push_back({Shown::Kind::OpenFile, true, path, filterIndex});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::fileCancel()
{
    m_answers.push_back({Shown::Kind::OpenFile, false});
    return *this;
}

ScriptedInteraction &ScriptedInteraction::dialog(const QString &objectName, DialogDriver driver)
{
    // The objectName travels in the answer's text field, where take() compares it with the name of
    // the dialog shown.
    m_answers.push_back({Shown::Kind::Dialog, true, objectName, 0, std::move(driver)});
    return *this;
}

QStringList ScriptedInteraction::texts(Shown::Kind kind) const
{
    QStringList result;
    for (const Shown &shown : m_shown) {
        if (shown.kind == kind)
            result << shown.text;
    }
    return result;
}

std::optional<ScriptedInteraction::Answer> ScriptedInteraction::take(const Shown &shown)
{
    // Recorded before any check, so a prompt that fails the test still appears in shown().
    m_shown << shown;
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected " << describe(shown) << ": the script has no answer left";
        return std::nullopt;
    }
    const Answer &next = m_answers.front();
    // A save dialog is matched against OpenFile because fileOk and fileCancel queue that kind
    // alone.
    const bool fits = isFileDialog(shown.kind) ? next.kind == Shown::Kind::OpenFile
                                               : next.kind == shown.kind;
    // An answer that does not fit stays at the front: the next prompt is tried against it, and the
    // destructor reports it if it is never used.
    if (!fits) {
        ADD_FAILURE() << "unexpected " << describe(shown) << ": the script's next answer is for "
                      << answerName(next.kind);
        return std::nullopt;
    }
    if (shown.kind == Shown::Kind::Dialog && next.text != shown.text) {
        ADD_FAILURE() << "unexpected " << describe(shown)
                      << ": the script's next answer is for the dialog \""
                      << next.text.toStdString() << "\"";
        return std::nullopt;
    }
    // Copied before pop_front(), which destroys the element that next refers to.
    Answer answer = next;
    m_answers.pop_front();
    return answer;
}

void ScriptedInteraction::message(const QString &text)
{
    m_shown << Shown{Shown::Kind::Message, {}, text};
}

bool ScriptedInteraction::confirm(const QString &text)
{
    const std::optional<Answer> answer = take({Shown::Kind::Confirmation, {}, text});
    return answer && answer->ok;
}

std::optional<QString> ScriptedInteraction::input(const QString &title, const QString &prompt,
                                                  const QString &startText)
{
    const std::optional<Answer> answer = take({Shown::Kind::Input, title, prompt, startText});
    // nullopt is kept for Cancel and for a missing answer; inputOk with an empty string gives an
    // empty QString instead.
    if (!answer || !answer->ok)
        return std::nullopt;
    return answer->text;
}

bool ScriptedInteraction::chooseFile(FileDialog &dialog)
{
    const Shown::Kind kind = dialog.kind == FileDialog::Kind::Save ? Shown::Kind::SaveFile
                                                                   : Shown::Kind::OpenFile;
    // The record takes its copy of the dialog before the lines below change it, so it keeps the
    // file name and filter that were offered.
    const std::optional<Answer> answer = take({kind, {}, dialog.fileName, {}, dialog});
    if (!answer || !answer->ok)
        return false;
    dialog.fileName = answer->text;
    if (answer->filterIndex > 0)
        dialog.filterIndex = answer->filterIndex;
    return true;
}

int ScriptedInteraction::runModal(QDialog &dialog)
{
    const std::optional<Answer> answer =
        take({Shown::Kind::Dialog, dialog.windowTitle(), dialog.objectName()});
    if (!answer)
        return QDialog::Rejected;
    // The same dialog may be run more than once. Without the reset, one that its driver merely
    // hides would return the code of the earlier run.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // The driver runs to its end right here, with no event loop of the dialog's own as exec()
    // would start, so the dialog must be closed by the time it returns.
    answer->driver(dialog);
    // accept() and reject() hide the dialog, so one still visible was not closed. It is rejected
    // here so that it does not stay open for the rest of the test.
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the script left the dialog \"" << dialog.objectName().toStdString()
                      << "\" open; its driver must accept or reject it";
        dialog.reject();
        return QDialog::Rejected;
    }
    return dialog.result();
}

void ScriptedInteraction::error(const QString &text)
{
    m_shown << Shown{Shown::Kind::Error, {}, text};
}

void ScriptedInteraction::beep()
{
    m_shown << Shown{Shown::Kind::Beep};
}

} // namespace common::ui
