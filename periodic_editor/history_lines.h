// The lines of a periodic attribute's history, one per dated value in the
// host's order: the date, " | ", the value's text by the attribute's value
// type code, and for a value set by a document " <- " and the document's
// text. The history dialog lists them and the command-line form prints them.
#pragma once

#include "common/host/connection.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace periodic_editor {

// The element whose history is read: the catalog object that found it and
// the element itself.
struct HistoryElement {
    const common::HostConnection &connection;
    const common::HostValue &elementCatalog;
    const common::HostValue &element;
};

// A catalog object of that kind that found the element of that code (as
// text, all levels), and the element; nothing when the host creates no
// object or finds no element.
struct FoundElement {
    common::HostValue catalog;
    common::HostValue element;
};
std::optional<FoundElement> FindElement(const common::HostConnection &connection, const QString &catalogKind,
                                        const QString &codeText);

// Why a history could not be read, with the texts the dialog shows.
enum class HistoryFailure { NoPeriodicObject, NotBound };
QString HistoryFailureText(HistoryFailure failure);

// A "Периодический" object bound to the attribute of the element
// (`ИспользоватьОбъект`(attr, element by reference)); the failure when the
// host gives no object or refuses the binding.
struct BoundPeriodic {
    common::HostValue periodic;
    std::optional<HistoryFailure> failure;
};
BoundPeriodic BindPeriodic(const common::HostConnection &connection, common::HostValue &element,
                           const QString &attrName);

// One line of the history, and the document part at its end (" <- " and
// the document's text), empty for a value no document set.
struct HistoryEntry {
    QString line;
    QString documentPart;
};

// The entries of the attribute's history, `code` being its value type code;
// the failure instead when the periodic object cannot be had.
struct HistoryLines {
    QList<HistoryEntry> entries;
    std::optional<HistoryFailure> failure;
};
HistoryLines ReadHistoryLines(const HistoryElement &element, const QString &attrName, int code);

// A document value as the history shows it: its kind, "  N ", its number,
// " [", its date, "] " and its comment.
QString DocumentText(const common::HostValue &document);

// The first and second "|"-separated fields of a history line, trimmed: the
// date and the value text (with the document part, when there is one; a
// value that holds "|" is cut at it).
QString LineDate(const QString &line);
QString LineValueText(const QString &line);
// The value text of the entry without its document part.
QString EntryValueText(const HistoryEntry &entry);

} // namespace periodic_editor
