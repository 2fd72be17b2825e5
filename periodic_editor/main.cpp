// periodic_editor: edits the elements of the catalog of periodic attributes
// and their dated history in its window, or lists a history from the
// command line.
#include "periodic_editor/command_line.h"
#include "periodic_editor/history_dialog.h"
#include "periodic_editor/main_form.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/long_string_editor.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (periodic_editor::IsHistoryForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return periodic_editor::RunHistoryForm(arguments);
    }
    return common::ui::runProgram(
        argc, argv, {.title = QStringLiteral("periodic_editor")}, [](common::ui::ProgramWindows &windows) {
            auto &form = windows.create<periodic_editor::TForm1>();
            auto &valuePicker = windows.create<dialogs::TDlg_Select_ValueOfEnum>();
            auto &elementPicker = windows.create<dialogs::TDlg_Select_ElemFromRef>();
            // Created with the others although this program never opens it.
            windows.create<dialogs::TDlg_Edit_AttrString0>();
            auto &history = windows.create<periodic_editor::TDlg_AttrPeriod_History>(valuePicker, elementPicker);
            form.useDialogs(valuePicker, elementPicker, history);
        });
}
