// The interaction tests install: it answers prompts from a script, in the
// order given, records everything shown, and fails the running test at once
// when a prompt opens that the script did not expect.
//
//   common::ui::ScriptedInteraction script;       // installed until it is destroyed
//   script.confirmOk().inputOk("Иванов");         // answers for the next two prompts
//   QTest::mouseClick(form.findChild<QWidget *>("SpeedButton7"), Qt::LeftButton);
//   EXPECT_EQ(script.texts(Shown::Kind::Message), QStringList{"Записано"});
//
// Messages, error boxes and beeps need no answer; they are only recorded.
// Confirmations, input boxes, file dialogs and program dialogs each take the
// next answer, which must be of their kind. A prompt without a fitting answer
// is a test failure naming the prompt and its text; it is then answered with
// Cancel so that the code under test stops as a user's Cancel would stop it.
// Answers still unused when the script is destroyed are a failure as well.
#pragma once

#include "common/ui/file_dialog.h"
#include "common/ui/interaction.h"
#include "testing/qt_printers.h"

#include <QList>
#include <deque>
#include <functional>
#include <ostream>

namespace common::ui {

// One thing the code under test showed, in the order shown.
struct Shown {
    enum class Kind { Message, Error, Confirmation, Input, OpenFile, SaveFile, Dialog, Beep };

    Kind kind = Kind::Message;
    // Input: the box's title; Dialog: the dialog's window title.
    QString title{};
    // Message, Error, Confirmation: the text; Input: the prompt; Dialog: the
    // dialog's objectName; OpenFile and SaveFile: the file name offered.
    QString text{};
    // Input: the starting text.
    QString startText{};
    // OpenFile and SaveFile: the dialog as it was when shown.
    FileDialog file{};

    bool operator==(const Shown &) const = default;
};

const char *kindName(Shown::Kind kind);
void PrintTo(const Shown &shown, std::ostream *out);

class ScriptedInteraction final : public Interaction {
public:
    // Drives a program dialog shown through runModal(): sets its controls and
    // closes it with accept() or reject(), whose code runModal() returns.
    using DialogDriver = std::function<void(QDialog &)>;

    ScriptedInteraction();
    ~ScriptedInteraction() override;
    ScriptedInteraction(const ScriptedInteraction &) = delete;
    ScriptedInteraction &operator=(const ScriptedInteraction &) = delete;

    // Answers, used in the order given.
    ScriptedInteraction &confirmOk();
    ScriptedInteraction &confirmCancel();
    ScriptedInteraction &inputOk(const QString &answer);
    ScriptedInteraction &inputCancel();
    // The file chosen in the next open or save dialog; filterIndex 0 keeps the
    // dialog's filter.
    ScriptedInteraction &fileOk(const QString &path, int filterIndex = 0);
    ScriptedInteraction &fileCancel();
    // The next program dialog must have this objectName; the driver runs
    // while the dialog is shown.
    ScriptedInteraction &dialog(const QString &objectName, DialogDriver driver);

    const QList<Shown> &shown() const { return m_shown; }
    // The texts of everything of one kind shown so far, in order.
    QStringList texts(Shown::Kind kind) const;
    void clearShown() { m_shown.clear(); }
    // Answers not used yet.
    int pendingAnswers() const { return int(m_answers.size()); }

    void message(const QString &text) override;
    bool confirm(const QString &text) override;
    std::optional<QString> input(const QString &title, const QString &prompt,
                                 const QString &startText) override;
    bool chooseFile(FileDialog &dialog) override;
    int runModal(QDialog &dialog) override;
    void error(const QString &text) override;
    void beep() override;

private:
    struct Answer {
        Shown::Kind kind;
        bool ok = false;
        QString text{}; // input: the answer; file: the path; dialog: the objectName
        int filterIndex = 0;
        DialogDriver driver{};
    };

    // The next answer when it fits `shown`; a test failure and nothing otherwise.
    std::optional<Answer> take(const Shown &shown);

    Interaction *m_previous = nullptr;
    std::deque<Answer> m_answers;
    QList<Shown> m_shown;
};

} // namespace common::ui
