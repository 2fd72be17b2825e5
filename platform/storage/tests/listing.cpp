// Runs the olefile listing script with Debian's own python, which is the one
// that sees python3-olefile.
#include "listing.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace storage_test {
namespace {

// Walks the content depth first and appends each element under its full path. A storage is put in
// before its children and keeps size 0 and an empty hash, the same form the other two listings
// use, so the vectors can be compared directly.
void appendContent(const platform::storage::StorageContent &storage, const QStringList &parent,
                   std::vector<ListedElement> &out)
{
    for (const auto &child : storage.children()) {
        ListedElement element;
        element.path = parent + QStringList{child.name};
        if (child.storage) {
            element.kind = 1;
            out.push_back(element);
            appendContent(*child.storage, element.path, out);
        } else {
            element.kind = 2;
            element.size = child.data.size();
            element.md5 = md5Hex(child.data);
            out.push_back(element);
        }
    }
}

// The same walk over a file that was read. Children are reached through the lookups by name, so a
// listing exercises storage() and stream() along with elements(). The storage passed in is not
// listed itself, which leaves the root out of every listing.
void appendStorage(const platform::storage::Storage &storage, const QStringList &parent,
                   std::vector<ListedElement> &out)
{
    using platform::storage::ElementKind;
    for (const auto &element : storage.elements()) {
        ListedElement listed;
        listed.path = parent + QStringList{element.name};
        // The kind is copied as a number, so one that is neither storage nor stream still shows up
        // in the list, with size 0 and no hash.
        listed.kind = int(element.kind);
        if (element.kind == ElementKind::Storage) {
            out.push_back(listed);
            appendStorage(*storage.storage(element.name), listed.path, out);
        } else {
            if (element.kind == ElementKind::Stream) {
                const auto stream = storage.stream(element.name);
                const QByteArray data = stream->readAll();
                // The size a stream reports must agree with the bytes it delivers. The listing
                // keeps the delivered count, so a difference is reported here as well as in the
                // caller's comparison.
                EXPECT_EQ(data.size(), stream->size());
                listed.size = data.size();
                listed.md5 = md5Hex(data);
            }
            out.push_back(listed);
        }
    }
}

} // namespace

// GoogleTest finds this overload through the namespace of the type and uses it to print a readable
// element when a comparison fails.
void PrintTo(const ListedElement &element, std::ostream *out)
{
    *out << element.path.join(u'/').toStdString() << " kind " << element.kind << " size "
         << element.size << " md5 " << element.md5.toStdString();
}

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Compares paths name by name, so a parent, being a prefix of its children's paths, comes before
// them: {"A"}, {"A", "B"}, {"C"}. The path is the sole key, hence elements with equal paths have
// no defined order between them.
void sortByPath(std::vector<ListedElement> &elements)
{
    std::sort(elements.begin(), elements.end(), [](const ListedElement &a, const ListedElement &b) {
        return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end());
    });
}

OlefileListing listWithOlefile(const QString &path)
{
    OlefileListing listing;
    QProcess python;
    // The interpreter and the script come from macros set by the build, not from the search path.
    python.start(QStringLiteral(OSTREL_SYSTEM_PYTHON), {QStringLiteral(OSTREL_OLEFILE_DUMP), path});
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0) {
        // The script's standard error is the complaint when it ran and failed. If it is empty, as
        // when the interpreter did not start, the process error takes its place, so the caller can
        // tell failure by a non-empty text.
        listing.error = QString::fromUtf8(python.readAllStandardError()).trimmed();
        if (listing.error.isEmpty())
            listing.error = python.errorString();
        return listing;
    }
    // Output that is not a JSON object gives an empty object here, so the listing has sector size
    // 0 and no elements, with no error text.
    const QJsonObject result = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    listing.sectorSize = result.value(u"sectorSize").toInt();
    for (const QJsonValue &value : result.value(u"elements").toArray()) {
        const QJsonObject object = value.toObject();
        ListedElement element;
        for (const QJsonValue &name : object.value(u"path").toArray())
            element.path << name.toString();
        element.kind = object.value(u"kind").toInt();
        // toInteger() keeps 64 bits, where toInt() would lose sizes beyond 2 GiB.
        element.size = object.value(u"size").toInteger();
        element.md5 = object.value(u"md5").toString().toLatin1();
        listing.elements.push_back(element);
    }
    sortByPath(listing.elements);
    return listing;
}

std::vector<ListedElement> listWithReader(const platform::storage::CompoundFile &file)
{
    std::vector<ListedElement> out;
    appendStorage(file.root(), {}, out);
    sortByPath(out);
    return out;
}

std::vector<ListedElement> listContent(const platform::storage::StorageContent &root)
{
    std::vector<ListedElement> out;
    appendContent(root, {}, out);
    sortByPath(out);
    return out;
}

} // namespace storage_test
