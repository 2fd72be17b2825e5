// The public reader over the checked directory.
#include "platform/storage/compound_file.h"

#include "platform/storage/directory.h"
#include "platform/storage/format.h"
#include "platform/file/regular_file.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>

namespace platform::storage {

using detail::Directory;

namespace {

// A device or pipe is refused before it is read: its bytes need not end.
void openOrThrow(QFile &file)
{
    // A returned string is the reason for refusal, so the engaged case is the failure path.
    if (const std::optional<QString> refused = platform::file::openForReading(file))
        throw StorageError(QStringLiteral("Не удалось открыть файл \"%1\": %2").arg(file.fileName(), *refused));
}

} // namespace

bool isCompoundFile(const QString &path)
{
    QFile file(path);
    openOrThrow(file);
    const QByteArray head = file.read(sizeof format::kSignature);
    // The size is compared first because std::equal runs only over head: a file of three matching
    // bytes, or an empty one, would otherwise pass. Such a file yields false, not an error. The
    // cast is needed where char is signed, since 0xD0 would then compare as -48.
    return head.size() == qsizetype(sizeof format::kSignature)
        && std::equal(head.begin(), head.end(), std::begin(format::kSignature),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

Stream::Stream(std::shared_ptr<const Directory> directory, quint32 id)
    : m_directory(std::move(directory)), m_id(id)
{
}

qint64 Stream::size() const
{
    // The value fits qint64: the size was checked against the file or the mini stream when the
    // directory was built.
    return qint64(m_directory->entry(m_id).size);
}

QByteArray Stream::readAll() const
{
    return m_directory->readStream(m_id);
}

Storage::Storage(std::shared_ptr<const Directory> directory, quint32 id)
    : m_directory(std::move(directory)), m_id(id)
{
}

QString Storage::name() const
{
    return m_directory->entry(m_id).name;
}

QList<Element> Storage::elements() const
{
    QList<Element> elements;
    for (quint32 id : m_directory->children(m_id)) {
        const detail::Entry &entry = m_directory->entry(id);
        // The enum's underlying type is quint8, so a type byte outside the listed values, say 9,
        // survives the cast unchanged.
        elements.append(Element{entry.name, static_cast<ElementKind>(entry.type)});
    }
    return elements;
}

std::optional<Storage> Storage::storage(const QString &name) const
{
    // The lookup matches name and type together, so a stream of this name gives nothing here
    // instead of a storage over the wrong entry.
    if (const auto id = m_directory->findChild(m_id, name, format::kObjectStorage))
        return Storage(m_directory, *id);
    return std::nullopt;
}

std::optional<Stream> Storage::stream(const QString &name) const
{
    if (const auto id = m_directory->findChild(m_id, name, format::kObjectStream))
        return Stream(m_directory, *id);
    return std::nullopt;
}

CompoundFile::CompoundFile(std::shared_ptr<const Directory> directory) : m_directory(std::move(directory)) {}

CompoundFile CompoundFile::open(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    openOrThrow(*file);
    // The Directory constructor reads and checks the structure, so damage surfaces here. It also
    // takes over the open device, which later readAll calls still read from.
    return CompoundFile(std::make_shared<const Directory>(std::move(file), path));
}

CompoundFile CompoundFile::fromBytes(const QByteArray &bytes, const QString &name)
{
    auto buffer = std::make_unique<QBuffer>();
    // QBuffer accepts new data only while closed, so this comes before open().
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return CompoundFile(std::make_shared<const Directory>(std::move(buffer), name));
}

Storage CompoundFile::root() const
{
    return Storage(m_directory, Directory::kRootId);
}

} // namespace platform::storage
