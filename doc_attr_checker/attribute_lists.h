// The document attributes a configuration declares, read through the host's
// metadata: the lists of common, header and table-part attributes of a
// document kind, one "identifier=Вид:kind;  Тип:type" line an attribute, and
// where an identifier belongs. The window and the command line share them.
#pragma once

#include "common/host/host_value.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace doc_attr_checker {

// The line for one attribute.
QString AttributeLine(const QString &identifier, const QString &kind, const QString &type);

// Within one section an identifier occurs once: the line whose identifier
// (its text before the first "=") equals `identifier` without regard to
// letter case gets `line` as its text; otherwise `line` is appended.
void SetAttributeLine(QStringList &lines, const QString &identifier, const QString &line);

// Each empties `list`, fills it with the section's lines and returns their
// number; 0 without a connection, and for a kind that is empty after
// trimming or that the configuration lacks.
int ListCommonAttrs(const common::HostValue &connection, QStringList &list);
int ListHeaderAttrs(const common::HostValue &connection, const QString &kind, QStringList &list);
int ListTableAttrs(const common::HostValue &connection, const QString &kind, QStringList &list);

// Whether the configuration has the identifier as a common attribute, or as
// a header or table-part attribute of the kind; false without a connection
// or with an identifier or kind that is empty after trimming.
bool IsCommonAttr(const common::HostValue &connection, const QString &identifier);
bool IsHeaderAttr(const common::HostValue &connection, const QString &kind, const QString &identifier);
bool IsTableAttr(const common::HostValue &connection, const QString &kind, const QString &identifier);

// Where an identifier belongs; the first that holds wins, so an identifier
// that is common and a header attribute at once counts as common.
enum class AttrClass { None = 0, Common = 1, Header = 2, TablePart = 3 };
AttrClass ClassifyAttr(const common::HostValue &connection, const QString &kind, const QString &identifier);

// The list box's contents after "Прочитать": the three section titles with
// their lines, the kind trimmed for the host. `add` receives the lines a
// piece at a time, so that what was read before a failing host call stays.
// Nothing is added without a connection.
void ReadAttributeSections(const common::HostValue &connection, const QString &kind,
                           const std::function<void(const QStringList &)> &add);

} // namespace doc_attr_checker
