// The data objects `CreateObject` gives: a catalog object (A current
// element set by searches, selections and choices), a document object (a
// current document and a current line) and the periodic object (the dated
// values of one attribute of one element). Each is a thin mapping of the
// engine's object of the same name; the attributes of the kind also answer
// as members of their own names.
#pragma once

#include "host/automation/open_base.h"
#include "platform/com/variant.h"

#include <QString>

namespace host::automation {

// "Справочник." + kind, "Документ." + kind or "Периодический"; an empty
// variant, not an error, for a kind the configuration lacks.
platform::com::Variant createDataObject(const OpenBasePtr &open, const QString &kindText);

} // namespace host::automation
