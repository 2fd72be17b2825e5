// The viewer's sample compound file, written with the suite's writer.
#include "viewer_fixture.h"

#include "platform/storage/compound_file.h"
#include "platform/storage/writer.h"

#include <QFile>
#include <gtest/gtest.h>

namespace viewer_test {

// Builds the compound file the viewer's tests read and holds the values expected from reading it.
// WriteSampleFile stores MainStreamBytes() under Metadata; MainStreamLines() and SampleTree() are
// written out by hand, so a change to the content needs the same change there. WriteBytes and
// ReadBytes move raw bytes, and WriteDamagedCopy uses both to cut a sample short.
QByteArray MainStreamBytes()
{
    // The literal is split before "end" because a hex escape takes every hex digit that follows,
    // and \x1B would swallow the e.
    static const char bytes[] = "\xCA\xEE\xED\xF4\xE8\xE3\xF3\xF0\xE0\xF6\xE8\xFF\r\n"  // Конфигурация
                                "\t\xCA\xE0\xF2\xE0\xEB\xEE\xE3=\xD4\xE8\xE7\xCB\xE8\xF6\xE0\r\n"  // \tКаталог=ФизЛица
                                "\x98 \xA0 \xB9\r\n"
                                "\x01\x02\x1F"
                                "\x00\x0B\x0C\x1B"
                                "end\n";
    // The size is given because the bytes include a zero, at which a plain C string would end; the
    // 1 taken off is the literal's own closing zero.
    return QByteArray(bytes, sizeof bytes - 1);
}

QStringList MainStreamLines()
{
    return {QStringLiteral("Конфигурация"), QStringLiteral("\tКаталог=ФизЛица"),
            QString(QChar(0x98)) + QStringLiteral(" \u00A0 №"), QStringLiteral("end")};
}

void WriteSampleFile(const QString &path)
{
    using platform::storage::StorageContent;
    StorageContent root;
    StorageContent &metadata = root.addStorage(QStringLiteral("Metadata"));
    metadata.addStream(QStringLiteral("Main MetaData Stream"), MainStreamBytes());
    metadata.addStream(QStringLiteral("Container.Contents"), "\xEA\xEE\xED\xF2\xE5\xE9\xED\xE5\xF0");
    // Same stream name as under Metadata but other bytes, so a reader that mixes up the two
    // storages gives a different text.
    root.addStorage(QStringLiteral("Copy")).addStream(QStringLiteral("Main MetaData Stream"), "\xEA\xEE\xEF\xE8\xFF");
    root.addStream(QStringLiteral("\x05SummaryInformation"), "summary\n");
    root.addStorage(QStringLiteral("Deep")).addStorage(QStringLiteral("Deeper")).addStream(QStringLiteral("Inner"), "inner");
    root.addStorage(QStringLiteral("A=B")).addStream(QStringLiteral("X"), "x");
    platform::storage::saveCompoundFile(root, path);
}

QStringList SampleTree()
{
    // Siblings do not stand in the order WriteSampleFile adds them: shorter names come first, then
    // letters decide, as in A=B (3), Copy and Deep (4), Metadata (8).
    return {
        QStringLiteral("<Root>"),
        QStringLiteral("  A=B=STORAGE"),
        QStringLiteral("    X=STREAM"),
        QStringLiteral("  Copy=STORAGE"),
        QStringLiteral("    Main MetaData Stream=STREAM"),
        QStringLiteral("  Deep=STORAGE"),
        QStringLiteral("    Deeper=STORAGE"),
        QStringLiteral("      Inner=STREAM"),
        QStringLiteral("  Metadata=STORAGE"),
        QStringLiteral("    Container.Contents=STREAM"),
        QStringLiteral("    Main MetaData Stream=STREAM"),
        QStringLiteral("  \x05SummaryInformation=STREAM"),
    };
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT leaves this function only; the caller runs on with the test marked as
    // failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WriteDamagedCopy(const QString &sample, const QString &path)
{
    // The sample must be longer than 2048 bytes, since left() returns a shorter array whole and
    // the copy would be complete.
    WriteBytes(path, ReadBytes(sample).left(2048));
    try {
        platform::storage::CompoundFile::open(path);
    } catch (const platform::storage::DamagedFileError &error) {
        return error.text();
    }
    // Reached only when open() threw nothing; an exception of another type leaves the function.
    ADD_FAILURE() << "the cut copy " << path.toStdString() << " was read as a whole file";
    return {};
}

} // namespace viewer_test
