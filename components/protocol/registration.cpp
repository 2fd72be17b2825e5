// The server name, ProgIDs and the protocol version.
#include "components/protocol/registration.h"

#include "components/protocol/slots.h"

namespace components::protocol {

QString progIdOf(const QString &className)
{
    return QString::fromUtf16(kServerName) + u'.' + className;
}

platform::com::HRESULT describeProtocol(platform::com::SAFEARRAY **info)
{
    return guardedSlot([&] {
        setParameter(info, 0, Variant(QStringView(kProtocolVersion)));
        return platform::com::S_OK;
    });
}

} // namespace components::protocol
