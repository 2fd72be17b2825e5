// doc_attr_checker's command-line form.
#include "doc_attr_checker/command_line.h"

#include "doc_attr_checker/attribute_lists.h"
#include "doc_attr_checker/messages.h"

#include "common/host/connection.h"
#include "common/text/console.h"
#include "common/text/text.h"
#include "common/ui/handler.h"
#include "common/ui/program_start.h"

#include <QCommandLineParser>

#include <cstdio>

namespace doc_attr_checker {
namespace {

// Runs the attribute listing or the identifier check without a window, writing results to standard
// output and errors to standard error. IsCheckerForm decides whether the arguments ask for this
// form; RunCheckerForm then parses them, connects, and prints either one check message or the
// three sections. The values here are its exit codes.
enum ExitCode { Done = 0, NoConnection = 1, Failed = 2 };

// RunCheckerForm picks these names by index, so their order must stay connect, kind, classify.
const QStringList kOptions = {QStringLiteral("connect"), QStringLiteral("kind"), QStringLiteral("classify")};

} // namespace

bool IsCheckerForm(const QStringList &arguments)
{
    return common::ui::namesAnOption(arguments, kOptions);
}

int RunCheckerForm(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption connectOption(kOptions[0], QString(), QStringLiteral("COMMANDLINE"),
                                           QStringLiteral("/DE:\\Ostrel_example.DB"));
    const QCommandLineOption kindOption(kOptions[1], QString(), QStringLiteral("KIND"),
                                        QStringLiteral("ИзменениеСостоянияФизЛиц"));
    const QCommandLineOption classifyOption(kOptions[2], QString(), QStringLiteral("IDENTIFIER"));
    parser.addOptions({connectOption, kindOption, classifyOption});
    // The parser takes the first entry for the program name, so one is put in front of the
    // arguments. Stray positional words are refused like unknown options.
    if (!parser.parse(QStringList{QStringLiteral("doc_attr_checker")} + arguments)
        || !parser.positionalArguments().isEmpty()) {
        common::PrintLine(stderr, QStringLiteral("usage: doc_attr_checker --connect COMMANDLINE [--kind KIND] [--classify IDENTIFIER]"));
        return Failed;
    }
    const QString kind = parser.value(kindOption);

    const common::HostValue connection = common::ConnectForCommandLine(parser.value(connectOption));
    if (common::IsEmptyValue(connection))
        return NoConnection;

    try {
        if (parser.isSet(classifyOption)) {
            const QString identifier = common::Trim(parser.value(classifyOption));
            // A blank identifier prints nothing and still ends with Done.
            if (!identifier.isEmpty())
                common::PrintLine(stdout, CheckMessage(ClassifyAttr(connection, kind, identifier), identifier, kind));
        } else {
            // Lines are printed as each piece arrives, so those read before a failing host call
            // are already out when the catch below returns Failed.
            ReadAttributeSections(connection, kind, [](const QStringList &lines) {
                for (const QString &line : lines)
                    common::PrintLine(stdout, line);
            });
        }
    } catch (const std::exception &error) {
        common::PrintLine(stderr, common::ui::errorText(error));
        return Failed;
    }
    return Done;
}

} // namespace doc_attr_checker
