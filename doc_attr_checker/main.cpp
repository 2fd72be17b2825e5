// doc_attr_checker: lists a document kind's attributes and tells where an
// identifier belongs, in its window or from the command line.
#include "doc_attr_checker/command_line.h"
#include "doc_attr_checker/main_form.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (doc_attr_checker::IsCheckerForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return doc_attr_checker::RunCheckerForm(arguments);
    }
    return common::ui::runProgram(argc, argv, {.title = QStringLiteral("doc_attr_checker")},
                                  [](common::ui::ProgramWindows &windows) { windows.create<doc_attr_checker::TForm1>(); });
}
