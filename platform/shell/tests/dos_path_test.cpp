// The drive map: DOS-style paths to this system's paths, with roots from the
// environment, the settings file and the default bases folder.
#include "platform/shell/dos_path.h"
#include "testing/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::shell::isDosPath;
using platform::shell::mapDosPath;

namespace {

// A scratch home for the settings file and the data folder, restored after.
class DriveMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The old values must be taken before the lines below change them. A null value records
        // that the variable was not set.
        for (const char *name : {"OSTREL_DRIVES", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            m_saved.append({name, qgetenv(name)});
        // A drive map in the environment of whoever runs the tests would otherwise win over the
        // roots set here.
        qunsetenv("OSTREL_DRIVES");
        // Neither folder exists yet, so a test starts without a settings file and without a bases
        // folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home("data")));
    }
    void TearDown() override
    {
        // A variable that was unset is removed again rather than left behind as an empty one.
        for (const auto &[name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    QString home(const char *relative) const { return m_home.filePath(QString::fromUtf8(relative)); }
    // The file closes when this returns, so its content is on disk before a mapping reads it.
    void writeSettings(const QByteArray &content) const
    {
        ASSERT_TRUE(QDir().mkpath(home("config/ostrel")));
        QFile file(home("config/ostrel/drives.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_home;
    QList<std::pair<const char *, QByteArray>> m_saved;
};

} // namespace

TEST_F(DriveMap, EveryDriveMapsToTheBasesFolderByDefault)
{
    const QString bases = home("data/ostrel/bases");
    EXPECT_EQ(mapDosPath(QStringLiteral("E:\\Ostrel_example.DB")), bases + QStringLiteral("/Ostrel_example.DB"));
    EXPECT_EQ(mapDosPath(QStringLiteral("c:\\ListStr.txt")), bases + QStringLiteral("/ListStr.txt"));
    EXPECT_EQ(mapDosPath(QStringLiteral("E:\\Базы\\Пример\\")), bases + QStringLiteral("/Базы/Пример"));
    // A drive without a path gives the root, with no slash added.
    EXPECT_EQ(mapDosPath(QStringLiteral("E:")), bases);
    // Nothing in the test made this folder; the mappings above did.
    EXPECT_TRUE(QFileInfo(bases).isDir()) << "the root of a drive exists";
}

TEST_F(DriveMap, OtherPathsAreLeftAsTheyAre)
{
    // A digit and a Cyrillic letter before the colon are no drives, and the relative name keeps
    // its backslash because nothing is converted without a drive.
    for (const char *path : {"/home/u/Ostrel_example.DB", "relative\\name.txt", "1:\\x", "Ё:\\x", ""}) {
        EXPECT_FALSE(isDosPath(QString::fromUtf8(path))) << path;
        EXPECT_EQ(mapDosPath(QString::fromUtf8(path)), QString::fromUtf8(path));
    }
    // mapDosPath() returns such paths before it asks for a root, so the bases folder is not
    // created on the way.
    EXPECT_FALSE(QFileInfo::exists(home("data/ostrel/bases")));
}

TEST_F(DriveMap, SettingsFileAndEnvironmentNameTheRoots)
{
    // The blanks around the first "=" are trimmed. The entry for D has a relative folder and is
    // skipped, which leaves D to the "*" line above it.
    writeSettings("# drives of this machine\n"
                  "E = /srv/bases\n"
                  "\n"
                  "*=/mnt/every\n"
                  "D=relative/ignored\n");
    EXPECT_EQ(mapDosPath(QStringLiteral("e:\\Ostrel_example.DB")), QStringLiteral("/srv/bases/Ostrel_example.DB"));
    EXPECT_EQ(mapDosPath(QStringLiteral("D:\\a.txt")), QStringLiteral("/mnt/every/a.txt"));
    EXPECT_EQ(mapDosPath(QStringLiteral("C:\\a.txt")), QStringLiteral("/mnt/every/a.txt"));

    // The environment comes first, letter by letter and with "*".
    qputenv("OSTREL_DRIVES", "C=/tmp/c-drive;");
    // C had come from the file's "*" until now. The semicolon at the end of the variable adds no
    // entry.
    EXPECT_EQ(mapDosPath(QStringLiteral("C:\\a.txt")), QStringLiteral("/tmp/c-drive/a.txt"));
    // The variable names neither E nor "*", so the file still decides.
    EXPECT_EQ(mapDosPath(QStringLiteral("E:\\a.txt")), QStringLiteral("/srv/bases/a.txt"));
    qputenv("OSTREL_DRIVES", "*=/tmp/all/;C=/tmp/c-drive");
    // The variable's "*" now comes before the file's own entry for E, and the slash after its
    // folder is dropped.
    EXPECT_EQ(mapDosPath(QStringLiteral("E:\\a.txt")), QStringLiteral("/tmp/all/a.txt"));
    // C keeps its own folder although "*" stands before it in the variable.
    EXPECT_EQ(mapDosPath(QStringLiteral("C:\\a.txt")), QStringLiteral("/tmp/c-drive/a.txt"));
}
