// doc_attr_checker: lists a document kind's attributes and tells where an
// identifier belongs, in its window or from the command line.
#include "doc_attr_checker/command_line.h"
#include "doc_attr_checker/main_form.h"

#include "common/ui/program_start.h"

int main(int argc, char **argv)
{
    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("doc_attr_checker"),
         .commandLine = {.recognises = doc_attr_checker::IsCheckerForm, .run = doc_attr_checker::RunCheckerForm}},
        [](common::ui::ProgramWindows &windows) { windows.create<doc_attr_checker::TForm1>(); });
}
