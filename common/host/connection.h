// The connection to the host that a window keeps, the routines that make
// it, and the metadata counts the structure walk asks of it.
//
// A HostConnection holds the host's application object, or nothing when
// the window is not connected (IsEmptyValue). Before connecting again, a
// caller empties its connection and every host object obtained through it,
// so that the old host object is released before the new one is created.
#pragma once

#include "common/host/host_value.h"

#include <QString>

#include <functional>

namespace common {

using HostConnection = HostValue;

// The programmatic identifier of the host's automation server.
inline const QString kHostServerName = QStringLiteral("Marlo.Application");

// What an operation that needs the host says when its connection is empty.
inline const QString kNoConnectionMessage = QStringLiteral("Нет соединения с Ostrel");

// Creates the object registered under `serverName` and opens the base with
// `commandLine` (passed as it is): `RMTrade`, then `Initialize`(that value,
// the command line by reference, ""). The connection when `Initialize`
// answers a negative number, an empty value (the object released) when it
// answers anything else. Throws common::Error when the object cannot be
// created or a call fails.
HostConnection ConnectHost(const QString &serverName, const QString &commandLine);

// Connects a command-line form to the host's server with `commandLine`.
// Without a connection it says so on standard error, "Нет соединения с
// Ostrel", after the error that kept the server from starting, if one did,
// and returns an empty value.
HostConnection ConnectForCommandLine(const QString &commandLine);
// The same, with each line of what it says given to `say` instead.
HostConnection ConnectForCommandLine(const QString &commandLine, const std::function<void(const QString &)> &say);

// A host value made a number (multiplied by 1) and then an integer; throws
// common::Error when it is no number.
int CountValue(const HostValue &value);

// Counts of the configuration, each 0 without calling the host when the
// connection is empty: `Метаданные`() and then `Справочник`(), `Документ`(),
// `Регистр`(), `Константа`() or `Перечисление`() without arguments.
int CountCatalogKinds(const HostConnection &connection);
int CountDocumentKinds(const HostConnection &connection);
int CountRegisterKinds(const HostConnection &connection);
int CountConstants(const HostConnection &connection);
int CountEnumerationKinds(const HostConnection &connection);
// `Метаданные`(), `Справочник`(name), `Реквизит`(); 0 also when the name is
// empty after trimming.
int CountCatalogAttributes(const HostConnection &connection, const QString &catalogName);

} // namespace common
