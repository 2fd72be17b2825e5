// One side of the synchroniser: the connection to a base and the catalog
// object of ФизЛица created in it, whose current element is the element
// being read (reference side) or written (target side).
#pragma once

#include "catalog_sync/sync_feedback.h"

#include "common/host/host_value.h"

#include <QString>
#include <functional>

namespace catalog_sync {

struct BaseSide {
    common::HostValue connection;
    common::HostValue catalog;

    // Releases both, the catalog first.
    void clear();
    bool hasConnection() const;
    bool hasCatalog() const;
};

enum class ConnectOutcome {
    Connected,     // catalog object created
    NoConnection,  // the host refused the command line
    NoCatalog,     // the configuration has no ФизЛица
    NoObject,      // the catalog object came back empty
};

// Releases what the side held, connects with the command line as typed,
// checks that the configuration has the catalog and creates its object.
// Throws common::Error when a host call fails.
ConnectOutcome ConnectSide(BaseSide &side, const QString &commandLine);

// The message for an outcome other than Connected; empty when none is shown.
QString ConnectMessage(ConnectOutcome outcome);

// Reads the side's catalog in code order, all levels in one flat list,
// handing each element line to `add` and pausing after each. Nothing when
// the side has no catalog object or the catalog is empty.
void LoadElementList(const BaseSide &side, const std::function<void(const QString &)> &add,
                     SyncFeedback &feedback);

} // namespace catalog_sync
