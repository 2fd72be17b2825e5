// periodic_editor's command-line form.
#include "periodic_editor/command_line.h"

#include "periodic_editor/attribute_type.h"
#include "periodic_editor/history_lines.h"
#include "periodic_editor/periodic_attributes.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "common/text/console.h"
#include "common/text/text.h"
#include "common/ui/handler.h"

#include <cstdio>

namespace periodic_editor {
namespace {

// Lists an element's attribute histories on standard output for the --history form and reports
// failures on standard error. RunHistoryForm checks the arguments and connects, listHistory finds
// the element by its code, and printHistory reads and prints one attribute. The result is one of
// the ExitCode values, with a failed connection kept apart from other failures.
enum ExitCode { Done = 0, NoConnection = 1, Failed = 2 };

const QString kOption = QStringLiteral("--history");

// The history of one attribute; the failure's text, or nothing when listed.
std::optional<QString> printHistory(const common::HostConnection &connection, const FoundElement &found,
                                    const QString &attrName)
{
    // The kind is asked of the found element, and the attribute checks and the message below use
    // this answer.
    const QString kind = common::TrimmedText(common::CallMember(found.element, "Вид"));
    // Checked first because AttributeTypeCode gives a code for a missing attribute too, not an
    // error.
    if (!AttributeExists(connection, kind, attrName))
        return QStringLiteral("Реквизит ") + attrName + QStringLiteral(" не найден в справочнике ") + kind;
    const HistoryLines history =
        ReadHistoryLines({connection, found.catalog, found.element}, attrName, AttributeTypeCode(connection, kind, attrName));
    // Tested before the loop, so a failed attribute prints none of its entries.
    if (history.failure)
        return HistoryFailureText(*history.failure);
    for (const HistoryEntry &entry : history.entries)
        common::PrintLine(stdout, entry.line);
    return std::nullopt;
}

int listHistory(const common::HostConnection &connection, const QString &code, const QString &attribute)
{
    const std::optional<FoundElement> found = FindElement(connection, kPeriodicCatalog, code);
    if (!found) {
        common::PrintLine(stderr, ElementNotFoundText(code));
        return Failed;
    }
    // An empty attribute means all of kPeriodicAttributes; an ATTRIBUTE argument of blanks is
    // trimmed to empty and has the same effect.
    if (!attribute.isEmpty()) {
        const std::optional<QString> failure = printHistory(connection, *found, attribute);
        if (failure)
            common::PrintLine(stderr, *failure);
        return failure ? Failed : Done;
    }
    for (const QString &name : kPeriodicAttributes) {
        common::PrintLine(stdout, name);
        // The first failure ends the listing, with this name and the earlier histories already
        // printed.
        if (const std::optional<QString> failure = printHistory(connection, *found, name)) {
            common::PrintLine(stderr, *failure);
            return Failed;
        }
        common::PrintLine(stdout, QString());
    }
    return Done;
}

} // namespace

bool IsHistoryForm(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.front() == kOption;
}

int RunHistoryForm(const QStringList &arguments)
{
    // The count includes the option itself: --history is index 0, COMMANDLINE 1, CODE 2 and the
    // optional ATTRIBUTE 3.
    if (arguments.size() < 3 || arguments.size() > 4) {
        common::PrintLine(stderr, QStringLiteral("usage: periodic_editor --history COMMANDLINE CODE [ATTRIBUTE]"));
        return Failed;
    }
    const QString code = common::Trim(arguments[2]);
    const QString attribute = arguments.size() == 4 ? common::Trim(arguments[3]) : QString();

    const common::HostConnection connection = common::ConnectForCommandLine(arguments[1]);
    if (common::IsEmptyValue(connection))
        return NoConnection;
    // Host calls and history reading may throw from deep inside; here a std::exception becomes one
    // line on standard error and exit code 2.
    try {
        return listHistory(connection, code, attribute);
    } catch (const std::exception &error) {
        common::PrintLine(stderr, common::ui::errorText(error));
        return Failed;
    }
}

} // namespace periodic_editor
