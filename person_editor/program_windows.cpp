// The program's windows.
#include "person_editor/program_windows.h"

#include "person_editor/main_form.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/long_string_editor.h"

namespace person_editor {

// Creates the main form first and then the dialogs that its edit buttons open, all in the
// collection the caller passes, and hands the dialogs to the form once they exist.
void CreateProgramWindows(common::ui::ProgramWindows &windows)
{
    auto &form = windows.create<TForm1>();
    auto &valuePicker = windows.create<dialogs::TDlg_Select_ValueOfEnum>();
    auto &elementPicker = windows.create<dialogs::TDlg_Select_ElemFromRef>();
    auto &stringEditor = windows.create<dialogs::TDlg_Edit_AttrString0>();
    form.setDialogs(valuePicker, elementPicker, stringEditor);
}

} // namespace person_editor
