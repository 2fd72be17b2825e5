// The program's windows.
#include "periodic_editor/program_windows.h"

#include "periodic_editor/history_dialog.h"
#include "periodic_editor/main_form.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/long_string_editor.h"

namespace periodic_editor {

// Builds the form before the dialogs, so it gets them through useDialogs once they exist. The
// history dialog takes both pickers in its constructor, so they must be created before it. The
// long-string editor's reference goes to nobody.
void CreateProgramWindows(common::ui::ProgramWindows &windows)
{
    auto &form = windows.create<TForm1>();
    auto &valuePicker = windows.create<dialogs::TDlg_Select_ValueOfEnum>();
    auto &elementPicker = windows.create<dialogs::TDlg_Select_ElemFromRef>();
    windows.create<dialogs::TDlg_Edit_AttrString0>();
    auto &history = windows.create<TDlg_AttrPeriod_History>(valuePicker, elementPicker);
    form.useDialogs(valuePicker, elementPicker, history);
}

} // namespace periodic_editor
