// The host program `ostrel`. Its headless forms build bases; the form that
// opens a base in the host's main window is `ostrel COMMANDLINE`, and
// `--eval` and `--batch` run the host's language on a base.
#include "host/ostrel/headless_forms.h"
#include "host/ostrel/host_forms.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (host::ostrel::isHeadlessForm(arguments)) {
        QCoreApplication app(argc, argv);
        return host::ostrel::runHeadlessForm(arguments);
    }
    if (host::ostrel::isHostForm(arguments))
        return host::ostrel::runHostForm(argc, argv, arguments);
    QTextStream(stderr) << "usage: ostrel COMMANDLINE\n"
                           "       ostrel --eval COMMANDLINE EXPRESSION\n"
                           "       ostrel --batch COMMANDLINE FILE\n"
                           "       ostrel --create-example [--force]\n"
                           "       ostrel --create-base FOLDER CONFIGURATION [SEED...] [--module FILE] [--force]\n"
                           "       ostrel --create-large FOLDER [--catalogs N] [--attributes M] [--documents K] [--elements E]\n";
    return 2;
}
