// `ostrel --create-example [--force]` and `ostrel --create-large`, run as the
// program with the user's folders pointed at a temporary one.
#include "host/config/tests/qt_printers.h"
#include "host/engine/base.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the example and large-base forms as a child process, splits the printed folders into lines,
// and opens the resulting bases with the engine in this process. The per-user data and
// configuration folders are redirected into the fixture's temporary directory, so the user's own
// bases are not touched and each test begins with none. The drive mapping is passed per run,
// because it decides where the example bases go.
struct ProgramRun {
    int exitCode = -1;
    QStringList lines;
    QString errors;
};

class HeadlessForms : public testing::Test {
protected:
    ProgramRun ostrel(const QStringList &arguments, const QString &drives = QString())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // A mapping inherited from the developer's environment would send the bases elsewhere, so
        // the variable is removed when a test gives none.
        if (drives.isEmpty())
            env.remove(QStringLiteral("OSTREL_DRIVES"));
        else
            env.insert(QStringLiteral("OSTREL_DRIVES"), drives);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(OSTREL_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        ProgramRun run;
        run.exitCode = process.exitCode();
        // Dropping empty parts removes the piece after the final newline, so a run that prints
        // nothing gives an empty list rather than one empty string.
        run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        run.errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Lies under the XDG_DATA_HOME set in ostrel(); the two have to change together.
    QString bases() const { return dir.filePath(QStringLiteral("data/ostrel/bases")); }

    static bool opens(const QString &folder)
    {
        QString reason;
        return host::engine::Base::open(folder, &reason) != nullptr;
    }

    QTemporaryDir dir;
};

TEST_F(HeadlessForms, CreateExampleBuildsBothBasesInTheBasesFolderAndPrintsThem)
{
    const ProgramRun run = ostrel({QStringLiteral("--create-example")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList expected = {bases() + QStringLiteral("/Ostrel_example.DB"), bases() + QStringLiteral("/Ostrel_example.DB_synhro")};
    EXPECT_EQ(run.lines, expected);
    for (const QString &folder : expected)
        EXPECT_TRUE(opens(folder)) << folder.toStdString();
}

TEST_F(HeadlessForms, WithoutForceExistingBasesAreLeftAloneAndNotPrinted)
{
    ASSERT_EQ(ostrel({QStringLiteral("--create-example")}).exitCode, 0);
    const QString marker = bases() + QStringLiteral("/Ostrel_example.DB/marker");
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // A base that was skipped is not listed, so the second run prints no lines at all.
    EXPECT_EQ(ostrel({QStringLiteral("--create-example")}).lines, QStringList());
    EXPECT_TRUE(QFileInfo::exists(marker));
    const ProgramRun forced = ostrel({QStringLiteral("--create-example"), QStringLiteral("--force")});
    EXPECT_EQ(forced.exitCode, 0);
    EXPECT_EQ(forced.lines.size(), 2);
    // The marker was inside the old folder, so its absence shows that the base was built anew and
    // not just reported.
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_TRUE(opens(bases() + QStringLiteral("/Ostrel_example.DB")));
}

TEST_F(HeadlessForms, DrivesMappedApartGetTheExampleBaseEach)
{
    const QString d = dir.filePath(QStringLiteral("d"));
    const QString e = dir.filePath(QStringLiteral("e"));
    // With D and E in different folders the example base is expected in both, and the _synhro base
    // only on D, which makes three lines. Their order is part of the check.
    const ProgramRun run = ostrel({QStringLiteral("--create-example")}, QStringLiteral("D=%1;E=%2").arg(d, e));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.lines, (QStringList{e + QStringLiteral("/Ostrel_example.DB"), d + QStringLiteral("/Ostrel_example.DB"),
                                      d + QStringLiteral("/Ostrel_example.DB_synhro")}));
}

TEST_F(HeadlessForms, CreateLargeWritesABaseOfTheGivenSize)
{
    const QString folder = dir.filePath(QStringLiteral("large"));
    const ProgramRun run = ostrel({QStringLiteral("--create-large"), folder, QStringLiteral("--catalogs"), QStringLiteral("3"),
                            QStringLiteral("--attributes"), QStringLiteral("4"), QStringLiteral("--documents"),
                            QStringLiteral("2"), QStringLiteral("--elements"), QStringLiteral("1500")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.lines, QStringList{folder});
    QString reason;
    auto base = host::engine::Base::open(folder, &reason);
    ASSERT_TRUE(base) << reason.toStdString();
    // One catalog more than the three asked for with --catalogs, whereas the documents match their
    // option exactly.
    EXPECT_EQ(base->configuration().catalogs.size(), 4);
    EXPECT_EQ(base->configuration().documents.size(), 2);
    EXPECT_EQ(base->configuration().catalogs.front().attributes.size(), 4);
    EXPECT_EQ(base->configuration().documents.front().table.size(), 4);
    // 1500 elements in groups of a thousand.
    EXPECT_EQ(base->store().elements(QStringLiteral("БольшойСправочник")).size(), 1502u);
}

TEST_F(HeadlessForms, WrongArgumentsShowTheUsage)
{
    // An unknown option, a missing folder, and a count that is not a number.
    for (const QStringList &args : {QStringList{"--create-example", "--fast"}, QStringList{"--create-large"},
                                    QStringList{"--create-large", "x", "--elements", "many"}}) {
        const ProgramRun run = ostrel(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("usage: ostrel"))) << args.join(u' ').toStdString();
    }
}

} // namespace
