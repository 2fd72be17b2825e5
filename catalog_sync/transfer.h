// The transfer of one reference element into the target base: found or
// created by code, given the reference name and parent, and, for an
// element, the values of the attributes in the reference attribute list,
// periodic ones with their history.
#pragma once

#include "catalog_sync/base_side.h"
#include "catalog_sync/sync_feedback.h"

#include <QStringList>

namespace catalog_sync {

// Transfers the element whose line key is `key` ("*" marks a group).
// False when the key is empty, the element is not in the reference base,
// its parent is not in the target base (after a message) or the target
// element cannot be found after creating it. Leaves the reference catalog
// on the element and the target catalog on its counterpart. Throws
// common::Error for a code that is no integer and for a failed host call,
// RunStopped from a pause.
bool TransferElement(BaseSide &reference, BaseSide &target, const QString &key,
                     const QStringList &attributeLines, SyncFeedback &feedback);

// Copies the listed attributes from the reference catalog's current
// element to the target catalog's current element (not written here).
// Attributes missing in the target or described differently there are
// skipped; so is a periodic attribute of a type whose values are not
// copied, since clearing its target history would only lose data.
void CopyAttributes(const BaseSide &reference, const BaseSide &target, const QStringList &attributeLines,
                    SyncFeedback &feedback);

// The expression that finds an enumeration value of the kind by its
// identifier in the base it is evaluated in; nothing when either text holds
// a double quote, which would end the expression's string early.
std::optional<QString> EnumerationExpression(const QString &kind, const QString &valueIdentifier);

} // namespace catalog_sync
