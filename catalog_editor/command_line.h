// catalog_editor's read-only command-line form:
//   catalog_editor --show COMMANDLINE CODE
// prints the boxes the window fills after finding CODE (dialogs/show_form.h).
#pragma once

#include <QStringList>

namespace catalog_editor {

int RunShowForm(const QStringList &arguments);

} // namespace catalog_editor
