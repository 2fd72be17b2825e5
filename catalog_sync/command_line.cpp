// catalog_sync's command-line forms.
#include "catalog_sync/command_line.h"

#include "catalog_sync/attribute_structure.h"
#include "catalog_sync/base_side.h"
#include "catalog_sync/element_lines.h"
#include "catalog_sync/messages.h"
#include "catalog_sync/transfer.h"

#include "common/host/connection.h"
#include "common/text/console.h"
#include "common/text/text.h"
#include "common/ui/handler.h"
#include "common/ui/program_start.h"

#include <QCommandLineParser>

#include <cstdio>
#include <utility>

namespace catalog_sync {
namespace {

// The enumeration is unscoped so that its values can be returned directly as the program's int
// exit status.
enum ExitCode { Done = 0, NoConnection = 1, Failed = 2, TransferFailed = 3 };

// RunSyncForm takes the names by position, from kOptions[0] to kOptions[4], so a new option
// belongs at the end and the present order has to stay.
const QStringList kOptions = {QStringLiteral("reference"), QStringLiteral("target"), QStringLiteral("structure"),
                              QStringLiteral("transfer"), QStringLiteral("without")};

const QString kUsage = QStringLiteral(
    "usage: catalog_sync --reference COMMANDLINE --target COMMANDLINE --structure\n"
    "       catalog_sync --reference COMMANDLINE --target COMMANDLINE --transfer CODE[,CODE...] [--without ATTRIBUTE,...]");

// Every message on a line of its own; nothing waits.
class PrintingFeedback final : public SyncFeedback {
public:
    void message(const QString &text) override { common::PrintLine(stdout, text); }
    // Without a window there are no events to deliver and no close request, so a run here goes on
    // until it finishes or a call throws.
    void pause() override {}
};

// Items are trimmed and empty ones dropped: "12, ,15" gives "12" and "15", and an empty value
// gives an empty list, since the single empty item from the split is left out.
QStringList listArgument(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(QLatin1Char(','))) {
        if (const QString trimmed = common::Trim(item); !trimmed.isEmpty())
            items.append(trimmed);
    }
    return items;
}

// Connects a side as its connect button does; false after printing why not.
bool connectSide(BaseSide &side, const QString &commandLine)
{
    const ConnectOutcome outcome = ConnectSide(side, commandLine);
    if (outcome == ConnectOutcome::Connected)
        return true;
    const QString message = ConnectMessage(outcome);
    // ConnectMessage is empty when the catalog object came back empty, so the general text stands
    // in and the user still sees a reason for the exit status.
    common::PrintLine(stderr, message.isEmpty() ? common::kNoConnectionMessage : message);
    return false;
}

// Passes a callback that appends each line as it is read; when a host call throws, the partly
// filled list is lost with the exception and nothing is checked or transferred.
PlainAttributeList attributeList(const BaseSide &side)
{
    PlainAttributeList list;
    ReadAttributeLines(side.connection, [&list](const QString &line) { list.append(line); });
    return list;
}

void printList(const QString &caption, const AttributeList &list)
{
    common::PrintLine(stdout, caption);
    for (const QString &line : list.lines())
        common::PrintLine(stdout, line);
}

// Removes the attributes from the list; false, naming it, for one the list
// does not hold.
bool removeAttributes(PlainAttributeList &list, const QStringList &identifiers)
{
    for (const QString &identifier : identifiers) {
        // The lines are fetched afresh for each identifier because a removal shifts the indexes.
        // An identifier given twice fails the second time, as its line is already gone. Letter
        // case does not matter.
        const int index = FindLineByKey(list.lines(), identifier);
        if (index < 0) {
            common::PrintLine(stderr, QStringLiteral("Реквизита <%1> нет в списке эталона").arg(identifier));
            return false;
        }
        list.remove(index);
    }
    return true;
}

} // namespace

bool IsSyncForm(const QStringList &arguments)
{
    return common::ui::namesAnOption(arguments, kOptions);
}

int RunSyncForm(const QStringList &arguments)
{
    QCommandLineParser parser;
    // The default values equal the initial texts of the window's two command-line fields, so
    // --reference and --target may be left out.
    const QCommandLineOption referenceOption(kOptions[0], QString(), QStringLiteral("COMMANDLINE"),
                                             QStringLiteral("/DD:\\Ostrel_example.DB"));
    const QCommandLineOption targetOption(kOptions[1], QString(), QStringLiteral("COMMANDLINE"),
                                          QStringLiteral("/DD:\\Ostrel_example.DB_synhro"));
    const QCommandLineOption structureOption(kOptions[2]);
    const QCommandLineOption transferOption(kOptions[3], QString(), QStringLiteral("CODES"));
    const QCommandLineOption withoutOption(kOptions[4], QString(), QStringLiteral("ATTRIBUTES"));
    parser.addOptions({referenceOption, targetOption, structureOption, transferOption, withoutOption});
    // The parser takes the first entry for the program's name and skips it, so one is put in
    // front. Unlike process(), parse() returns false on an error and leaves the program running,
    // so the usage text can be printed below.
    const bool parsed = parser.parse(QStringList{QStringLiteral("catalog_sync")} + arguments);
    const bool structure = parsed && parser.isSet(structureOption);
    const QStringList codes = parsed ? listArgument(parser.value(transferOption)) : QStringList();
    // The equality holds when both or neither of --structure and --transfer are given, so just one
    // of them is accepted. A value such as "," passes the parser but yields no codes and is
    // refused, and --without is refused together with --structure.
    if (!parsed || !parser.positionalArguments().isEmpty() || structure == parser.isSet(transferOption)
        || (parser.isSet(transferOption) && codes.isEmpty()) || (structure && parser.isSet(withoutOption))) {
        common::PrintLine(stderr, kUsage);
        return Failed;
    }

    BaseSide reference;
    BaseSide target;
    PrintingFeedback feedback;
    // The reference side is connected first, and a failure there returns before the target is
    // tried. The pairs hold pointers so that the objects declared above are filled, not copies.
    for (const auto &[side, commandLine] : {std::pair{&reference, parser.value(referenceOption)},
                                             std::pair{&target, parser.value(targetOption)}}) {
        try {
            if (!connectSide(*side, commandLine))
                return NoConnection;
        } catch (const std::exception &error) {
            // The server did not start: its reason, then what the window says
            // for a connection it could not make. A call failing once the
            // base is open is a failed host call like any other.
            common::PrintLine(stderr, common::ui::errorText(error));
            // ConnectSide stores the connection before it makes further calls, so a connection
            // held here means that the base was opened and a later call failed: status 2 rather
            // than 1.
            if (side->hasConnection())
                return Failed;
            common::PrintLine(stderr, common::kNoConnectionMessage);
            return NoConnection;
        }
    }

    try {
        PlainAttributeList referenceAttributes = attributeList(reference);
        PlainAttributeList targetAttributes = attributeList(target);
        // Both forms run the check first. For a transfer it cuts the reference list down to the
        // attributes that both bases have, and that list is what TransferElement receives.
        RunControl(referenceAttributes, targetAttributes, feedback);
        if (structure) {
            printList(kReferenceCaption, referenceAttributes);
            printList(kTargetCaption, targetAttributes);
            return Done;
        }
        // This comes after the check, so an attribute that the check has already removed counts as
        // not in the list and ends the run before anything is transferred.
        if (!removeAttributes(referenceAttributes, listArgument(parser.value(withoutOption))))
            return Failed;
        int status = Done;
        for (const QString &code : codes) {
            // A code that fails does not stop the ones after it, and a later success does not
            // reset the status. An exception does end the run, leaving the remaining codes
            // untried.
            const bool done = TransferElement(reference, target, code, referenceAttributes.lines(), feedback);
            feedback.message(done ? kDoneMessage : kFailedMessage);
            if (!done)
                status = TransferFailed;
        }
        return status;
    } catch (const std::exception &error) {
        common::PrintLine(stderr, common::ui::errorText(error));
        return Failed;
    }
}

} // namespace catalog_sync
