// The base's path in the host's command line, and the drive map behind it.
#include "host/engine/command_line.h"

#include <QTemporaryDir>
#include "host/config/tests/qt_printers.h"

#include <gtest/gtest.h>

namespace host::engine {
namespace {

// Both strings are UTF-16 literals because a switch value may hold Cyrillic, as in /NАдмин. An
// empty path stands for a line that names no base.
struct PathCase {
    const char *name;
    const char16_t *commandLine;
    const char16_t *path;
};

class CommandLinePath : public testing::TestWithParam<PathCase> {};

TEST_P(CommandLinePath, IsThePathAfterTheDSwitch)
{
    EXPECT_EQ(basePathOf(QString::fromUtf16(GetParam().commandLine)), QString::fromUtf16(GetParam().path));
}

// An unquoted path may hold blanks and ends before a blank followed by another switch, so
// "/DE:\Base /NАдмин" gives E:\Base. A slash word such as /b/c stays in the path. Quotes are
// dropped and end the path themselves. The name of a case becomes part of the test name, so it
// must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLinePath,
    testing::Values(PathCase{"dos_path", u"/DE:\\Ostrel_example.DB", u"E:\\Ostrel_example.DB"},
                    PathCase{"blanks_around", u"  /DD:\\Ostrel_example.DB_synhro \r\n", u"D:\\Ostrel_example.DB_synhro"},
                    PathCase{"small_letter", u"/dE:\\x", u"E:\\x"},
                    PathCase{"blank_after_switch", u"/D  /tmp/base", u"/tmp/base"},
                    PathCase{"linux_path", u"/D/tmp/my base/x", u"/tmp/my base/x"},
                    PathCase{"other_switches_after", u"/DE:\\Base /NАдмин /Psecret /M", u"E:\\Base"},
                    PathCase{"other_switches_before", u"ENTERPRISE /NUser /D/home/u/b", u"/home/u/b"},
                    PathCase{"path_with_slash_word", u"/D/tmp/a /b/c", u"/tmp/a /b/c"},
                    PathCase{"quoted", u"/D\"C:\\My Bases\\x\" /NUser", u"C:\\My Bases\\x"},
                    PathCase{"no_d_switch", u"/NUser /M", u""},
                    PathCase{"nothing_after_switch", u"/D   ", u""},
                    PathCase{"empty", u"", u""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLine, MapsDosPathsThroughTheDriveMapAndKeepsLinuxPaths)
{
    QTemporaryDir drives;
    // E: has its own entry and * takes the other drives, so D:\x\y becomes other/x/y under the
    // temporary folder. Neither target folder is created, so the mapping must not depend on their
    // existence.
    qputenv("OSTREL_DRIVES", ("E=" + drives.path() + "/e;*=" + drives.path() + "/other").toUtf8());
    EXPECT_EQ(baseFolderOf(QStringLiteral("/DE:\\Ostrel_example.DB"), nullptr), drives.path() + QStringLiteral("/e/Ostrel_example.DB"));
    EXPECT_EQ(baseFolderOf(QStringLiteral("/DD:\\x\\y"), nullptr), drives.path() + QStringLiteral("/other/x/y"));
    EXPECT_EQ(baseFolderOf(QStringLiteral("/D/srv/bases/b"), nullptr), QStringLiteral("/srv/bases/b"));
    // The variable belongs to the whole process, so leaving it set would pass this map on to later
    // tests.
    qunsetenv("OSTREL_DRIVES");
}

TEST(CommandLine, WithoutABaseGivesTheReason)
{
    QString reason;
    // The blanks around the line are there on purpose: the reason quotes it trimmed, as "/NUser".
    EXPECT_TRUE(baseFolderOf(QStringLiteral("  /NUser "), &reason).isEmpty());
    EXPECT_EQ(reason, QStringLiteral("В командной строке \"/NUser\" не указана база (ключ /D)"));
}

} // namespace
} // namespace host::engine
