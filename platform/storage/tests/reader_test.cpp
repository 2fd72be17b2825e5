// The reader on files of our writer: contents read back (and the same seen
// by python3-olefile), stored sibling order, lookups, the file test, quirks
// of other writers that are tolerated, and one damaged file per defence.
#include "fixtures.h"
#include "listing.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/format.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::storage;
using namespace storage_test;
namespace fmt = platform::storage::format;

namespace {

// GoogleTest accepts only letters, digits and underscores in the name of a parameterized case, so
// the rest is replaced: "a b-c" becomes "a_b_c". Two case names must not become equal this way.
// The cast is needed because isalnum() is undefined for negative char values.
std::string testName(const char *text)
{
    std::string name;
    for (const char *c = text; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Returns the path, so it cannot use the ASSERT macros, which need a void function; a failed write
// is recorded and the test goes on with the path.
QString writeTemporary(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// Has no state of its own; it ties the sample contents to the TEST_P below.
class SampleContent : public testing::TestWithParam<ContentCase> {};

TEST_P(SampleContent, ReaderAndOlefileReadBackWhatWasWritten)
{
    StorageContent root;
    GetParam().build(root);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.cfb"));
    saveCompoundFile(root, path, GetParam().version);

    // The content tree itself is the reference for both readers. An error shared by our writer and
    // our reader would cancel out in this comparison, and the one with olefile further down would
    // still show it.
    EXPECT_EQ(listWithReader(CompoundFile::open(path)), listContent(root));
    const OlefileListing olefile = listWithOlefile(path);
    ASSERT_TRUE(olefile.error.isEmpty()) << olefile.error.toStdString();
    // The sector size read by olefile shows that the requested format version really reached the
    // file.
    EXPECT_EQ(olefile.sectorSize, GetParam().version == FormatVersion::V3 ? 512 : 4096);
    EXPECT_EQ(olefile.elements, listContent(root));
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleContent, testing::ValuesIn(sampleContents()),
                         [](const auto &info) { return testName(info.param.name); });

// Links patched into a tree that is sorted by no rule: "Mid" on the left of
// "Zeta", "Alpha" on its right.
TEST(ReaderOrder, ElementsComeInTheStoredTreeOrderNotSorted)
{
    StorageContent root;
    // Each stream holds its own name as data, so the lookups at the end can tell that the right
    // entry was opened.
    for (const char *name : {"Alpha", "Mid", "Zeta"})
        root.addStream(QString::fromLatin1(name), QByteArray(name));
    FilePatch patch(compoundFileBytes(root));
    const QString names[] = {QStringLiteral("Alpha"), QStringLiteral("Mid"), QStringLiteral("Zeta")};
    // The sibling links set by the writer are cleared first. The entries then hang by the links
    // patched below and no others; a leftover link could make one of them reachable twice.
    for (const QString &name : names) {
        patch.setU32(patch.entryOffset(name) + fmt::kEntryLeftSibling, fmt::kNoEntry);
        patch.setU32(patch.entryOffset(name) + fmt::kEntryRightSibling, fmt::kNoEntry);
    }
    const qint64 zeta = patch.entryOffset(QStringLiteral("Zeta"));
    // Links hold entry ids, while the place to patch is a byte offset, hence entryId() for the
    // value and entryOffset() for the position.
    patch.setU32(patch.entryOffset(QStringLiteral("Root Entry")) + fmt::kEntryChild, patch.entryId(QStringLiteral("Zeta")));
    patch.setU32(zeta + fmt::kEntryLeftSibling, patch.entryId(QStringLiteral("Mid")));
    patch.setU32(zeta + fmt::kEntryRightSibling, patch.entryId(QStringLiteral("Alpha")));

    const Storage top = CompoundFile::fromBytes(patch.bytes(), QStringLiteral("order.cfb")).root();
    // The expected order is an in-order walk of the patched tree: left link, the entry, right
    // link. It is neither the alphabetical order nor the order of addition.
    const QList<Element> expected = {{QStringLiteral("Mid"), ElementKind::Stream},
                                     {QStringLiteral("Zeta"), ElementKind::Stream},
                                     {QStringLiteral("Alpha"), ElementKind::Stream}};
    EXPECT_EQ(top.elements(), expected);
    // Every entry must also be found by name through the patched links.
    for (const QString &name : names)
        EXPECT_EQ(top.stream(name)->readAll(), name.toLatin1());
}

TEST(ReaderLookup, OpensChildrenByExactNameAndKind)
{
    StorageContent content;
    content.addStorage(QStringLiteral("Metadata")).addStream(QStringLiteral("Main MetaData Stream"), "text");
    content.addStream(QStringLiteral("\x05Summary"), "summary");
    const Storage root = CompoundFile::fromBytes(compoundFileBytes(content), QStringLiteral("lookup.cfb")).root();

    EXPECT_EQ(root.name(), QStringLiteral("Root Entry"));
    const auto metadata = root.storage(QStringLiteral("Metadata"));
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->name(), QStringLiteral("Metadata"));
    EXPECT_EQ(metadata->stream(QStringLiteral("Main MetaData Stream"))->readAll(), QByteArray("text"));
    // The leading control character is part of the name, and "summary" has 7 bytes.
    EXPECT_EQ(root.stream(QStringLiteral("\x05Summary"))->size(), 7);

    // Each lookup misses for one reason: other letter case, a storage asked for as a stream, a
    // stream asked for as a storage, the control character left out, and a name that is not there.
    // A miss gives an empty result, not an error.
    EXPECT_FALSE(root.storage(QStringLiteral("METADATA")));
    EXPECT_FALSE(root.stream(QStringLiteral("Metadata")));
    EXPECT_FALSE(root.storage(QStringLiteral("\x05Summary")));
    EXPECT_FALSE(root.stream(QStringLiteral("Summary")));
    EXPECT_FALSE(root.storage(QStringLiteral("Missing")));
}

TEST(ReaderFileTest, TellsCompoundFilesByTheirSignature)
{
    QTemporaryDir dir;
    StorageContent content;
    const QByteArray compound = compoundFileBytes(content);
    struct Case {
        const char *name;
        QByteArray bytes;
        bool compound;
    };
    // The test looks at the first 8 bytes alone: the bare signature counts as a compound file
    // although nothing follows it, and 7 of its bytes do not. Short and empty files give false
    // without an error.
    const Case cases[] = {
        {"compound", compound, true},
        {"signature only", compound.left(8), true},
        {"seven bytes of the signature", compound.left(7), false},
        {"empty", QByteArray(), false},
        {"text", QByteArray("Main MetaData Stream\r\n"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isCompoundFile(writeTemporary(dir, QString::fromLatin1(c.name), c.bytes)), c.compound) << c.name;
}

TEST(ReaderFileTest, AFileThatCannotBeOpenedIsAnError)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Brevant.MD"));
    // What follows the prefix is the system's reason, whose wording may vary, so the text is
    // compared just up to the colon.
    const QString prefix = QStringLiteral("Не удалось открыть файл \"%1\": ").arg(missing);
    try {
        isCompoundFile(missing);
        // Reached only when nothing was thrown; without it the test would pass if the call quietly
        // returned false.
        ADD_FAILURE() << "tested a missing file";
    } catch (const StorageError &error) {
        EXPECT_TRUE(error.text().startsWith(prefix)) << error.text().toStdString();
    }
    try {
        CompoundFile::open(missing);
        ADD_FAILURE() << "opened a missing file";
    } catch (const StorageError &error) {
        EXPECT_TRUE(error.text().startsWith(prefix)) << error.text().toStdString();
    }
}

// Element kinds other than storage and stream are listed as stored, and are
// neither storages nor streams to open.
TEST(ReaderKinds, OtherKindsArePassedOnAsStored)
{
    // Only the type byte of a normal stream entry is changed, so the entry stays linked in the
    // tree and the listing must show it. Kind 9 checks that a number without a meaning in the
    // format is handled like the others.
    for (quint8 kind : {quint8(0), quint8(3), quint8(4), quint8(9)}) {
        StorageContent content;
        content.addStream(QStringLiteral("Odd"), "x");
        FilePatch patch(compoundFileBytes(content));
        patch.setU8(patch.entryOffset(QStringLiteral("Odd")) + fmt::kEntryObjectType, kind);
        const Storage root = CompoundFile::fromBytes(patch.bytes(), QStringLiteral("kinds.cfb")).root();
        const QList<Element> expected = {{QStringLiteral("Odd"), static_cast<ElementKind>(kind)}};
        EXPECT_EQ(root.elements(), expected) << int(kind);
        EXPECT_FALSE(root.stream(QStringLiteral("Odd"))) << int(kind);
        EXPECT_FALSE(root.storage(QStringLiteral("Odd"))) << int(kind);
    }
}

// Defects that other writers are known to leave in good files.
TEST(ReaderQuirks, ToleratesWhatOtherWritersLeaveBehind)
{
    StorageContent content;
    StorageContent &metadata = content.addStorage(QStringLiteral("Metadata"));
    metadata.addStream(QStringLiteral("Main MetaData Stream"), patternBytes(5000, 1));
    metadata.addStream(QStringLiteral("Small"), patternBytes(100, 2));
    // 5000 bytes are above the mini stream cutoff, so this file has no mini stream and no mini
    // FAT, which the second case depends on.
    StorageContent withoutMini;
    withoutMini.addStream(QStringLiteral("Large"), patternBytes(5000, 3));
    // The stream must come out as an empty one, with the hash of no bytes, not vanish from the
    // list.
    const std::vector<ListedElement> emptyLarge = {{{QStringLiteral("Large")}, 2, 0, md5Hex({})}};
    struct Case {
        const char *name;
        // A reference, so the contents above must outlive the cases.
        const StorageContent &content;
        std::function<void(FilePatch &)> patch;
        std::vector<ListedElement> expected;
    };
    // In the first case the 5000-byte size field becomes 0xDEADBEEF00001388, and the reader must
    // use the low half, 0x1388 = 5000. In the second the header names a free sector where our
    // writer puts an end-of-chain mark. In the third the size is 0 while the start sector still
    // points at a real chain, so the size has to win.
    const Case cases[] = {
        {"version 3 size with garbage in its high half", content,
         [](FilePatch &f) {
             f.setU32(f.entryOffset(QStringLiteral("Main MetaData Stream")) + fmt::kEntryStreamSize + 4, 0xDEADBEEF);
         },
         listContent(content)},
        {"a missing mini FAT marked as a free sector", withoutMini,
         [](FilePatch &f) { f.setU32(fmt::kHeaderFirstMiniFatSector, fmt::kFreeSector); }, listContent(withoutMini)},
        {"an empty stream that names a start sector", withoutMini,
         [](FilePatch &f) { f.setU64(f.entryOffset(QStringLiteral("Large")) + fmt::kEntryStreamSize, 0); },
         emptyLarge},
    };
    for (const Case &c : cases) {
        // A new file is built for each case, so one patch cannot affect the next.
        FilePatch patch(compoundFileBytes(c.content));
        c.patch(patch);
        EXPECT_EQ(listWithReader(CompoundFile::fromBytes(patch.bytes(), QStringLiteral("quirk.cfb"))), c.expected)
            << c.name;
    }
}

class DamagedFile : public testing::TestWithParam<DamagedFixture> {};

// Opening alone may not touch the damaged place, so the file is also listed, which visits every
// storage and reads every stream. An error of another type is not caught here and fails the test
// too.
TEST_P(DamagedFile, GivesTheDamagedFileErrorNamingThePlace)
{
    const DamagedFixture &fixture = GetParam();
    const QString name = QString::fromLatin1(fixture.name) + QStringLiteral(".cfb");
    try {
        listWithReader(CompoundFile::fromBytes(fixture.bytes, name));
        ADD_FAILURE() << "read without an error";
    } catch (const DamagedFileError &error) {
        // The name given to fromBytes() must appear in the text, followed by the place. The part
        // and number are checked apart from the wording, since callers can read them from the
        // error.
        EXPECT_EQ(error.text(), QStringLiteral("Составной файл \"%1\" повреждён: %2").arg(name, fixture.place));
        EXPECT_EQ(error.part(), fixture.part);
        EXPECT_EQ(error.number(), fixture.number);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFile, testing::ValuesIn(damagedFixtures()),
                         [](const auto &info) { return testName(info.param.name); });

} // namespace
