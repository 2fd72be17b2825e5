// Guarded INI writes: trimmed values, silence on an unwritable drive, the
// error for a refused write, and the many-value file.
#include "common/error.h"
#include "common/text/ini.h"
#include "platform/codepage/codepage.h"
#include "testing/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using common::IniFile;
using common::WriteIniValue;
using platform::codepage::fromCp1251;

namespace {

// A temporary folder for each test; path() without an argument names the file most of the tests
// write.
class Ini : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString path(const QString &name = QStringLiteral("ole_Brevant_str.txt")) const
    {
        return m_folder.filePath(name);
    }
    // Decoding from CP1251 makes the Cyrillic comparisons check the file's encoding as well.
    // "<missing>" keeps a file that cannot be opened apart from an empty one.
    QString text(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? fromCp1251(f.readAll()) : QStringLiteral("<missing>");
    }

    QTemporaryDir m_folder;
};

// The error a refused write raises, or an empty text when none is raised.
template <class Write>
QString errorOf(Write write)
{
    // Only common::Error is turned into text. Any other exception passes through and fails the
    // test, instead of looking like a refusal.
    try {
        write();
    } catch (const common::Error &error) {
        return error.text();
    }
    return {};
}

} // namespace

TEST_F(Ini, ValueIsWrittenTrimmed)
{
    WriteIniValue(path(), QStringLiteral("ОБЩЕЕ"), QStringLiteral("КоличествоСправочников"), QStringLiteral(" \t15 \r\n"));
    // The second write finds the key of the first and replaces its value, so the file holds one
    // section with one line, 16, and not two entries.
    WriteIniValue(path(), QStringLiteral("ОБЩЕЕ"), QStringLiteral("КоличествоСправочников"), QStringLiteral("16"));
    EXPECT_EQ(text(path()), QStringLiteral("[ОБЩЕЕ]\r\nКоличествоСправочников=16\r\n"));
}

TEST_F(Ini, UnwritableDriveWritesNothingAndRaisesNothing)
{
    // The folder /proc/ostrel does not exist, so the drive test climbs to /proc and cannot create
    // its probe there.
    const QString onReadOnly = QStringLiteral("/proc/ostrel/ole_Brevant_str.txt");
    EXPECT_EQ(errorOf([&] { WriteIniValue(onReadOnly, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")); }),
              QString());
    IniFile file(onReadOnly);
    // The file object holds no document here: the value is dropped, and save() has nothing to
    // write or refuse.
    file.writeValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(errorOf([&] { file.save(); }), QString());
    EXPECT_FALSE(QFile::exists(onReadOnly));
}

TEST_F(Ini, RefusedWriteRaisesWithTheFileName)
{
    // The drive can be written, but the name is taken by a folder.
    ASSERT_TRUE(QDir().mkdir(path()));
    // The drive test looks at the folder around the name and passes, so the failure comes from the
    // write itself and must be raised.
    EXPECT_EQ(errorOf([&] { WriteIniValue(path(), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")); }),
              QStringLiteral("Unable to write to ") + path());
    IniFile file(path());
    file.writeValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    // With a file of many values the refusal comes at save(), not at writeValue(), which only
    // changes the document in memory.
    EXPECT_EQ(errorOf([&] { file.save(); }), QStringLiteral("Unable to write to ") + path());
}

TEST_F(Ini, DosStyleFileNameIsWrittenOnTheMappedDrive)
{
    const QByteArray saved = qgetenv("OSTREL_DRIVES");
    // The star sends every drive letter to the temporary folder, so the root of C: is that folder
    // and the file appears at path().
    qputenv("OSTREL_DRIVES", QFile::encodeName(QStringLiteral("*=") + m_folder.path()));
    WriteIniValue(QStringLiteral("C:\\ole_Brevant_str.txt"), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    // Put back before the check; a null array means the variable was not set, so it is removed.
    saved.isNull() ? qunsetenv("OSTREL_DRIVES") : qputenv("OSTREL_DRIVES", saved);
    EXPECT_EQ(text(path()), QStringLiteral("[S]\r\nk=v\r\n"));
}

TEST_F(Ini, FileOfManyValuesKeepsWhatWasWrittenWhenAnErrorEndsTheCaller)
{
    const auto exportUntilFailure = [this] {
        // The object lives inside the lambda, so the throw below destroys it before errorOf()
        // catches the error. That destruction is what writes the file, as save() is never called.
        IniFile file(path());
        file.writeValue(QStringLiteral("ОБЩЕЕ"), QStringLiteral("КоличествоСправочников"), QStringLiteral("0"));
        file.writeValue(QStringLiteral("СписокСправочников"), QStringLiteral("Справочник_1"), QStringLiteral(" Города "));
        throw common::Error(QStringLiteral("сбой посреди выгрузки"));
    };
    // The caller's own error must arrive unchanged: the save during unwinding may not replace it
    // with another.
    EXPECT_EQ(errorOf(exportUntilFailure), QStringLiteral("сбой посреди выгрузки"));
    // The blanks around the second value are gone, and an empty line parts the two sections.
    EXPECT_EQ(text(path()), QStringLiteral("[ОБЩЕЕ]\r\nКоличествоСправочников=0\r\n\r\n"
                                           "[СписокСправочников]\r\nСправочник_1=Города\r\n"));
}
