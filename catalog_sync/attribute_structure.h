// The attribute structures of ФизЛица in the two bases: one line per
// attribute, "identifier=type.kind | periodic", and the check "Контроль"
// that removes from each list the attributes the other base lacks.
#pragma once

#include "catalog_sync/sync_feedback.h"

#include "common/host/host_value.h"

#include <QStringList>
#include <functional>

namespace catalog_sync {

// A list of attribute lines as "Контроль" walks it: the dialog's list box,
// whose selection shows the scan, or a plain list of texts.
class AttributeList {
public:
    virtual ~AttributeList() = default;

    virtual int count() const = 0;
    virtual QString line(int index) const = 0;
    // Selects the line; -1 selects none.
    virtual void select(int index) = 0;
    virtual void remove(int index) = 0;

    QStringList lines() const;
};

// Attribute lines held as texts, for the command-line form.
class PlainAttributeList final : public AttributeList {
public:
    explicit PlainAttributeList(QStringList lines = {}) : m_lines(std::move(lines)) {}

    int count() const override { return int(m_lines.size()); }
    QString line(int index) const override { return m_lines.at(index); }
    void select(int) override {}
    void remove(int index) override { m_lines.removeAt(index); }
    void append(const QString &line) { m_lines.append(line); }

private:
    QStringList m_lines;
};

// The attribute line of one description.
QString AttributeLine(const QString &identifier, const QString &type, const QString &kind, int periodic);

// Reads the catalog's attributes in the host's numbering, asking the
// metadata anew for each, and hands each line to `add`. Throws
// common::Error when a host call fails; the lines handed on stay.
void ReadAttributeLines(const common::HostValue &connection, const std::function<void(const QString &)> &add);

// "Контроль": the reference pass removes, with a message each, the lines
// whose key the target list lacks and reports lines that differ; the target
// pass removes the lines the reference list lacks, silently. Pauses after
// each selection; every step checks the lists' bounds again.
void RunControl(AttributeList &reference, AttributeList &target, SyncFeedback &feedback);

} // namespace catalog_sync
