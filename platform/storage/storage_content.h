// What the writer puts into a compound file: a storage holding streams and
// further storages, built in memory and checked as it is built.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

namespace platform::storage {

class StorageContent {
public:
    struct Child {
        QString name;
        QByteArray data;                        // a stream's bytes
        std::unique_ptr<StorageContent> storage; // set for a storage
    };

    // Both throw StorageError for a name the format cannot hold (empty, more
    // than 31 UTF-16 code units, or containing / \ : ! or a zero character)
    // and for a name already present here, compared without letter case.
    StorageContent &addStorage(const QString &name);
    void addStream(const QString &name, const QByteArray &data);

    // In the order of addition.
    const std::vector<Child> &children() const { return m_children; }

private:
    void checkNewName(const QString &name) const;

    std::vector<Child> m_children;
    QSet<QString> m_foldedNames;  // upper-cased names of the children
};

// The format's order of siblings: shorter names first, names of one length
// by their upper-cased UTF-16 code units.
bool precedesInSiblingOrder(const QString &a, const QString &b);

} // namespace platform::storage
