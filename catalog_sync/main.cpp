// catalog_sync: keeps the catalog ФизЛица of a target base in step with a
// reference base, in its window or from the command line.
#include "catalog_sync/attr_structure_dialog.h"
#include "catalog_sync/command_line.h"
#include "catalog_sync/elem_info_dialog.h"
#include "catalog_sync/main_form.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (catalog_sync::IsSyncForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return catalog_sync::RunSyncForm(arguments);
    }
    return common::ui::runProgram(
        argc, argv, {.title = QStringLiteral("catalog_sync")}, [](common::ui::ProgramWindows &windows) {
            // The window first, then the contents dialog and the structure
            // dialog, which the window reaches once they exist.
            auto &form = windows.create<catalog_sync::TForm1>();
            form.setDialogs(windows.create<catalog_sync::TDlg_Elem_Info>(), windows.create<catalog_sync::TDlg_AttrStr>());
        });
}
