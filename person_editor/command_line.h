// person_editor's read-only command-line form:
//   person_editor --show COMMANDLINE CODE
// prints the boxes the window fills after finding CODE (dialogs/show_form.h).
#pragma once

#include <QStringList>

namespace person_editor {

int RunShowForm(const QStringList &arguments);

} // namespace person_editor
