// An open or save file dialog as a window declares it: filter, default
// extension, initial folder, file name and options. The window keeps the
// object between showings, as the dialog's settings persist on its form.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace common::ui {

struct FileDialog {
    enum class Kind { Open, Save };

    Kind kind = Kind::Open;
    // Pairs of description and mask joined by "|", masks separated by ";":
    // "Текстовые файлы|*.txt|Все файлы|*.*".
    QString filter{};
    // The selected pair, counted from 1; execute() stores the user's choice.
    int filterIndex = 1;
    // Appended (with a full stop) to a typed name that has no extension.
    QString defaultExt{};
    QString initialDir{};
    // The name offered; after a choice, the full path of the chosen file.
    QString fileName{};

    bool overwritePrompt = false; // save: ask before replacing a file
    bool fileMustExist = false;   // open: only an existing file is accepted
    bool pathMustExist = false;   // the chosen file's folder must exist
    // Qt's file dialogs show no read-only box and can always be resized, so
    // these two need no action; they are kept so that a dialog's declaration
    // reads as its form does, and scripted tests can check it.
    bool hideReadOnly = false;
    bool resizable = false;

    // The window the dialog belongs to; the active window when null.
    QWidget *owner = nullptr;

    // Shows the dialog through the installed interaction; true when the user
    // chose a file.
    bool execute();

    // The filter in Qt's form, one "Описание (*.txt *.ini)" per pair.
    QStringList nameFilters() const;

    bool operator==(const FileDialog &) const = default;
};

} // namespace common::ui
