// The connection routine and the metadata counts.
#include "common/host/connection.h"

#include "common/error.h"
#include "common/host/host_call.h"
#include "common/text/console.h"
#include "common/text/text.h"
#include "common/ui/handler.h"
#include "platform/com/activation.h"

#include <cstdio>

namespace common {

using namespace platform::com;

HostConnection ConnectHost(const QString &serverName, const QString &commandLine)
{
    // Stays empty until the object exists, and is emptied again when the base does not open, so
    // callers need only IsEmptyValue to tell the outcome.
    HostConnection connection;
    QString failure;
    const ComPtr<IDispatch> object = createObject<IDispatch>(serverName, &failure);
    if (!object)
        throw Error(failure);
    connection = HostValue::fromObject(object);
    const HostValue component = CallMember(connection, QStringLiteral("RMTrade"));
    // The call writes back whatever the server leaves in a by-reference text, so it gets a copy
    // and the caller's command line stays unchanged.
    QString line = commandLine;
    const HostValue opened = CallMember(connection, QStringLiteral("Initialize"), component, ByRef(line), "");
    if (ValueInt(opened) < 0)
        return connection;
    // This drops only one reference: `object` still holds the server object, which is let go when
    // the locals end on return.
    connection.clear();
    return connection;
}

HostConnection ConnectForCommandLine(const QString &commandLine)
{
    return ConnectForCommandLine(commandLine, [](const QString &line) { PrintLine(stderr, line); });
}

HostConnection ConnectForCommandLine(const QString &commandLine, const std::function<void(const QString &)> &say)
{
    HostConnection connection;
    try {
        // When ConnectHost throws, nothing is assigned, so the empty test below covers both
        // failures: a thrown error gives two lines, a refused opening only one.
        connection = ConnectHost(kHostServerName, commandLine);
    } catch (const std::exception &error) {
        // The server did not start: its reason, then what a window says for
        // any connection it could not make.
        say(ui::errorText(error));
    }
    if (IsEmptyValue(connection))
        say(kNoConnectionMessage);
    return connection;
}

int CountValue(const HostValue &value)
{
    return ValueInt(MadeNumber(value));
}

namespace {

// Asks the metadata object for `member` without arguments, which answers with a count. The name
// must end with a null, as the literals passed below do. A failed call is thrown on to the caller,
// not turned into 0.
int countOf(const HostConnection &connection, const char16_t *member)
{
    if (IsEmptyValue(connection))
        return 0;
    const HostValue metadata = CallMember(connection, QStringLiteral("Метаданные"));
    return CountValue(CallMember(metadata, QString::fromUtf16(member)));
}

} // namespace

int CountCatalogKinds(const HostConnection &connection)
{
    return countOf(connection, u"Справочник");
}

int CountDocumentKinds(const HostConnection &connection)
{
    return countOf(connection, u"Документ");
}

int CountRegisterKinds(const HostConnection &connection)
{
    return countOf(connection, u"Регистр");
}

int CountConstants(const HostConnection &connection)
{
    return countOf(connection, u"Константа");
}

int CountEnumerationKinds(const HostConnection &connection)
{
    return countOf(connection, u"Перечисление");
}

int CountCatalogAttributes(const HostConnection &connection, const QString &catalogName)
{
    const QString name = Trim(catalogName);
    if (IsEmptyValue(connection) || name.isEmpty())
        return 0;
    const HostValue metadata = CallMember(connection, QStringLiteral("Метаданные"));
    // Given a name, the member answers with that one catalog's description instead of the count
    // countOf gets from it; the attributes are then counted on that object. The trimmed name is
    // the one passed.
    const HostValue catalog = CallMember(metadata, QStringLiteral("Справочник"), name);
    return CountValue(CallMember(catalog, QStringLiteral("Реквизит")));
}

} // namespace common
