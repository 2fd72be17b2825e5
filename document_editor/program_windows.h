// document_editor's windows in the order the program creates them: the main
// window, then the enumeration value picker and the catalog element picker,
// which the main window uses.
#pragma once

#include "common/ui/program_start.h"

namespace document_editor {

void CreateProgramWindows(common::ui::ProgramWindows &windows);

} // namespace document_editor
