// periodic_editor's windows in the order the program creates them: the main
// window, then the enumeration value picker, the catalog element picker, the
// long-string editor (which this program never opens) and the history
// dialog, handed to the main window.
#pragma once

#include "common/ui/program_start.h"

namespace periodic_editor {

void CreateProgramWindows(common::ui::ProgramWindows &windows);

} // namespace periodic_editor
