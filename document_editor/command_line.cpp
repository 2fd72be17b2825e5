// document_editor's command-line form.
#include "document_editor/command_line.h"

#include "document_editor/messages.h"
#include "document_editor/payment_document.h"

#include "common/host/connection.h"
#include "common/text/console.h"
#include "common/text/text.h"
#include "common/ui/handler.h"

#include <cstdio>

namespace document_editor {
namespace {

// Prints one document as tab-separated text and turns the outcome into one of these exit codes.
// IsShowForm looks at the first argument alone; RunShowForm then checks the rest, connects, opens
// the kind and finds the number, in that order, since each step works on the result of the one
// before. DocumentLines reads from the document object that the search has positioned, so it must
// not run before FindByNumber succeeds.
enum ExitCode { Done = 0, NoConnection = 1, Failed = 2 };

const QString kShowOption = QStringLiteral("--show");

// The document's lines as the window's fields show them, each field of a
// table line in the order of the window.
QStringList DocumentLines(const common::HostValue &document)
{
    QStringList lines = {
        QStringLiteral("Дата\t") + DateText(document),
        QStringLiteral("Город\t") + CityText(document),
        QStringLiteral("Комментарий\t") + CommentText(document),
        QStringLiteral("Всего\t") + LineCountText(document),
    };
    const int count = LineCount(document);
    for (int n = 1; n <= count; ++n) {
        // Fields are read from the line the object stands on, so a line that can't be selected is
        // left out instead of repeating the one before.
        if (!SelectLine(document, n))
            continue;
        QStringList fields;
        for (const LineField &field : kLineFields)
            fields.append(FieldText(document, field));
        lines.append(fields.join(QLatin1Char('\t')));
    }
    return lines;
}

} // namespace

bool IsShowForm(const QStringList &arguments)
{
    // The emptiness test comes first because front() needs at least one element.
    return !arguments.isEmpty() && arguments.front() == kShowOption;
}

int RunShowForm(const QStringList &arguments)
{
    bool numeric = false;
    // The three arguments include --show itself. With another count the text stays empty, toInt
    // fails on it, and the usage line below covers both a wrong count and a number such as "12a".
    const QString numberText = arguments.size() == 3 ? common::Trim(arguments[2]) : QString();
    const int number = numberText.toInt(&numeric);
    if (!numeric) {
        common::PrintLine(stderr, QStringLiteral("usage: document_editor --show COMMANDLINE NUMBER"));
        return Failed;
    }

    const common::HostValue connection = common::ConnectForCommandLine(arguments[1]);
    if (common::IsEmptyValue(connection))
        return NoConnection;

    try {
        const common::HostValue document = OpenDocumentKind(connection, kDocumentKind);
        if (common::IsEmptyValue(document)) {
            common::PrintLine(stderr, kKindNotOpened);
            return Failed;
        }
        if (!FindByNumber(document, number)) {
            common::PrintLine(stderr, NotFoundMessage(numberText));
            return Failed;
        }
        // All lines are collected before the first is printed, so a host error while reading
        // leaves standard output empty.
        for (const QString &line : DocumentLines(document))
            common::PrintLine(stdout, line);
    } catch (const std::exception &error) {
        common::PrintLine(stderr, common::ui::errorText(error));
        return Failed;
    }
    return Done;
}

} // namespace document_editor
