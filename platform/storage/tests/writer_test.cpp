// The writer's files as an independent reader (python3-olefile, strict mode)
// sees them, its name rules, and what a failed write leaves behind.
#include "olefile_probe.h"
#include "platform/storage/error.h"
#include "platform/storage/writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace platform::storage;
using storage_test::listContent;
using storage_test::listWithOlefile;

namespace {

QByteArray patternBytes(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ContentCase {
    const char *name;
    FormatVersion version;
    std::function<void(StorageContent &)> build;
};

void PrintTo(const ContentCase &c, std::ostream *out) { *out << c.name; }

const ContentCase kContentCases[] = {
    {"empty root", FormatVersion::V3, [](StorageContent &) {}},
    {"configuration file layout", FormatVersion::V3,
     [](StorageContent &root) {
         StorageContent &metadata = root.addStorage(QStringLiteral("Metadata"));
         metadata.addStream(QStringLiteral("Main MetaData Stream"), patternBytes(9000, 1));
         metadata.addStream(QStringLiteral("Container.Contents"), patternBytes(300, 2));
         root.addStorage(QStringLiteral("TypedText")).addStream(QStringLiteral("ModuleText"), "Процедура");
         root.addStream(QStringLiteral("\x05SummaryInformation"), patternBytes(200, 3));
     }},
    {"streams at the mini stream cutoff", FormatVersion::V3,
     [](StorageContent &root) {
         root.addStream(QStringLiteral("empty"), {});
         root.addStream(QStringLiteral("one byte"), "x");
         root.addStream(QStringLiteral("mini sector"), patternBytes(64, 4));
         root.addStream(QStringLiteral("below cutoff"), patternBytes(4095, 5));
         root.addStream(QStringLiteral("at cutoff"), patternBytes(4096, 6));
         root.addStream(QStringLiteral("one sector more"), patternBytes(4097, 7));
     }},
    {"deep nesting and Cyrillic names", FormatVersion::V3,
     [](StorageContent &root) {
         StorageContent *storage = &root;
         for (int depth = 0; depth < 12; ++depth) {
             storage = &storage->addStorage(QStringLiteral("Уровень %1").arg(depth));
             storage->addStream(QStringLiteral("Данные"), patternBytes(depth * 700, depth));
         }
     }},
    {"many siblings", FormatVersion::V3,
     [](StorageContent &root) {
         for (int i = 0; i < 300; ++i)
             root.addStream(QStringLiteral("s%1").arg(i * 7919 % 1000), patternBytes(i % 97, i));
     }},
    {"FAT larger than the header's DIFAT", FormatVersion::V3,
     [](StorageContent &root) {
         root.addStream(QStringLiteral("big"), patternBytes(7600000, 8));
         root.addStream(QStringLiteral("small"), patternBytes(10, 9));
     }},
    {"version 4", FormatVersion::V4,
     [](StorageContent &root) {
         StorageContent &metadata = root.addStorage(QStringLiteral("Metadata"));
         metadata.addStream(QStringLiteral("Main MetaData Stream"), patternBytes(100000, 10));
         metadata.addStream(QStringLiteral("small"), patternBytes(100, 11));
         for (int i = 0; i < 40; ++i)
             root.addStorage(QStringLiteral("storage %1").arg(i));
     }},
};

class WriterContent : public testing::TestWithParam<ContentCase> {};

TEST_P(WriterContent, OlefileReadsBackWhatWasWritten)
{
    StorageContent root;
    GetParam().build(root);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.cfb"));
    saveCompoundFile(root, path, GetParam().version);

    const auto listing = listWithOlefile(path);
    ASSERT_TRUE(listing.error.isEmpty()) << listing.error.toStdString();
    EXPECT_EQ(listing.sectorSize, GetParam().version == FormatVersion::V3 ? 512 : 4096);
    EXPECT_EQ(listing.elements, listContent(root));
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterContent, testing::ValuesIn(kContentCases),
                         [](const auto &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(WriterNames, RejectsNamesTheFormatCannotHold)
{
    const QString tooLong(32, u'я');
    const QString cases[] = {QString(), tooLong, QStringLiteral("a/b"), QStringLiteral("a\\b"),
                             QStringLiteral("c:"), QStringLiteral("!"), QStringLiteral("a") + QChar(0)};
    for (const QString &name : cases) {
        StorageContent root;
        try {
            root.addStream(name, "x");
            ADD_FAILURE() << "accepted " << name.toStdString();
        } catch (const StorageError &error) {
            EXPECT_EQ(error.text(), QStringLiteral("Недопустимое имя элемента составного файла: \"%1\"").arg(name));
        }
    }
    StorageContent root;
    EXPECT_NO_THROW(root.addStorage(QString(31, u'я')));
}

TEST(WriterNames, RejectsANameThatDiffersOnlyInLetterCase)
{
    StorageContent root;
    root.addStorage(QStringLiteral("Metadata"));
    root.addStream(QStringLiteral("Поток"), "x");
    const QString duplicates[] = {QStringLiteral("METADATA"), QStringLiteral("поток")};
    for (const QString &name : duplicates) {
        try {
            root.addStream(name, "y");
            ADD_FAILURE() << "accepted " << name.toStdString();
        } catch (const StorageError &error) {
            EXPECT_EQ(error.text(), QStringLiteral("Элемент \"%1\" уже есть в хранилище").arg(name));
        }
    }
    EXPECT_EQ(root.children().size(), 2u);
}

// Forwards to another sink and fails its Nth write.
class FailingSink : public ByteSink {
public:
    FailingSink(ByteSink &target, int failingWrite) : m_target(target), m_failingWrite(failingWrite) {}

    void write(const QByteArray &bytes) override
    {
        if (++m_writes == m_failingWrite)
            throw StorageError(QStringLiteral("сбой записи %1").arg(m_writes));
        m_target.write(bytes);
    }

private:
    ByteSink &m_target;
    int m_failingWrite;
    int m_writes = 0;
};

// The write that fails moves from the first to the last until the file is
// written; after each failure the old file is there unchanged and no
// temporary file is left.
TEST(WriterFailure, AFailedWriteLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Brevant.MD"));
    StorageContent old;
    old.addStorage(QStringLiteral("Metadata")).addStream(QStringLiteral("Main MetaData Stream"), "old");
    saveCompoundFile(old, path);
    const QByteArray oldBytes = readFile(path);

    StorageContent next;
    StorageContent &metadata = next.addStorage(QStringLiteral("Metadata"));
    metadata.addStream(QStringLiteral("Main MetaData Stream"), patternBytes(20000, 1));
    metadata.addStream(QStringLiteral("Small"), patternBytes(100, 2));
    next.addStream(QStringLiteral("Other"), patternBytes(5000, 3));

    int failingWrite = 1;
    for (;; ++failingWrite) {
        SCOPED_TRACE(failingWrite);
        {
            SaveFileSink file(path);
            FailingSink failing(file, failingWrite);
            try {
                writeCompoundFile(next, failing);
                file.commit();
                break;
            } catch (const StorageError &error) {
                EXPECT_EQ(error.text(), QStringLiteral("сбой записи %1").arg(failingWrite));
            }
        }
        ASSERT_EQ(readFile(path), oldBytes);
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Brevant.MD")});
    }
    EXPECT_EQ(failingWrite, 10);  // header, FAT, directory, mini FAT, mini stream, 2 x (stream, padding)
    EXPECT_EQ(readFile(path), compoundFileBytes(next));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Brevant.MD")});
}

TEST(WriterFailure, AFolderThatDoesNotExistIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/Brevant.MD"));
    try {
        saveCompoundFile(StorageContent(), path);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const StorageError &error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Не удалось записать файл \"%1\": ").arg(path)))
            << error.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
