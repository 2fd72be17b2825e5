// The command-line forms --tree and --extract: output, exit status and the
// one-line errors; in-process, and once through the real program without a
// display.
#include "md_storage_viewer/command_line.h"
#include "viewer_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace md_storage_viewer;
using viewer_test::ReadBytes;

namespace {

// Runs the command-line forms against a sample compound file and a plain text in a temporary
// folder. Most tests call RunForm, which hands RunCommandLine two memory buffers and returns
// status, output and error text as one Outcome. The last two start the built program instead, to
// see its real exit code and standard streams. The fixture makes the temporary folder the current
// one, so an extraction without --out does not write among the sources.
struct Outcome {
    int status;
    QByteArray out;
    QString err;
};

// Output stays as raw bytes for exact comparison, while the error text is decoded from UTF-8 so
// that it compares with the Russian literals.
Outcome RunForm(const QStringList &arguments)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int status = RunCommandLine(arguments, out, err);
    return {status, out.data(), QString::fromUtf8(err.data())};
}

class CommandLine : public testing::Test {
protected:
    void SetUp() override
    {
        // Remembered before the change, since the current folder belongs to the whole process and
        // would carry over to later tests.
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        viewer_test::WriteSampleFile(m_sample);
        viewer_test::WriteBytes(m_text, "Main MetaData Stream\r\n");
    }
    // Runs before the fixture's members are destroyed, so the process has left the temporary
    // folder by the time m_dir removes it.
    void TearDown() override { QDir::setCurrent(m_previousFolder); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Must stay above m_sample and m_text: members are initialized in the order of declaration,
    // and both call path(), which reads m_dir.
    QTemporaryDir m_dir;
    QString m_previousFolder;
    const QString m_sample = path(QStringLiteral("Brevant.MD"));
    const QString m_text = path(QStringLiteral("notes.txt"));
};

TEST_F(CommandLine, TreeListsNodeTextsIndentedByDepth)
{
    const Outcome outcome = RunForm({QStringLiteral("--tree"), m_sample});
    EXPECT_EQ(outcome.status, 0);
    // Each node text ends with a line feed, the last one too, and the listing is UTF-8, unlike an
    // extracted text.
    EXPECT_EQ(outcome.out, (viewer_test::SampleTree().join(u'\n') + u'\n').toUtf8());
    EXPECT_EQ(outcome.err, QString());
}

TEST_F(CommandLine, ExtractWritesTheFilteredTextInWindows1251)
{
    struct Case {
        const char *name;
        QStringList options;
        QString output;
        QByteArray bytes;
    };
    // Compared byte for byte, so 0x98, to which Windows-1251 assigns no character, must still come
    // out as that byte.
    const QByteArray metadataText = "\xCA\xEE\xED\xF4\xE8\xE3\xF3\xF0\xE0\xF6\xE8\xFF\r\n"
                                    "\t\xCA\xE0\xF2\xE0\xEB\xEE\xE3=\xD4\xE8\xE7\xCB\xE8\xF6\xE0\r\n"
                                    "\x98 \xA0 \xB9\r\n"
                                    "end\r\n";
    // The sample has two streams named Main MetaData Stream. Without --stream the one under Copy
    // is taken, because it comes first in tree order; the path Metadata/Main MetaData Stream picks
    // the other. In "\x05SummaryInformation" the escape ends at the S, which is no hex digit, so
    // the name starts with the control character 5.
    const Case cases[] = {
        {"first Main MetaData Stream in tree order, default output", {}, kExtractFileName,
         "\xEA\xEE\xEF\xE8\xFF\r\n"},
        {"stream by path", {QStringLiteral("--stream"), QStringLiteral("Metadata/Main MetaData Stream")},
         kExtractFileName, metadataText},
        {"output named", {QStringLiteral("--out"), path(QStringLiteral("out.txt")), QStringLiteral("--stream"),
                          QStringLiteral("Metadata/Main MetaData Stream")},
         path(QStringLiteral("out.txt")), metadataText},
        {"stream in the root, name with a control character",
         {QStringLiteral("--stream"), QStringLiteral("\x05SummaryInformation")}, kExtractFileName,
         "summary\r\n"},
        {"stream below the first level", {QStringLiteral("--stream"), QStringLiteral("Deep/Deeper/Inner")},
         kExtractFileName, "inner\r\n"},
    };
    for (const Case &c : cases) {
        // Four of the cases write to the same default name, so a file left by the case before
        // could hide a run that wrote nothing.
        QFile::remove(c.output);
        const Outcome outcome = RunForm(QStringList{QStringLiteral("--extract"), m_sample} + c.options);
        EXPECT_EQ(outcome.status, 0) << c.name;
        EXPECT_EQ(outcome.err, QString()) << c.name;
        EXPECT_EQ(ReadBytes(c.output), c.bytes) << c.name;
    }
}

TEST_F(CommandLine, FailuresGiveOneLineAndTheirStatus)
{
    const QString damaged = path(QStringLiteral("damaged.MD"));
    // The helper returns the very message the damage should cause, which the cases below expect
    // with a line feed added; an empty one would leave nothing to compare.
    const QString damage = viewer_test::WriteDamagedCopy(m_sample, damaged);
    ASSERT_FALSE(damage.isEmpty());

    struct Case {
        QStringList arguments;
        int status;
        QString err;
    };
    // Status 1 is for a file that is no compound file, status 2 for the other failures here. The
    // message for status 1 carries only the file name, although the argument is a full path.
    // Metadata does exist in the sample, but as a storage, and gets the same answer as a missing
    // name.
    const Case cases[] = {
        {{QStringLiteral("--tree"), m_text}, 1, QStringLiteral("notes.txt - это не Doc-файл\n")},
        {{QStringLiteral("--extract"), m_text}, 1, QStringLiteral("notes.txt - это не Doc-файл\n")},
        {{QStringLiteral("--tree"), damaged}, 2, damage + u'\n'},
        {{QStringLiteral("--extract"), damaged}, 2, damage + u'\n'},
        {{QStringLiteral("--extract"), m_sample, QStringLiteral("--stream"), QStringLiteral("Metadata/Missing")}, 2,
         QStringLiteral("Поток \"Metadata/Missing\" не найден\n")},
        {{QStringLiteral("--extract"), m_sample, QStringLiteral("--stream"), QStringLiteral("Metadata")}, 2,
         QStringLiteral("Поток \"Metadata\" не найден\n")},
    };
    for (const Case &c : cases) {
        const Outcome outcome = RunForm(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(outcome.err, c.err) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(outcome.out.isEmpty());
    }
    // Holds for the failed extractions above together: the folder is new for each test, so a
    // default output found here would come from one of them.
    EXPECT_FALSE(QFile::exists(kExtractFileName));
}

TEST_F(CommandLine, FilesThatCannotBeOpenedOrWrittenAreReported)
{
    const QString missing = path(QStringLiteral("missing.MD"));
    const Outcome unreadable = RunForm({QStringLiteral("--tree"), missing});
    EXPECT_EQ(unreadable.status, 2);
    // Only the start is compared; the reason after the colon is left open.
    EXPECT_TRUE(unreadable.err.startsWith(QStringLiteral("Не удалось открыть файл \"%1\": ").arg(missing)))
        << unreadable.err.toStdString();

    // A device is refused before it is read: its bytes never end.
    for (const QString &form : {QStringLiteral("--tree"), QStringLiteral("--extract")}) {
        const Outcome device = RunForm({form, QStringLiteral("/dev/zero")});
        EXPECT_EQ(device.status, 2);
        EXPECT_EQ(device.err, QStringLiteral("Не удалось открыть файл \"/dev/zero\": "
                                             "это не обычный файл (устройство, канал или папка)\n"));
    }

    // The folder in this path is never created, so the sample is read but the output cannot be
    // opened.
    const QString output = path(QStringLiteral("no folder/out.txt"));
    const Outcome unwritable = RunForm({QStringLiteral("--extract"), m_sample, QStringLiteral("--out"), output});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_TRUE(unwritable.err.startsWith(QStringLiteral("Не удалось записать файл \"%1\": ").arg(output)))
        << unwritable.err.toStdString();
    // Exactly one line feed means that the reason did not spread over several lines.
    EXPECT_EQ(unwritable.err.count(u'\n'), 1);
}

TEST_F(CommandLine, WrongArgumentsShowTheUsage)
{
    const QString usage = QStringLiteral("Использование: md_storage_viewer --tree ФАЙЛ | "
                                         "md_storage_viewer --extract ФАЙЛ [--stream ПУТЬ] [--out ФАЙЛ]\n");
    // In turn: no file, one file too many, no file again, an option without its value, an unknown
    // option, and an option given twice.
    const QStringList cases[] = {
        {QStringLiteral("--tree")},
        {QStringLiteral("--tree"), m_sample, m_sample},
        {QStringLiteral("--extract")},
        {QStringLiteral("--extract"), m_sample, QStringLiteral("--stream")},
        {QStringLiteral("--extract"), m_sample, QStringLiteral("--bogus"), QStringLiteral("x")},
        {QStringLiteral("--extract"), m_sample, QStringLiteral("--out"), QStringLiteral("a"), QStringLiteral("--out"),
         QStringLiteral("b")},
    };
    for (const QStringList &arguments : cases) {
        const Outcome outcome = RunForm(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_EQ(outcome.err, usage) << arguments.join(u' ').toStdString();
    }
    EXPECT_FALSE(IsCommandLineForm({}));
    EXPECT_FALSE(IsCommandLineForm({QStringLiteral("/DE:\\Ostrel_example.DB")}));
    // A bare --tree is still recognized as a form, though above it only yields the usage:
    // recognizing a form and checking its arguments are separate steps.
    EXPECT_TRUE(IsCommandLineForm({QStringLiteral("--tree")}));
}

// The program itself, with no display and no Qt platform chosen.
TEST_F(CommandLine, TheProgramRunsTheFormsWithoutADisplay)
{
    // Starts from the full environment and takes out three variables, so that the program keeps
    // the rest, such as library search paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    struct Case {
        QStringList arguments;
        int status;
        QByteArray out;
        QByteArray err;
    };
    // In the last case /dev/stdout is the pipe that QProcess reads, so the extracted bytes arrive
    // as the program's standard output.
    const Case cases[] = {
        {{QStringLiteral("--tree"), m_sample}, 0, (viewer_test::SampleTree().join(u'\n') + u'\n').toUtf8(), {}},
        {{QStringLiteral("--tree"), m_text}, 1, {}, QStringLiteral("notes.txt - это не Doc-файл\n").toUtf8()},
        // A pipe named as the output is written into, not replaced.
        {{QStringLiteral("--extract"), m_sample, QStringLiteral("--stream"), QStringLiteral("Deep/Deeper/Inner"),
          QStringLiteral("--out"), QStringLiteral("/dev/stdout")},
         0, "inner\r\n", {}},
    };
    for (const Case &c : cases) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(OSTREL_MD_STORAGE_VIEWER), c.arguments);
        // Also fails when the program could not be started; stopping here keeps the checks below
        // from reading results of a run that never ended.
        ASSERT_TRUE(program.waitForFinished(60000));
        // Checked besides the exit code, because that code means something only after a normal
        // exit.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
        EXPECT_EQ(program.readAllStandardOutput(), c.out);
        EXPECT_EQ(program.readAllStandardError(), c.err);
    }
}

// A listing that cannot be written is a failure, not a silent success.
TEST_F(CommandLine, TheProgramReportsAStandardOutputItCannotWrite)
{
    QProcess program;
    // /dev/full can be opened, but writes to it fail for lack of space, so the error appears only
    // when the listing is written out. The redirection has to be set before start().
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(OSTREL_MD_STORAGE_VIEWER), {QStringLiteral("--tree"), m_sample});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 2);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("Не удалось записать стандартный вывод: "))) << err.toStdString();
    EXPECT_EQ(err.count(u'\n'), 1);
}

} // namespace
