// The command-line forms: the walk into a file against the substitute host,
// the INI export and the load-and-save of a structure text, with their exit
// statuses and messages.
#include "structure_reader/command_line.h"
#include "structure_reader/structure_file.h"
#include "file_bytes.h"
#include "walk_bases.h"

#include "common/text/files.h"
#include "testing/qt_printers.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace structure_reader::testing {
namespace {

// Calls RunCommandLine in process with an argument list and checks what it leaves behind: the
// returned status, the message text and the files in a temporary folder. Run captures the messages
// in m_errors, Path names files in that folder, and TopLevel reduces a written structure text to
// its unindented headers. The tests expect 0 for success, 1 when no connection is made, and 2 for
// a failed walk, an unusable file or wrong options. CommandLineFailure builds on the same fixture
// for a table of cases that share status 2.
class CommandLine : public testing_host::HostTest {
protected:
    int Run(const QStringList &arguments)
    {
        // The stream appends to the string, so without this a second Run in one test would still
        // show the first one's messages.
        m_errors.clear();
        QTextStream errors(&m_errors);
        const int status = RunCommandLine(arguments, errors);
        errors.flush();
        return status;
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Keeps the text before the first space of each unindented line, so "Справочники [5]" becomes
    // "Справочники". Counts and the date in brackets drop out, and the tests compare just the
    // names and their order.
    QStringList TopLevel(const QString &path) const
    {
        QStringList headers;
        for (const QString &line : readTextLines(path)) {
            if (!line.startsWith(u'\t'))
                headers << line.section(u' ', 0, 0);
        }
        return headers;
    }

    QTemporaryDir m_dir;
    QString m_errors;
};

TEST_F(CommandLine, ReadWritesTheStructureText)
{
    EXPECT_EQ(Run({"--read", testing_host::kExampleCommandLine, "--out", Path("s.txt")}), 0);
    EXPECT_EQ(m_errors, "");
    EXPECT_EQ(TopLevel(Path("s.txt")),
              (QStringList{"ОбщаяИнформация", "Константы", "Перечисления", "Справочники", "Документы", "Регистры"}));
}

TEST_F(CommandLine, ReadWritesWhereTheWindowWouldWithoutOut)
{
    // The folder is shared by the whole process, so the old value is put back before the last
    // check. EXPECT_EQ does not leave the test on failure, which keeps the restoring call
    // reachable.
    const QString previous = common::ProgramFolder();
    common::SetProgramFolder(m_dir.path() + u'/');
    EXPECT_EQ(Run({"--read", " " + testing_host::kExampleCommandLine + " "}), 0);
    common::SetProgramFolder(previous);
    EXPECT_TRUE(QFile::exists(Path("ListStr.txt")));
}

TEST_F(CommandLine, SkipUnticksByTheCheckListRulesAndNoSysIdClearsIdentifiers)
{
    // Compared with the full read above, the catalogs and documents disappear from the headers,
    // while the enumerations stay but lose their value lines.
    EXPECT_EQ(Run({"--read", testing_host::kExampleCommandLine, "--out", Path("s.txt"), "--skip", "0,3,16",
                   "--no-sysid"}),
              0);
    EXPECT_EQ(TopLevel(Path("s.txt")), (QStringList{"ОбщаяИнформация", "Константы", "Перечисления", "Регистры"}));
    // Values unticked: the enumerations carry their counts only.
    const QStringList skipped = readTextLines(Path("s.txt"));
    // The expression has to match the whole line, so the header is found whatever its count. One
    // tab marks an enumeration, two tabs a value inside it, and the next unindented line ends the
    // block.
    for (qsizetype i = skipped.indexOf(QRegularExpression("Перечисления \\[\\d+\\]")) + 1;
         i < skipped.size() && skipped[i].startsWith(u'\t'); ++i)
        EXPECT_FALSE(skipped[i].startsWith("\t\t")) << skipped[i].toStdString();

    EXPECT_EQ(Run({"--read", testing_host::kExampleCommandLine, "--out", Path("v.txt"), "--no-sysid"}), 0);
    const QStringList lines = readTextLines(Path("v.txt"));
    const qsizetype from = lines.indexOf(QRegularExpression("Перечисления \\[\\d+\\]"));
    int values = 0;
    for (qsizetype i = from + 1; i < lines.size() && lines[i].startsWith(u'\t'); ++i) {
        if (lines[i].startsWith("\t\t")) {
            EXPECT_TRUE(lines[i].endsWith(u'=')) << lines[i].toStdString();
            ++values;
        }
    }
    // Without this the loop would also pass on a text that has no value lines.
    EXPECT_GT(values, 0);
}

TEST_F(CommandLine, RefusedCommandLineExitsWithOne)
{
    EXPECT_EQ(Run({"--read", "/DE:\\Нет_такой_базы", "--out", Path("s.txt")}), 1);
    EXPECT_EQ(m_errors, "Нет соединения с Ostrel\n");
    EXPECT_FALSE(QFile::exists(Path("s.txt")));
}

TEST_F(CommandLine, AServerThatDoesNotStartExitsWithOneAfterItsReason)
{
    const QByteArray registry = qgetenv("OSTREL_COM_REGISTRY");
    qputenv("OSTREL_COM_REGISTRY", "/nonexistent/com-classes.json");
    // The status is kept in a variable so that the environment is restored before anything is
    // checked.
    const int status = Run({"--read", testing_host::kExampleCommandLine, "--out", Path("s.txt")});
    qputenv("OSTREL_COM_REGISTRY", registry);
    EXPECT_EQ(status, 1);
    // The newline at the start of the expected ending demands a line of reason before the closing
    // message; the refused command line above gives that message alone.
    EXPECT_TRUE(m_errors.endsWith("\nНет соединения с Ostrel\n")) << m_errors.toStdString();
    EXPECT_FALSE(QFile::exists(Path("s.txt")));
}

TEST_F(CommandLine, FailedWalkExitsWithTwoAndKeepsThePreviousFile)
{
    // The earlier content makes it visible if a failing walk truncates or replaces its target.
    WriteFile(Path("s.txt"), "old\r\n");
    EXPECT_EQ(Run({"--read", GeneratedBase(), "--out", Path("s.txt")}), 2);
    EXPECT_TRUE(m_errors.contains("гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру")) << m_errors.toStdString();
    EXPECT_EQ(ReadFile(Path("s.txt")), "old\r\n");
}

TEST_F(CommandLine, ExportIniWritesTheDescription)
{
    WriteFile(Path("s.txt"), "\xce\xe1\xf9\xe0\xff\xc8\xed\xf4\xee\xf0\xec\xe0\xf6\xe8\xff [x]\r\n"
                             "\xd1\xef\xf0\xe0\xe2\xee\xf7\xed\xe8\xea\xe8 [1]\r\n\tA\r\n");
    EXPECT_EQ(Run({"--export-ini", Path("s.txt"), "--out", Path("d.ini")}), 0);
    const QByteArray ini = ReadFile(Path("d.ini"));
    EXPECT_TRUE(ini.startsWith("[\xce\xc1\xd9\xc5\xc5]\r\n")) << ini.left(40).toStdString();
    // The line end in front of the bracket ties the match to the start of a line.
    EXPECT_TRUE(ini.contains("\r\n[\xd1\xef\xf0\xe0\xe2\xee\xf7\xed\xe8\xea_A]\r\n")); // [Справочник_A]
}

TEST_F(CommandLine, ExportIniOfACatalogLineHoldingTheLargestIndexWritesTheFile)
{
    // "Справочники [1]" with the line "X=2147483647", whose number is taken as the entry's index.
    WriteFile(Path("s.txt"), "\xd1\xef\xf0\xe0\xe2\xee\xf7\xed\xe8\xea\xe8 [1]\r\n\tX=2147483647\r\n");
    // 2147483647 is the largest 32-bit signed integer, so one step past it would overflow. The
    // export still has to finish, naming the section by the part before "=", here X.
    EXPECT_EQ(Run({"--export-ini", Path("s.txt"), "--out", Path("d.ini")}), 0) << m_errors.toStdString();
    EXPECT_TRUE(ReadFile(Path("d.ini")).contains("\r\n[\xd1\xef\xf0\xe0\xe2\xee\xf7\xed\xe8\xea_X]\r\n"));
}

TEST_F(CommandLine, ExportIniDefaultsToTheCurrentFolder)
{
    WriteFile(Path("s.txt"), "a\r\n");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    // The relative input name and the default output name both depend on the current folder, which
    // belongs to the process and is therefore restored before the checks.
    const int status = Run({"--export-ini", "s.txt"});
    QDir::setCurrent(previous);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(QFile::exists(Path("ole_Brevant_str.txt")));
}

// A device made in the scratch folder (never one of /dev, which a fault
// here would replace) stands for a device named as the target.
TEST_F(CommandLine, ADeviceNamedAsTheTargetIsWrittenIntoAndNeverReplaced)
{
    const QString device = Path("null");
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device needs root";
    WriteFile(Path("good.txt"), "a\r\n");
    // Asks the file system again at each call; a regular file in the device's place and a missing
    // path both give false.
    const auto isDevice = [&] {
        struct stat s {};
        return stat(QFile::encodeName(device).constData(), &s) == 0 && S_ISCHR(s.st_mode);
    };
    EXPECT_EQ(Run({"--load", Path("good.txt"), "--save", device}), 0) << m_errors.toStdString();
    EXPECT_TRUE(isDevice()) << "the structure text replaced the device";
    // The two writers differ here: saving a structure text writes into the device and succeeds,
    // while the export refuses it with status 2. In both cases the device must survive.
    EXPECT_EQ(Run({"--export-ini", Path("good.txt"), "--out", device}), 2);
    EXPECT_EQ(m_errors, "Unable to write to " + device + "\n");
    EXPECT_TRUE(isDevice()) << "the export deleted the device";
}

TEST_F(CommandLine, LoadAndSaveWritesTheTreeBack)
{
    // The input mixes LF with CR LF, indents by spaces and lacks a final line end. One leading
    // space counts as one level, so " b" comes back as a tab and "b", and "  c" with two tabs,
    // each line ended by CR LF.
    WriteFile(Path("in.txt"), "a\n b\r\n  c");
    EXPECT_EQ(Run({"--load", Path("in.txt"), "--save", Path("out.txt")}), 0);
    EXPECT_EQ(ReadFile(Path("out.txt")), "a\r\n\tb\r\n\t\tc\r\n");
}

struct FailureCase {
    const char *name;
    QStringList arguments;   // "@" stands for the scratch folder
    QString message;         // "@" here too is the scratch folder
};

class CommandLineFailure : public CommandLine, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override
    {
        // "b" stands two levels below "a" with no level 1 between them, which is the level 2 named
        // in the expected message.
        WriteFile(Path("bad.txt"), "a\r\n\t\tb\r\n");
        WriteFile(Path("good.txt"), "a\r\n");
    }
};

const QString kUsage = QStringLiteral(
    "usage: structure_reader --read COMMANDLINE [--out FILE] [--no-sysid] [--skip N,N,...]\n"
    "       structure_reader --export-ini STRUCTURE_FILE [--out FILE]\n"
    "       structure_reader --load STRUCTURE_FILE --save FILE\n");

TEST_P(CommandLineFailure, ExitsWithTwoAndTheErrorText)
{
    QStringList arguments;
    // The folder's name is not known when the table is built, so "@" is filled in here, on a copy
    // because the parameter is const.
    for (const QString &argument : GetParam().arguments)
        arguments << QString(argument).replace(u'@', m_dir.path());
    EXPECT_EQ(Run(arguments), 2);
    EXPECT_EQ(m_errors, QString(GetParam().message).replace(u'@', m_dir.path()));
}

// Cases about files expect their own message, cases about options the whole usage text. For the
// --read cases with "x" this means the options are refused without the connection message
// appearing. The skip list's upper edge shows across two tests: 16 is accepted above, 17 is
// refused here.
INSTANTIATE_TEST_SUITE_P(
    Forms, CommandLineFailure,
    ::testing::Values(
        FailureCase{"ExportInvalidLevel", {"--export-ini", "@/bad.txt", "--out", "@/d.ini"},
                    "Invalid level (2) for item \"b\"\n"},
        FailureCase{"ExportUnwritable", {"--export-ini", "@/good.txt", "--out", "/proc/d.ini"},
                    "Unable to write to /proc/d.ini\n"},
        FailureCase{"LoadInvalidLevel", {"--load", "@/bad.txt", "--save", "@/o.txt"},
                    "Invalid level (2) for item \"b\"\n"},
        FailureCase{"LoadMissingFile", {"--load", "@/none.txt", "--save", "@/o.txt"},
                    "Cannot open file \"@/none.txt\". нет такого файла или папки\n"},
        FailureCase{"LoadADevice", {"--load", "/dev/zero", "--save", "@/o.txt"},
                    "Cannot open file \"/dev/zero\". это не обычный файл (устройство, канал или папка)\n"},
        FailureCase{"ExportADevice", {"--export-ini", "/dev/zero", "--out", "@/d.ini"},
                    "Cannot open file \"/dev/zero\". это не обычный файл (устройство, канал или папка)\n"},
        FailureCase{"LoadWithoutSave", {"--load", "@/good.txt"}, kUsage},
        FailureCase{"ReadWithoutCommandLine", {"--read"}, kUsage},
        FailureCase{"UnknownOption", {"--read", "x", "--bogus"}, kUsage},
        FailureCase{"RepeatedOption", {"--read", "x", "--read", "y"}, kUsage},
        FailureCase{"OptionOfAnotherForm", {"--export-ini", "@/good.txt", "--skip", "1"}, kUsage},
        FailureCase{"SkipNotANumber", {"--read", "x", "--skip", "1,x"}, kUsage},
        FailureCase{"SkipOutsideTheList", {"--read", "x", "--skip", "17"}, kUsage}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST(CommandLineForms, RecognisedByTheirFirstOption)
{
    EXPECT_TRUE(IsCommandLineForm({"--read", "x"}));
    // The option that decides the form may follow another one, here --out.
    EXPECT_TRUE(IsCommandLineForm({"--out", "f", "--export-ini", "s"}));
    EXPECT_TRUE(IsCommandLineForm({"--load", "a", "--save", "b"}));
    EXPECT_FALSE(IsCommandLineForm({}));
    EXPECT_FALSE(IsCommandLineForm({"-platform", "offscreen"}));
}

} // namespace
} // namespace structure_reader::testing
