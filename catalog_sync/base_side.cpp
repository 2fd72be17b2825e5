// Connecting one side and reading its element list.
#include "catalog_sync/base_side.h"

#include "catalog_sync/element_lines.h"
#include "catalog_sync/messages.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"

namespace catalog_sync {

using common::AnswersYes;
using common::CallMember;

// The catalog object was created through the connection, so it is let go while the connection is
// still held.
void BaseSide::clear()
{
    catalog.clear();
    connection.clear();
}

bool BaseSide::hasConnection() const
{
    return !common::IsEmptyValue(connection);
}

bool BaseSide::hasCatalog() const
{
    return !common::IsEmptyValue(catalog);
}

ConnectOutcome ConnectSide(BaseSide &side, const QString &commandLine)
{
    side.clear();
    // The side was emptied just before, so if this call throws, hasConnection stays false; the
    // command-line form uses that to tell a server that did not start from a later failed call.
    side.connection = common::ConnectHost(common::kHostServerName, commandLine);
    if (!side.hasConnection())
        return ConnectOutcome::NoConnection;
    const common::HostValue metadata = CallMember(side.connection, QStringLiteral("Метаданные"));
    const common::HostValue description = CallMember(metadata, QStringLiteral("Справочник"), kCatalogCheckName);
    // On this return the side keeps its open connection but has no catalog object, so
    // hasConnection and hasCatalog can give different answers.
    if (!AnswersYes(CallMember(description, QStringLiteral("Выбран"))))
        return ConnectOutcome::NoCatalog;
    side.catalog = CallMember(side.connection, QStringLiteral("CreateObject"), kCatalogObjectKind);
    return side.hasCatalog() ? ConnectOutcome::Connected : ConnectOutcome::NoObject;
}

QString ConnectMessage(ConnectOutcome outcome)
{
    switch (outcome) {
    case ConnectOutcome::NoConnection:
        return common::kNoConnectionMessage;
    case ConnectOutcome::NoCatalog:
        return kNoCatalogMessage;
    case ConnectOutcome::Connected:
    // An empty catalog object gets no text of its own: the window then stays silent, while the
    // command-line form prints the general connection message instead.
    case ConnectOutcome::NoObject:
        break;
    }
    return {};
}

void LoadElementList(const BaseSide &side, const std::function<void(const QString &)> &add,
                     SyncFeedback &feedback)
{
    if (!side.hasCatalog())
        return;
    const common::HostValue &catalog = side.catalog;
    // The order has to be set before the selection is opened, because the selection is built with
    // the order in force at that moment.
    CallMember(catalog, QStringLiteral("ПорядокКодов"));
    if (!AnswersYes(CallMember(catalog, QStringLiteral("ВыбратьЭлементы"), 0)))
        return;
    // Each successful call moves the catalog object itself to the next element, and the calls in
    // the body read that current element. Nothing else may reposition the object while the loop
    // runs.
    while (AnswersYes(CallMember(catalog, QStringLiteral("ПолучитьЭлемент"), 0))) {
        const QString code = common::TrimmedText(CallMember(catalog, QStringLiteral("Код")));
        const QString name = common::TrimmedText(CallMember(catalog, QStringLiteral("Наименование")));
        add(ElementLine(code, name, AnswersYes(CallMember(catalog, QStringLiteral("ЭтоГруппа")))));
        // In the window a pause can throw RunStopped; the lines added so far then stay in the
        // list.
        feedback.pause();
    }
}

} // namespace catalog_sync
