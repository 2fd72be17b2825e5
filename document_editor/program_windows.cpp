// The program's windows.
#include "document_editor/program_windows.h"

#include "document_editor/main_form.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"

namespace document_editor {

// Creates the main form ahead of both pickers and then hands it references to them, so the pickers
// must exist for as long as the form uses them.
void CreateProgramWindows(common::ui::ProgramWindows &windows)
{
    auto &form = windows.create<TForm1>();
    auto &valuePicker = windows.create<dialogs::TDlg_Select_ValueOfEnum>();
    auto &elementPicker = windows.create<dialogs::TDlg_Select_ElemFromRef>();
    form.UsePickers(valuePicker, elementPicker);
}

} // namespace document_editor
