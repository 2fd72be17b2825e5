// The reader on compound files made by independent programs, Debian's
// libgsf (gsf createole) and msitools (msibuild), with python3-olefile as
// the second reader of the same files.
#include "fixtures.h"
#include "listing.h"
#include "platform/storage/compound_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace platform::storage;
using namespace storage_test;

namespace {

// Runs a program to its end; an empty text means it succeeded.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Both output channels are merged, so the readAll() in the failure text below carries what the
    // program printed to standard error as well.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The limit is 120000 ms, two minutes. A program that could not be started also makes
    // waitForFinished() return false, so errorString() covers a program that is not installed as
    // well as one that ran too long.
    if (!process.waitForFinished(120000))
        return program + QStringLiteral(": ") + process.errorString();
    // The exit status is tested before the code because QProcess gives a meaningful exit code only
    // after a normal exit; a crash must not pass as code 0.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll());
    return {};
}

// Creates the missing parent folders first, so a caller can lay out a tree by naming its files.
// The ASSERT macros return from this helper alone: the test is marked failed, but its body runs
// on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The entry a listing must hold for a stream with these bytes. Kind 2 is a stream, and the hash
// stands for the content, so a mismatch prints short.
ListedElement streamElement(const QStringList &path, const QByteArray &bytes)
{
    return ListedElement{path, 2, bytes.size(), md5Hex(bytes)};
}

// gsf makes the folder itself the one storage in the root.
TEST(IndependentProducers, GsfCreateoleFolderTree)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("Конфигурация"));
    // With its 22 leading bytes this stream has 3022 bytes, below the format's 4096-byte cutoff,
    // so it belongs in the mini stream, while the 70000 bytes of "big" belong in ordinary sectors.
    const QByteArray main = "Main MetaData Stream\r\n" + patternBytes(3000, 1);
    // With 512-byte sectors one FAT sector maps 128 sectors, so 109 of them reach 109 * 128 * 512
    // = 7143424 bytes. These 7500000 bytes need more, which makes the reader follow the DIFAT
    // chain.
    const QByteArray huge = patternBytes(7500000, 2);  // a FAT beyond the header's 109 sectors
    const QByteArray big = patternBytes(70000, 3);
    const QByteArray tiny = patternBytes(1, 4);
    writeFile(tree + QStringLiteral("/Metadata/Main MetaData Stream"), main);
    writeFile(tree + QStringLiteral("/Metadata/Большой поток"), big);
    writeFile(tree + QStringLiteral("/Sub/Deep/Deeper/tiny"), tiny);
    writeFile(tree + QStringLiteral("/huge"), huge);
    writeFile(tree + QStringLiteral("/empty"), {});
    const QString file = dir.filePath(QStringLiteral("gsf.ole"));
    const QString failure = run(QStringLiteral("gsf"), {QStringLiteral("createole"), file, tree});
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    const QString top = QStringLiteral("Конфигурация");
    // Storages are listed with size 0 and no hash. An empty stream differs from them by its kind
    // and also by its hash, since MD5 of no bytes is still a full digest.
    std::vector<ListedElement> expected = {
        {{top}, 1, 0, {}},
        {{top, QStringLiteral("Metadata")}, 1, 0, {}},
        streamElement({top, QStringLiteral("Metadata"), QStringLiteral("Main MetaData Stream")}, main),
        streamElement({top, QStringLiteral("Metadata"), QStringLiteral("Большой поток")}, big),
        {{top, QStringLiteral("Sub")}, 1, 0, {}},
        {{top, QStringLiteral("Sub"), QStringLiteral("Deep")}, 1, 0, {}},
        {{top, QStringLiteral("Sub"), QStringLiteral("Deep"), QStringLiteral("Deeper")}, 1, 0, {}},
        streamElement({top, QStringLiteral("Sub"), QStringLiteral("Deep"), QStringLiteral("Deeper"), QStringLiteral("tiny")}, tiny),
        streamElement({top, QStringLiteral("huge")}, huge),
        streamElement({top, QStringLiteral("empty")}, {}),
    };
    // Both listings come back sorted by path, so the expected list needs the same order before
    // vectors are compared element by element.
    sortByPath(expected);
    EXPECT_EQ(listWithReader(CompoundFile::open(file)), expected);
    const OlefileListing olefile = listWithOlefile(file);
    ASSERT_TRUE(olefile.error.isEmpty()) << olefile.error.toStdString();
    EXPECT_EQ(olefile.elements, expected);
}

// An installer database: summary information, tables, and a stream added
// by name; msitools stores most stream names in an encoded form, which the
// reader passes on exactly as stored.
TEST(IndependentProducers, MsibuildInstallerDatabase)
{
    QTemporaryDir dir;
    const QString msi = dir.filePath(QStringLiteral("package.msi"));
    const QString payloadFile = dir.filePath(QStringLiteral("payload.bin"));
    const QByteArray payload = patternBytes(20000, 5);
    writeFile(payloadFile, payload);
    // Each entry is one msibuild run on the same database file, and their order matters: the table
    // has to exist before a row can be inserted into it.
    const QStringList steps[] = {
        {msi, QStringLiteral("-s"), QStringLiteral("Пакет"), QStringLiteral("Автор"), QStringLiteral("Intel;1049"),
         QStringLiteral("{8C3A4F0E-6B2D-4E1A-9C7F-0123456789AB}")},
        {msi, QStringLiteral("-q"), QStringLiteral("CREATE TABLE `Files` (`Name` CHAR(72) NOT NULL PRIMARY KEY `Name`)")},
        {msi, QStringLiteral("-q"), QStringLiteral("INSERT INTO `Files` (`Name`) VALUES ('Brevant.MD')")},
        {msi, QStringLiteral("-a"), QStringLiteral("payload"), payloadFile},
    };
    for (const QStringList &arguments : steps) {
        const QString failure = run(QStringLiteral("msibuild"), arguments);
        // A failed step ends the test here, because the later steps and both listings depend on
        // what the earlier ones stored.
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    const CompoundFile file = CompoundFile::open(msi);
    const std::vector<ListedElement> ours = listWithReader(file);
    const OlefileListing olefile = listWithOlefile(msi);
    ASSERT_TRUE(olefile.error.isEmpty()) << olefile.error.toStdString();
    // The two readers are compared with each other, not with a fixed list, since msibuild decides
    // which streams and encoded names the database holds.
    EXPECT_EQ(ours, olefile.elements);

    const QList<Element> elements = file.root().elements();
    EXPECT_TRUE(elements.contains(Element{QStringLiteral("\x05SummaryInformation"), ElementKind::Stream}));
    // The payload is found by the hash of its bytes: its stored name may be encoded, so a search
    // for the text "payload" would not be reliable.
    const auto payloadListed = std::find_if(ours.begin(), ours.end(), [&](const ListedElement &element) {
        return element.md5 == md5Hex(payload);
    });
    // This has to stop the test, because the next line dereferences the iterator.
    ASSERT_NE(payloadListed, ours.end());
    EXPECT_EQ(payloadListed->size, payload.size());
    // Just a lower bound, as the exact number of streams is up to msibuild.
    EXPECT_GE(ours.size(), 5u);
}

} // namespace
