// The writer's name rules and what a failed write leaves behind.
#include "fixtures.h"
#include "platform/storage/error.h"
#include "platform/storage/format.h"
#include "platform/storage/writer.h"

#include <QDir>
#include <QtEndian>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::storage;
using storage_test::FilePatch;
using storage_test::patternBytes;
namespace fmt = platform::storage::format;

namespace {

// A file that cannot be opened gives empty bytes, so a comparison with non-empty expected content
// fails instead of passing unnoticed.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WriterNames, RejectsNamesTheFormatCannotHold)
{
    // A directory entry has room for 32 UTF-16 units including the closing zero, so 31 is the
    // longest name and 32 is one too many.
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
    // The longest name that fits. The limit counts UTF-16 units: these 31 letters would take 62
    // bytes in UTF-8 and are still accepted.
    EXPECT_NO_THROW(root.addStorage(QString(31, u'я')));
}

TEST(WriterNames, RejectsANameThatDiffersOnlyInLetterCase)
{
    StorageContent root;
    root.addStorage(QStringLiteral("Metadata"));
    root.addStream(QStringLiteral("Поток"), "x");
    // The first name clashes with a storage although a stream is being added, so both kinds share
    // one set of names. The second shows that case is folded for Cyrillic as well.
    const QString duplicates[] = {QStringLiteral("METADATA"), QStringLiteral("поток")};
    for (const QString &name : duplicates) {
        try {
            root.addStream(name, "y");
            ADD_FAILURE() << "accepted " << name.toStdString();
        } catch (const StorageError &error) {
            EXPECT_EQ(error.text(), QStringLiteral("Элемент \"%1\" уже есть в хранилище").arg(name));
        }
    }
    // The rejected calls must not have left a child behind.
    EXPECT_EQ(root.children().size(), 2u);
}

// Readers that open a child by name search the sibling tree, so it must be
// a search tree in the format's order; it must also keep the red-black rules.
class SiblingTreeCheck {
public:
    // Keeps a reference, so the patch object must outlive the check.
    explicit SiblingTreeCheck(const FilePatch &file) : m_file(file) {}

    // The black height of the subtree; records names in order.
    int check(quint32 id, bool parentRed)
    {
        // An empty link counts as one black entry, the usual convention, so a leaf whose two links
        // are empty has equal heights on both sides.
        if (id == fmt::kNoEntry)
            return 1;
        const qint64 at = m_file.entryOffset(id);
        const bool red = quint8(m_file.bytes()[at + fmt::kEntryColour]) == fmt::kColourRed;
        // The id is printed because the recursion gives no other hint of where in the tree the
        // rule was broken.
        EXPECT_FALSE(red && parentRed) << "red entry " << id << " under a red parent";
        const int left = check(m_file.u32(at + fmt::kEntryLeftSibling), red);
        // Recorded between the two recursive calls, which makes the list an in-order walk; it
        // equals the sorted names exactly when the tree is a search tree.
        names.append(nameAt(at));
        const int right = check(m_file.u32(at + fmt::kEntryRightSibling), red);
        EXPECT_EQ(left, right) << "black heights differ under entry " << id;
        // The two heights were just found equal, so either one will do; a black entry adds 1 to it
        // and a red one nothing.
        return left + (red ? 0 : 1);
    }

    QStringList names;

private:
    QString nameAt(qint64 at) const
    {
        // The stored length is in bytes and includes the closing zero: a name of 7 units is stored
        // as 16, and 16 / 2 - 1 = 7. The characters begin at the start of the entry.
        const int units = qFromLittleEndian<quint16>(m_file.bytes().constData() + at + fmt::kEntryNameLength) / 2 - 1;
        QString name(units, Qt::Uninitialized);
        for (int i = 0; i < units; ++i)
            name[i] = QChar(qFromLittleEndian<quint16>(m_file.bytes().constData() + at + 2 * i));
        return name;
    }

    const FilePatch &m_file;
};

TEST(WriterSiblings, FormABalancedRedBlackSearchTree)
{
    // 1, 3, 7 and 255 fill every level of the tree; 2, 8 and 100 leave the lowest level partly
    // empty, where the colouring matters most.
    for (int count : {1, 2, 3, 7, 8, 100, 255}) {
        StorageContent root;
        QStringList expected;
        for (int i = 0; i < count; ++i) {
            // The numbers jump about, so the order of addition is not the sibling order: i = 27
            // gives 999 and i = 28 gives 36. They do not repeat, because 37 and 1000 share no
            // factor and i stays below 1000. The two prefixes mix lengths and alphabets.
            const QString name = (i % 3 == 0 ? QStringLiteral("Поток ") : QStringLiteral("s")) + QString::number(i * 37 % 1000);
            root.addStream(name, "x");
            expected.append(name);
        }
        std::sort(expected.begin(), expected.end(), precedesInSiblingOrder);
        const FilePatch file(compoundFileBytes(root));
        // Entry 0 is the root, and its child link names the top of the sibling tree. The cast
        // selects the overload that takes an id.
        const quint32 top = file.u32(file.entryOffset(quint32(0)) + fmt::kEntryChild);
        // Tested apart from the walk, which starts with parentRed false and so would let a red top
        // entry through.
        EXPECT_NE(quint8(file.bytes()[file.entryOffset(top) + fmt::kEntryColour]), fmt::kColourRed) << count;
        SiblingTreeCheck check(file);
        check.check(top, false);
        EXPECT_EQ(check.names, expected) << count;
    }
}

TEST(WriterSiblings, OrderIsByLengthThenUpperCasedCodeUnits)
{
    // Length decides first: two letters come before three, whatever the letters are.
    EXPECT_TRUE(precedesInSiblingOrder(QStringLiteral("ZZ"), QStringLiteral("aaa")));
    EXPECT_TRUE(precedesInSiblingOrder(QStringLiteral("abc"), QStringLiteral("ABD")));
    EXPECT_TRUE(precedesInSiblingOrder(QStringLiteral("ab"), QStringLiteral("_b")));  // 'a' follows '_', 'A' does not
    EXPECT_TRUE(precedesInSiblingOrder(QStringLiteral("яя"), QStringLiteral("ЯЯЯ")));
    // Neither name precedes the other, so names that differ in case are equal in this order. The
    // sort needs this to be consistent in both directions.
    EXPECT_FALSE(precedesInSiblingOrder(QStringLiteral("Data"), QStringLiteral("DATA")));
    EXPECT_FALSE(precedesInSiblingOrder(QStringLiteral("DATA"), QStringLiteral("Data")));
}

// Forwards to another sink and fails its Nth write.
class FailingSink : public ByteSink {
public:
    // Writes are counted from 1. The target is held by reference and must outlive this sink.
    FailingSink(ByteSink &target, int failingWrite) : m_target(target), m_failingWrite(failingWrite) {}

    void write(const QByteArray &bytes) override
    {
        // The failing write does not reach the target, but the earlier ones did, so the target is
        // left with a partly written file.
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
    // The bytes are read from disk after a successful save and serve as the reference after each
    // failure.
    const QByteArray oldBytes = readFile(path);

    // Two large streams and a small one, so ordinary sectors, the mini stream and the mini FAT are
    // all in use and each gets its turn to fail.
    StorageContent next;
    StorageContent &metadata = next.addStorage(QStringLiteral("Metadata"));
    metadata.addStream(QStringLiteral("Main MetaData Stream"), patternBytes(20000, 1));
    metadata.addStream(QStringLiteral("Small"), patternBytes(100, 2));
    next.addStream(QStringLiteral("Other"), patternBytes(5000, 3));

    int failingWrite = 1;
    for (;; ++failingWrite) {
        SCOPED_TRACE(failingWrite);
        {
            // Declared inside the inner block, so the sink is destroyed before the folder is
            // examined; its clean-up has to be done by then.
            SaveFileSink file(path);
            FailingSink failing(file, failingWrite);
            try {
                writeCompoundFile(next, failing);
                // Reached when no write failed. The commit puts the new content under the real
                // name, and the break ends the loop with failingWrite one past the last write.
                file.commit();
                break;
            } catch (const StorageError &error) {
                // The number in the text proves that the planned failure ended the attempt and not
                // some other error.
                EXPECT_EQ(error.text(), QStringLiteral("сбой записи %1").arg(failingWrite));
            }
        }
        // ASSERT ends the loop at the first broken attempt; later ones would start from a file
        // that is already wrong.
        ASSERT_EQ(readFile(path), oldBytes);
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Brevant.MD")});
    }
    // Nine writes happen, so 10 is the first number that is not reached. The DIFAT is empty and
    // skipped, and neither 20000 nor 5000 bytes fill whole sectors, so both large streams are
    // followed by padding. A change in how the writer splits its output changes this number.
    EXPECT_EQ(failingWrite, 10);  // header, FAT, directory, mini FAT, mini stream, 2 x (stream, padding)
    // Saving through a file must give the same bytes as building the file in memory.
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
    // The failed save must not have created the folder and file either.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
