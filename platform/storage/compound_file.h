// Reading compound files: test a file, open its root storage, enumerate a
// storage's elements in their stored order, open child storages and streams
// by name, read a stream whole. Every file is taken as hostile: a damaged one
// raises DamagedFileError at open, naming the sector or entry at fault.
#pragma once

#include "platform/storage/error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace platform::storage {

namespace detail {
class Directory;
}

// The element kinds a directory entry can carry; a file may hold any other
// value, which is passed on as it is.
enum class ElementKind : quint8 { Unknown = 0, Storage = 1, Stream = 2, LockBytes = 3, Property = 4, Root = 5 };

struct Element {
    QString name;  // exactly as stored, control characters included
    ElementKind kind = ElementKind::Unknown;

    bool operator==(const Element &) const = default;
};

// True when the file begins with the compound-file signature. Throws
// StorageError when the file cannot be read.
bool isCompoundFile(const QString &path);

class Stream {
public:
    qint64 size() const;
    // Throws StorageError when the file cannot be read any more.
    QByteArray readAll() const;

private:
    friend class Storage;
    Stream(std::shared_ptr<const detail::Directory> directory, quint32 id);

    std::shared_ptr<const detail::Directory> m_directory;
    quint32 m_id;
};

class Storage {
public:
    QString name() const;
    // In the in-order walk of the sibling tree as stored, never re-sorted.
    QList<Element> elements() const;
    // The child of that exact name and kind, or nothing.
    std::optional<Storage> storage(const QString &name) const;
    std::optional<Stream> stream(const QString &name) const;

private:
    friend class CompoundFile;
    Storage(std::shared_ptr<const detail::Directory> directory, quint32 id);

    std::shared_ptr<const detail::Directory> m_directory;
    quint32 m_id;
};

// An open compound file, read-only. The file stays open while the object or
// any storage or stream taken from it lives.
class CompoundFile {
public:
    // Throws StorageError when the file cannot be opened, DamagedFileError
    // when it is damaged.
    static CompoundFile open(const QString &path);
    // The same for bytes in memory; `name` stands for the file in errors.
    static CompoundFile fromBytes(const QByteArray &bytes, const QString &name);

    Storage root() const;

private:
    explicit CompoundFile(std::shared_ptr<const detail::Directory> directory);

    std::shared_ptr<const detail::Directory> m_directory;
};

} // namespace platform::storage
