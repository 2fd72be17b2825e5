// The structure walk: reads a configuration's structure from the host through
// late-bound calls and writes it as the lines of a structure text, section by
// section, reporting its progress as it goes.
#pragma once

#include "structure_reader/walk_options.h"
#include "structure_reader/walk_progress.h"

#include "common/host/host_value.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>

namespace structure_reader {

class StructureWalk {
public:
    // The walk keeps its own reference to the connection, so a window that
    // releases its connection meanwhile does not pull it from under the walk.
    StructureWalk(common::HostValue connection, const WalkOptions &options, bool withSystemIds,
                  WalkProgress &progress);

    // The whole structure text: the first section line with `startedAt`, the
    // general information, then the ticked kinds in their fixed order, each
    // step named in the phase label.
    QStringList ReadLines(const QString &startedAt);

    // The steps, each appending its section to the text being built; each
    // returns the number of objects written and appends nothing when there
    // are none.
    void WriteGeneralInformation(const QString &startedAt);
    int WriteConstants();
    int WriteEnumerations();
    int WriteCatalogs();
    int WriteDocuments();
    int WriteRegisters();

private:
    common::HostValue Metadata() const;
    void StartObject(int i, int n, const QString &titleWord);
    // TAB × depth, key, "=" and the trimmed text of the key read from the object.
    void AppendRead(int depth, const common::HostValue &object, const QString &key);
    void AppendLine(int depth, std::initializer_list<QStringView> parts);
    // The same for each key, every value read from a fresh item object.
    template <class FreshItem>
    void AppendItemKeys(int depth, const QStringList &itemKeys, FreshItem freshItem);
    // The items of a register or a document: count, label, group line, items.
    void WriteItems(const common::HostValue &object, const QString &member, int i, const QString &marker,
                    const QString &groupWord, const QStringList &itemKeys);
    void Append(int depth, const QString &text);

    common::HostValue m_connection;
    WalkOptions m_options;
    bool m_withSystemIds;
    WalkProgress &m_progress;
    QStringList m_lines;
};

// The key read from a host object: the trimmed text of its value.
QString ReadKey(const common::HostValue &object, const QString &key);

// The expression that asks the global module for the system identifier of
// value `number` of an enumeration; empty when the identifier holds a
// double-quote character and so cannot be put into the expression.
QString SystemIdExpression(const QString &enumeration, int number);

} // namespace structure_reader
