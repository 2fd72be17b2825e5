// Identifiers as text: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case,
// the form the class registry stores.
#pragma once

#include "platform/com/abi.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace platform::com {

QString guidToString(const GUID &id);
// Accepts either case, with or without braces; nullopt for anything else.
std::optional<GUID> guidFromString(QStringView text);

} // namespace platform::com
