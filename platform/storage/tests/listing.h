// Test helper: a compound file's elements as python3-olefile sees them, as
// our reader sees them, and as they were written, for comparing the three.
#pragma once

#include "platform/storage/compound_file.h"
#include "platform/storage/storage_content.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

namespace storage_test {

struct ListedElement {
    QStringList path;  // names from the root
    int kind = 0;      // 1 storage, 2 stream
    qint64 size = 0;
    QByteArray md5;    // hex, of a stream's bytes

    bool operator==(const ListedElement &) const = default;
};

void PrintTo(const ListedElement &element, std::ostream *out);

struct OlefileListing {
    QString error;  // olefile's complaint when it rejected the file
    int sectorSize = 0;
    std::vector<ListedElement> elements;  // sorted by path
};

OlefileListing listWithOlefile(const QString &path);

std::vector<ListedElement> listContent(const platform::storage::StorageContent &root);

// Reads every stream; throws what the reader throws.
std::vector<ListedElement> listWithReader(const platform::storage::CompoundFile &file);

void sortByPath(std::vector<ListedElement> &elements);

QByteArray md5Hex(const QByteArray &bytes);

} // namespace storage_test
