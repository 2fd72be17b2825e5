// The interaction seam: every message box, confirmation, input box, file
// dialog, program dialog and error box of the tools goes through the one
// Interaction installed here. Programs call the free functions below; tests
// install a ScriptedInteraction (scripted_interaction.h) that answers them.
#pragma once

#include <QString>
#include <optional>

class QDialog;

namespace common::ui {

struct FileDialog;

// What a program may ask of the user. All calls run on the user-interface
// thread and return only when the user has answered.
class Interaction {
public:
    virtual ~Interaction() = default;

    // A message box with an OK button.
    virtual void message(const QString &text) = 0;
    // A confirmation box with OK and Cancel; true for OK.
    virtual bool confirm(const QString &text) = 0;
    // A text input box; nothing on Cancel, the text (possibly empty) on OK.
    virtual std::optional<QString> input(const QString &title, const QString &prompt,
                                         const QString &startText) = 0;
    // An open or save dialog as `dialog` describes it; on a choice the
    // dialog's fileName and filterIndex are updated and true is returned.
    virtual bool chooseFile(FileDialog &dialog) = 0;
    // Shows one of the program's own dialogs modally; its result code.
    virtual int runModal(QDialog &dialog) = 0;
    // The platform's error box for an error that ended a handler.
    virtual void error(const QString &text) = 0;
    // The system's default beep.
    virtual void beep() = 0;
};

// The installed interaction; the Qt dialogs when none is installed.
Interaction &interaction();

// Installs `replacement` (nullptr restores the Qt dialogs) and returns the one
// installed before, so that a caller can put it back.
Interaction *installInteraction(Interaction *replacement);

// Shorthands for the installed interaction.
void showMessage(const QString &text);
bool confirm(const QString &text);
std::optional<QString> inputText(const QString &title, const QString &prompt,
                                 const QString &startText = {});
int runModal(QDialog &dialog);
void showError(const QString &text);
void beep();

} // namespace common::ui
