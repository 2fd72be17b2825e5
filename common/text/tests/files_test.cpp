// Unique file names, the program's folder and the drive test on real folders.
#include "common/text/files.h"
#include "testing/qt_printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace common;

namespace {

// Each test gets a temporary folder of its own, removed with the fixture, so files made by one
// test cannot change the names or the listing another expects.
class Files : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString path(const QString &relative) const { return m_folder.filePath(relative); }
    // Makes missing parent folders first, so "d.x/name" needs no separate step. A file already
    // there is emptied and rewritten. The ASSERT leaves only this helper, not the test that called
    // it.
    void touch(const QString &relative, const QByteArray &content = {}) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Hidden entries are listed too, so that a leftover cannot escape the comparison; "." and ".."
    // are left out, so an empty folder gives an empty list.
    QStringList entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(Files, UniqueFileName)
{
    touch(QStringLiteral("ListStr.txt"));
    touch(QStringLiteral("ListStr-1.txt"));
    touch(QStringLiteral("ole.Brevant.str.txt"));
    touch(QStringLiteral("ListStr"));
    touch(QStringLiteral("d.x/name"));
    // The target does not exist, so the link is dangling: QFileInfo::exists() is false for it and
    // only the link test shows that the name is taken.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), path(QStringLiteral("link.txt"))));
    struct Case {
        const char *name, *expected;
    };
    // UniqueFileName() creates nothing, so the cases do not affect each other. "ListStr.txt" skips
    // number 1, which is taken above, and goes to 2. Only the last dot starts the extension, and
    // the dot in "d.x/name" stands before the last slash, so the number goes at the end.
    const Case cases[] = {
        {"free.txt", "free.txt"},
        {"ListStr.txt", "ListStr-2.txt"},
        {"ole.Brevant.str.txt", "ole.Brevant.str-1.txt"},
        {"ListStr", "ListStr-1"},
        {"d.x/name", "d.x/name-1"},
        {"link.txt", "link-1.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UniqueFileName(path(QString::fromUtf8(c.name))), path(QString::fromUtf8(c.expected))) << c.name;
}

TEST_F(Files, ProgramFolderIsTheProgramsFolderUntilChosen)
{
    // Holds only while no earlier code in this process has chosen a folder, because the choice is
    // kept in a global.
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_EQ(QFileInfo(ProgramFilePath()), QFileInfo(QCoreApplication::applicationFilePath()));
    // Passed without the trailing slash, which must be added; the call below passes one, which
    // must not be doubled. That second call also puts the real folder back for the tests that
    // follow.
    SetProgramFolder(m_folder.path());
    EXPECT_EQ(ProgramFolder(), m_folder.path() + QLatin1Char('/'));
    SetProgramFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

TEST_F(Files, DriveTestCreatesAndRemovesAFileWhereThePathPoints)
{
    touch(QStringLiteral("a-file.txt"));
    struct Case {
        const char *name;
        QString path;
        bool writable;
    };
    // The missing folders lead up to the temporary folder, which is writable. The path under
    // a-file.txt stops at that file, since it exists and is no folder. The missing /proc/ostrel
    // leads up to /proc, where creating the probe fails.
    const Case cases[] = {
        {"a file in a folder", path(QStringLiteral("ListStr.txt")), true},
        {"the folder itself", m_folder.path() + QLatin1Char('/'), true},
        {"missing folders", path(QStringLiteral("нет/и/этого/ListStr.txt")), true},
        {"padded with blanks", QStringLiteral("  ") + path(QStringLiteral("x.ini")) + QStringLiteral("\t"), true},
        {"under a file", path(QStringLiteral("a-file.txt/x.ini")), false},
        {"a read-only file system", QStringLiteral("/proc/ostrel/ListStr.txt"), false},
        {"empty", QString(), false},
        {"blanks", QStringLiteral(" \t\r\n"), false},
    };
    // Compared after each case rather than once at the end, so that a leftover is reported with
    // the case that made it.
    const QStringList before = entries();
    for (const Case &c : cases) {
        EXPECT_EQ(IsDriveWritable(c.path), c.writable) << c.name;
        EXPECT_EQ(entries(), before) << c.name << ": something was left behind";
    }
}

TEST_F(Files, DriveTestNeverTouchesAnExistingFile)
{
    // This is the first name the probe would take, so the drive test has to move on to
    // "~!789-1.~~~" and delete only that.
    touch(QStringLiteral("~!789.~~~"), "kept");
    EXPECT_TRUE(IsDriveWritable(path(QStringLiteral("ListStr.txt"))));
    QFile kept(path(QStringLiteral("~!789.~~~")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("~!789.~~~")});
}

TEST_F(Files, DriveTestsRunningAtOnceInOneFolderAllSayWritable)
{
    // Programs started together may test the same folder at the same moment;
    // each probe that finds its name taken meanwhile must try another.
    std::atomic<int> refused{0};
    // The threads only count refusals in an atomic; the expectations are checked once, after all
    // have joined. Eight threads of 300 rounds make 2400 probes competing for the same few names.
    std::vector<std::thread> testers;
    for (int t = 0; t < 8; ++t)
        testers.emplace_back([&] {
            for (int i = 0; i < 300; ++i)
                if (!IsDriveWritable(path(QStringLiteral("ListStr.txt"))))
                    ++refused;
        });
    for (std::thread &tester : testers)
        tester.join();
    // A single refusal would mean that a probe took a collision with another thread for an
    // unwritable folder.
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(entries(), QStringList());
}

TEST_F(Files, DriveTestOfADosPathLooksAtTheMappedDrive)
{
    const QByteArray saved = qgetenv("OSTREL_DRIVES");
    // Drive C leads to the temporary folder and every other letter to /proc, so the E cases must
    // fail whatever the machine's own drives are.
    qputenv("OSTREL_DRIVES", QFile::encodeName(QStringLiteral("C=") + m_folder.path() + QStringLiteral(";*=/proc")));
    struct Case {
        const char *path;
        bool writable;
    };
    // A drive's root named alone is tested itself, not the folder above it.
    const Case cases[] = {
        {"C:\\ListStr.txt", true}, {"C:\\", true}, {"c:", true},
        {"E:\\ListStr.txt", false}, {"E:\\", false}, {"E:", false},
    };
    // The answers are gathered while the variable is set and checked after it is restored.
    std::vector<bool> writable;
    for (const Case &c : cases)
        writable.push_back(IsDriveWritable(QString::fromUtf8(c.path)));
    // A null array means the variable was not set before, so it is removed rather than set to an
    // empty value.
    saved.isNull() ? qunsetenv("OSTREL_DRIVES") : qputenv("OSTREL_DRIVES", saved);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(writable[i], cases[i].writable) << cases[i].path;
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(Files, DriveTestOfAFolderWithoutWriteRightIsFalse)
{
    // Permission bits do not stop root, so the folder below would still be writable and the
    // expectation would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes in every folder";
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("locked"))));
    // Read and enter rights stay, so the folder is still found as the holding one and only the
    // creation of the probe fails.
    QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(IsDriveWritable(path(QStringLiteral("locked/ListStr.txt"))));
    QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(path(QStringLiteral("locked"))).isEmpty());
}
