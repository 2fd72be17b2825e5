// document_editor: edits the header and table lines of payment documents,
// posts them and creates new ones, in its window; prints a document from
// the command line.
#include "document_editor/command_line.h"
#include "document_editor/program_windows.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (document_editor::IsShowForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return document_editor::RunShowForm(arguments);
    }
    return common::ui::runProgram(argc, argv, {.title = QStringLiteral("document_editor")},
                                  document_editor::CreateProgramWindows);
}
