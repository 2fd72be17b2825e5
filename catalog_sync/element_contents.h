// What the element contents dialog shows of one side: the element's code
// and name and the values of the attributes in that side's attribute list.
#pragma once

#include "catalog_sync/sync_feedback.h"

#include "common/host/host_value.h"

#include <QStringList>
#include <optional>

namespace catalog_sync {

// The type and the kind of an attribute line ("id=type.kind | 0").
struct AttributeType {
    QString type;
    QString kind;
};
AttributeType AttributeTypeOf(const QString &attributeLine);

// The contents of the element whose line is selected in a main list: the
// side is skipped (nothing returned) with a message when the element is a
// group or is not found. Positions the catalog on the element and reads
// the attributes as of today. Throws common::Error when a host call fails
// or the key is no integer.
std::optional<QStringList> ElementContents(const common::HostValue &catalog, const QString &selectedLine,
                                           const QStringList &attributeLines, SyncFeedback &feedback);

} // namespace catalog_sync
