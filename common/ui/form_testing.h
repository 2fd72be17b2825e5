// Driving and checking the tools' forms in tests: a control found by the
// name its form gives it, a click on a button so found, whether an edit
// box shows its whole text at its present size, and the names of the
// windows a program created.
#pragma once

#include "common/ui/program_start.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

class QLineEdit;

namespace common::ui {

// The form's control of that name and type; a test failure and null when
// the form has none.
template <class Control = QWidget>
Control *formControl(const QWidget &form, const char *name)
{
    Control *found = form.findChild<Control *>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control " << name;
    return found;
}

// A left click on the form's button of that name.
void clickControl(const QWidget &form, const char *name);

// Whether an edit box is wide enough to show the whole of its text.
bool showsWholeText(const QLineEdit *box);

// The object names of the program's windows, in the order of their
// creation.
QStringList windowNames(const ProgramWindows &windows);

} // namespace common::ui
