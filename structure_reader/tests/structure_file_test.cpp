// The structure text file's bytes: Windows-1251, CR LF, splitting at every
// kind of line end, the round trip through the tree, the outline read a line
// at a time, and write failures.
#include "structure_reader/structure_file.h"

#include "common/error.h"

#include <QFile>
#include <QTemporaryDir>
#include "testing/qt_printers.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace structure_reader {
namespace {

// Gives each test a folder of its own, with helpers that write and read raw bytes, so that
// encoding and line ends are checked without the code under test on both sides.
class StructureFile : public testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A failed ASSERT leaves this helper and not the test that called it. The data reaches the
    // disk when the file object closes at the end of the function.
    void writeBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readBytes(const QString &name) const
    {
        QFile file(path(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Deletes the folder and what was written in it when the test object goes away.
    QTemporaryDir m_dir;
};

// One input shared by both tests of the suite: the split into lines and the outline.
struct SplitCase {
    const char *name;
    QByteArray bytes;
    // The lines without their ends but with their indents and trailing blanks, which splitting
    // must keep.
    QStringList lines;
};

class SplitLines : public StructureFile, public testing::WithParamInterface<SplitCase> {};

TEST_P(SplitLines, SplitsAtEveryLineEnd)
{
    writeBytes("in.txt", GetParam().bytes);
    EXPECT_EQ(readTextLines(path("in.txt")), GetParam().lines);
}

// The outline, split in the bytes, has the nodes of the tree of the lines,
// their texts trimmed.
TEST_P(SplitLines, OutlineHasTheNodesOfTheLinesTree)
{
    writeBytes("in.txt", GetParam().bytes);
    const StructureOutline outline = readStructureOutline(path("in.txt"));
    // Built from the expected lines and not from the file, so a splitting error in one reader
    // cannot hide the same error in the other.
    const StructureTree tree = StructureTree::fromLines(GetParam().lines);
    ASSERT_EQ(outline.size(), tree.size());
    for (int i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(outline.level(i), tree.node(i).level) << i;
        // The outline gives trimmed texts while the tree keeps trailing blanks. For "\tb\t" the
        // tree has "b\t" and the outline "b".
        EXPECT_EQ(outline.text(i).toString(), tree.node(i).text.trimmed()) << i;
    }
}

// CR LF in that order is one line end. LF followed by CR is two, with an empty line between them.
// Empty lines count as lines, and a missing end after the last line loses nothing. In the case
// with indents, the levels are 0, 1, 2 and 1, as a blank and a TAB count alike and the first line
// is top-level whatever its indent.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitLines,
    testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"NoEndAfterLast", "a\r\nb", {"a", "b"}},
        SplitCase{"BareLfAndCr", "a\nb\rc\r\n", {"a", "b", "c"}},
        SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
        SplitCase{"EmptyLines", "\r\n\r\na\r\n", {"", "", "a"}},
        SplitCase{"IndentsAndTrailingBlanks", " a \r\n\tb\t\r\n \tc \r\n\td", {" a ", "\tb\t", " \tc ", "\td"}},
        SplitCase{"Cp1251Text", "\xd1\xef\xf0\xe0\xe2\xee\xf7\xed\xe8\xea\xe8 [1]\r\n", {"Справочники [1]"}}),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST_F(StructureFile, WritesCp1251WithCrLfAfterEveryLine)
{
    writeStructureText(path("out.txt"), {"Документы [1]", "\tПриход", "\t\tНомерДок"});
    EXPECT_EQ(readBytes("out.txt"),
              QByteArray("\xc4\xee\xea\xf3\xec\xe5\xed\xf2\xfb [1]\r\n\t\xcf\xf0\xe8\xf5\xee\xe4\r\n"
                         "\t\t\xcd\xee\xec\xe5\xf0\xc4\xee\xea\r\n"));
}

TEST_F(StructureFile, EmptyListWritesEmptyFile)
{
    // Older contents must be there first, or the test could not tell a truncated file from one
    // that was never filled.
    writeBytes("out.txt", "old\r\n");
    writeStructureText(path("out.txt"), {});
    EXPECT_EQ(readBytes("out.txt"), QByteArray());
}

TEST_F(StructureFile, ReadAndWriteBackGivesSameFileWithTabsAndCrLf)
{
    // Mixes the three kinds of line end with a blank as indent. " a=1" comes back with a TAB, the
    // empty line survives as a node without text, and "last" gets the CR LF it lacked.
    writeBytes("in.txt", "\xce\xe1\xf9\xe0\xff [1]\n a=1\r\n\tb\r\t\tc=\r\n\r\nlast");
    writeStructureText(path("out.txt"), readStructureFile(path("in.txt")).toLines());
    EXPECT_EQ(readBytes("out.txt"), QByteArray("\xce\xe1\xf9\xe0\xff [1]\r\n\ta=1\r\n\tb\r\n\t\tc=\r\n\r\nlast\r\n"));
}

TEST_F(StructureFile, InvalidLevelEndsTheRead)
{
    writeBytes("in.txt", "a\r\n\t\t\xc1\r\n");
    // Both readers must raise the same error, so the check runs over a list of two calls.
    for (const auto &read : {std::function<void()>([&] { readStructureFile(path("in.txt")); }),
                             std::function<void()>([&] { readStructureOutline(path("in.txt")); })}) {
        try {
            read();
            // Does not leave the test, unlike FAIL, so the second reader is still checked when the
            // first one raises nothing.
            ADD_FAILURE() << "no error raised";
        } catch (const common::Error &e) {
            // The byte C1 is decoded to "Б" before it goes into the message.
            EXPECT_EQ(e.text(), "Invalid level (2) for item \"Б\"");
        }
    }
}

TEST_F(StructureFile, MissingFolderRaisesCreateErrorAndWritesNothing)
{
    const QString target = path("missing/out.txt");
    try {
        writeStructureText(target, {"a"});
        FAIL() << "no error raised";
    } catch (const common::Error &e) {
        EXPECT_TRUE(e.text().startsWith("Cannot create file \"" + target + "\". ")) << e.text().toStdString();
    }
    // The failed write must not leave a file behind either.
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(StructureFile, MissingFileRaisesOpenError)
{
    const QString source = path("none.txt");
    try {
        readTextLines(source);
        FAIL() << "no error raised";
    } catch (const common::Error &e) {
        EXPECT_TRUE(e.text().startsWith("Cannot open file \"" + source + "\". ")) << e.text().toStdString();
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// The process may take only 64 MB more address space than it has, and reads
// a file of 256 MB; the file is sparse, so it takes no room on the disk.
TEST_F(StructureFile, AFileTooLargeForMemoryRaisesOpenErrorSayingSo)
{
    const QString source = path("large.txt");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 256 << 20 is 268435456 bytes, the number the message must give. Resizing sets the length
        // without writing any data.
        ASSERT_TRUE(file.resize(qint64(256) << 20));
    }
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
    QFile status(QStringLiteral("/proc/self/statm"));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    // The first field of statm is the size of the process's address space in pages. Multiplied by
    // the page size, it gives bytes, the unit of the limit.
    const rlim_t used = rlim_t(status.readAll().split(' ').front().toULongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
    rlimit limited = before;
    // The soft limit alone is lowered, so the process may raise it again afterwards. It must not
    // exceed the hard limit, hence the minimum.
    limited.rlim_cur = std::min(before.rlim_max, used + (rlim_t(64) << 20));
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limited), 0);
    // Filled in the catch and compared after the old limit is back, because the check itself needs
    // memory. If nothing is raised it stays empty and the comparison fails.
    QString text;
    try {
        readTextLines(source);
    } catch (const common::Error &e) {
        text = e.text();
    }
    ::setrlimit(RLIMIT_AS, &before);
    EXPECT_EQ(text, "Cannot open file \"" + source + "\". не хватает памяти, чтобы прочитать файл (268435456 байт)");
}
#endif

} // namespace
} // namespace structure_reader
