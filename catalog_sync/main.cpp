// catalog_sync: keeps the catalog ФизЛица of a target base in step with a
// reference base, in its window or from the command line.
#include "catalog_sync/attr_structure_dialog.h"
#include "catalog_sync/command_line.h"
#include "catalog_sync/elem_info_dialog.h"
#include "catalog_sync/main_form.h"

#include "common/ui/program_start.h"

int main(int argc, char **argv)
{
    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("catalog_sync"),
         .commandLine = {.recognises = catalog_sync::IsSyncForm, .run = catalog_sync::RunSyncForm}},
        [](common::ui::ProgramWindows &windows) {
            // The window first, then the contents dialog and the structure
            // dialog, which the window reaches once they exist.
            auto &form = windows.create<catalog_sync::TForm1>();
            form.setDialogs(windows.create<catalog_sync::TDlg_Elem_Info>(), windows.create<catalog_sync::TDlg_AttrStr>());
        });
}
