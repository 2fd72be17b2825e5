// person_editor: edits the fixed attributes of the person catalog "ФизЛица",
// in its window or, read only, from the command line.
#include "person_editor/command_line.h"
#include "person_editor/main_form.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/long_string_editor.h"
#include "dialogs/show_form.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (dialogs::IsShowForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return person_editor::RunShowForm(arguments);
    }
    return common::ui::runProgram(argc, argv, {.title = QStringLiteral("person_editor")},
                                  [](common::ui::ProgramWindows &windows) {
        // The main window first, then the dialogs.
        auto &form = windows.create<person_editor::TForm1>();
        auto &valuePicker = windows.create<dialogs::TDlg_Select_ValueOfEnum>();
        auto &elementPicker = windows.create<dialogs::TDlg_Select_ElemFromRef>();
        auto &stringEditor = windows.create<dialogs::TDlg_Edit_AttrString0>();
        form.setDialogs(valuePicker, elementPicker, stringEditor);
    });
}
