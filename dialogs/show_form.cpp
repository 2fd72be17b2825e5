// The catalog editors' command-line form.
#include "dialogs/show_form.h"

#include "common/host/connection.h"
#include "common/text/console.h"
#include "common/text/text.h"
#include "common/ui/handler.h"

#include <cstdio>

namespace dialogs {
namespace {

// Prints the attribute boxes of one catalog element on the command line. RunShowForm checks the
// arguments, connects, opens the catalog and lets ShowElementByCode call the form's
// attributeBoxes; BoxLine then turns each box into one output line. Messages go to stderr, so
// stdout carries only box lines, and the returned ExitCode tells how the run ended.
enum ExitCode { Shown = 0, NoConnection = 1, Failed = 2 };

const QString kShowOption = QStringLiteral("--show");

} // namespace

bool IsShowForm(const QStringList &arguments)
{
    // The emptiness test must come first, since front() needs a non-empty list.
    return !arguments.isEmpty() && arguments.front() == kShowOption;
}

QString BoxLine(const BoxText &box)
{
    QString text;
    text.reserve(box.text.size());
    for (const QChar c : box.text) {
        switch (c.unicode()) {
        // The backslash is doubled so that a real line break, printed as \n, differs from a typed
        // backslash and n, printed as \\n.
        case u'\\': text += QStringLiteral("\\\\"); break;
        case u'\n': text += QStringLiteral("\\n"); break;
        case u'\r': text += QStringLiteral("\\r"); break;
        case u'\t': text += QStringLiteral("\\t"); break;
        default: text += c;
        }
    }
    return box.box + u'\t' + text;
}

int RunShowForm(const QStringList &arguments, const ShowForm &form)
{
    bool isNumber = false;
    // With any count other than three isNumber stays false, so the check below covers both the
    // count and the code. A number outside the int range, such as 3000000000, is refused too.
    const int code = arguments.size() == 3 ? common::Trim(arguments[2]).toInt(&isNumber) : 0;
    if (!IsShowForm(arguments) || !isNumber) {
        common::PrintLine(stderr, QStringLiteral("usage: %1 --show COMMANDLINE CODE").arg(form.program));
        return Failed;
    }
    // The code as the window's spin edit shows it after taking the value.
    const QString codeText = QString::number(code);

    const common::HostValue connection = common::ConnectForCommandLine(arguments[1]);
    if (common::IsEmptyValue(connection))
        return NoConnection;

    try {
        const common::HostValue catalog = OpenCatalog(connection, form.catalogKind);
        if (common::IsEmptyValue(catalog)) {
            common::PrintLine(stderr, kCatalogOpenFailedMessage);
            return Failed;
        }
        const ElementShown shown = ShowElementByCode(catalog, code, [&] {
            return form.attributeBoxes(connection, catalog, codeText);
        });
        if (shown.found == ElementFound::NotFound) {
            common::PrintLine(stderr, ElementNotFoundMessage(codeText));
            return Failed;
        }
        // Printing starts after the boxes have been read, so a host failure during reading leaves
        // stdout without partial output.
        for (const BoxText &box : shown.boxes)
            common::PrintLine(stdout, BoxLine(box));
    } catch (const std::exception &error) {
        common::PrintLine(stderr, common::ui::errorText(error));
        return Failed;
    }
    return Shown;
}

} // namespace dialogs
