// What both component libraries share in their registration and in
// Describe: the server name, ProgIDs, the protocol version.
#pragma once

#include "platform/com/abi.h"

#include <QString>

namespace components::protocol {

// Classes of extension components register as kServerName + "." + class name.
inline constexpr char16_t kServerName[] = u"AddIn";
// The version of this protocol that a component speaks, given by Describe.
inline constexpr char16_t kProtocolVersion[] = u"2000";

QString progIdOf(const QString &className);

// Describe: element 0 of the info array becomes kProtocolVersion as a text;
// the other elements stay as they are. E_FAIL when the array has no element 0.
platform::com::HRESULT describeProtocol(platform::com::SAFEARRAY **info);

} // namespace components::protocol
