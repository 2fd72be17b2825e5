// Qt's own texts in the user's language: the standard buttons of message
// boxes and dialogs ("Отмена" rather than "Cancel"), the file dialogs'
// labels and the edit boxes' context menus, from Qt's translations folder.
#pragma once

namespace common::ui {

// Installs the translation of Qt's texts for the system locale into the
// running application; Qt keeps its English texts where none is installed
// on the machine.
void installQtTranslations();

} // namespace common::ui
