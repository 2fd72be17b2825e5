// The data side of enumerations: the enumerations object (`Перечисление`
// of the application and of the language), whose `ПолучитьАтрибут`(kind)
// gives one enumeration, refusing a kind the configuration lacks; and that
// enumeration, with its values counted, by number from 1 and by identifier
// (an identifier it lacks gives its empty value). Kinds and value
// identifiers also answer as members of their own names.
#pragma once

#include "host/automation/open_base.h"
#include "platform/com/ptr.h"

namespace host::automation {

platform::com::ComPtr<platform::com::IDispatch> makeEnumerationsObject(OpenBasePtr open);

} // namespace host::automation
