// Rows of the data file as the data objects use them.
#pragma once

#include "host/engine/value.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace host::engine {

struct ElementRecord {
    qint64 id = 0;
    QString catalog;      // catalog kind, as the configuration spells it
    QString code;
    QString name;
    qint64 parent = 0;    // group of the same catalog; 0 at the top level
    qint64 owner = 0;     // element of the owner catalog; 0 without an owner
    bool isGroup = false;
};

struct DocumentRecord {
    qint64 id = 0;
    QString kind;
    QString number;
    QDate date;
    bool posted = false;

    friend bool operator==(const DocumentRecord &, const DocumentRecord &) = default;
};

struct PeriodicRecord {
    qint64 id = 0;
    QDate date;           // null: the empty date, which orders before every real one
    Value value;
    qint64 document = 0;  // the document whose posting set it; 0 for none
};

// Values by attribute identifier, as the configuration spells it.
using ValueMap = QHash<QString, Value>;

} // namespace host::engine
