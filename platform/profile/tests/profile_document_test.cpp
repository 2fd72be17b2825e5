// The INI writer against real files: creation, update rules, code page,
// line ends, and the document that saves many values at once.
#include "platform/codepage/codepage.h"
#include "platform/profile/profile_document.h"
#include "profile_folder.h"
#include "testing/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using platform::codepage::fromCp1251;
using platform::codepage::toCp1251;
using platform::profile::ProfileDocument;
using platform::profile::writeProfileString;

namespace {

// Checks the INI writer by writing real files and comparing their bytes or decoded text with what
// the rules give. Most tests go through writeProfileString(), where each call reads, changes and
// saves the file; the later ones keep a ProfileDocument open over many values and look at when it
// saves. put() lays down a file to start from, and rows of Write feed the table of update rules.
// One test runs both ways side by side and expects equal bytes.
class Profile : public platform::profile::testing::ProfileFolder {
protected:
    // A failed ASSERT_TRUE leaves only this helper, not the calling test. The content goes out
    // byte for byte, so bare line feeds stay bare, and the file is closed on return.
    static void put(const QString &file, const QByteArray &content)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

};

struct Write {
    const char *section, *key, *value;
};

} // namespace

// The code page has a place for № but none for 中, which becomes a question mark; the expected
// bytes are encoded from text that already holds it.
TEST_F(Profile, MissingFileIsCreatedInWindows1251WithCrLf)
{
    ASSERT_TRUE(writeProfileString(path(), QStringLiteral("ОБЩЕЕ"), QStringLiteral("ИдентификаторЗадачи"),
                                   QStringLiteral("Зарплата №1 中")));
    EXPECT_EQ(bytes(path()), toCp1251(QStringLiteral("[ОБЩЕЕ]\r\nИдентификаторЗадачи=Зарплата №1 ?\r\n")));
}

// Sequences of writes on an empty file and the text they leave, read back
// from the file.
TEST_F(Profile, UpdateRules)
{
    struct Case {
        const char *name;
        std::vector<Write> writes;
        const char *expected;
    };
    // In the last case ";x" makes a comment line, so ";X" adds a line instead of replacing one.
    // "a=b" with 5 reads as key "a", so "A" with 6 turns that line into "a=6". A line's key ends
    // at its first "=", so no line is found by "a=b", and the write with 7 is appended.
    const Case cases[] = {
        {"keys keep the order of their first writing; a reserved key is replaced in place",
         {{"Справочник_Город", "ПорядковыйНомер", "1"},
          {"Справочник_Город", "КоличествоРеквизитов", "0"},
          {"Справочник_Город", "Синоним", "Города"},
          {"Справочник_Город", "КоличествоРеквизитов", "3"}},
         "[Справочник_Город]\r\nПорядковыйНомер=1\r\nКоличествоРеквизитов=3\r\nСиноним=Города\r\n"},
        {"a new section goes to the end, a new key to the end of its own section",
         {{"ОБЩЕЕ", "А", "1"}, {"СписокСправочников", "Справочник_1", "Город"}, {"ОБЩЕЕ", "Б", "2"}},
         "[ОБЩЕЕ]\r\nА=1\r\nБ=2\r\n\r\n[СписокСправочников]\r\nСправочник_1=Город\r\n"},
        {"sections and keys match whatever the letter case, Cyrillic included",
         {{"ОБЩЕЕ", "КоличествоРегистров", "0"}, {"общее", "количестворегистров", "4"},
          {"Section", "Key", "a"}, {"SECTION", "key", "b"}},
         "[ОБЩЕЕ]\r\nКоличествоРегистров=4\r\n\r\n[Section]\r\nKey=b\r\n"},
        {"an empty key name is a key of its own",
         {{"Перечисления_СоответствияЗначений_2", "", "Мужской"},
          {"Перечисления_СоответствияЗначений_2", "", "Женский"}},
         "[Перечисления_СоответствияЗначений_2]\r\n=Женский\r\n"},
        {"an empty value",
         {{"Документ_Выплаты", "Синоним", ""}},
         "[Документ_Выплаты]\r\nСиноним=\r\n"},
        {"a replaced key is spelt as first written, without its blanks; a line read as a comment or with a key "
         "of its own up to its first \"=\" is found by that",
         {{"S", " Ключ ", "1"}, {"S", "КЛЮЧ", "2"}, {"S", ";x", "3"}, {"S", ";X", "4"}, {"S", "a=b", "5"},
          {"S", "A", "6"}, {"S", "a=b", "7"}},
         "[S]\r\nКлюч=2\r\n;x=3\r\n;X=4\r\na=6\r\na=b=7\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        for (const Write &w : c.writes)
            ASSERT_TRUE(writeProfileString(path(), QString::fromUtf8(w.section), QString::fromUtf8(w.key),
                                           QString::fromUtf8(w.value)));
        EXPECT_EQ(fromCp1251(bytes(path())), QString::fromUtf8(c.expected));
    }
}

TEST_F(Profile, ExistingFileKeepsEveryOtherLine)
{
    put(path(), toCp1251(QStringLiteral("; описание\n"
                                        "[ОБЩЕЕ]\n"
                                        "  Ключ = старое \n"
                                        "строка без знака равенства\n"
                                        "\n"
                                        "[Second]\r\n"
                                        "a=1\r\n"
                                        "[ОБЩЕЕ]\n"
                                        "Ключ=второе вхождение")));
    ASSERT_TRUE(writeProfileString(path(), QStringLiteral("общее"), QStringLiteral("ключ"), QStringLiteral("новое")));
    // The new key goes after the last non-blank line of the first such section, ahead of the blank
    // line that parts it from the next.
    ASSERT_TRUE(writeProfileString(path(), QStringLiteral("ОБЩЕЕ"), QStringLiteral("Добавлен"), QStringLiteral("да")));
    ASSERT_TRUE(writeProfileString(path(), QStringLiteral(" Second "), QStringLiteral("b"), QStringLiteral("2")));
    // Each line now ends in CR LF, the last one too, though the input mixed line ends. The
    // replaced line lost the blanks around its key, and the second section of the same name kept
    // its value.
    EXPECT_EQ(fromCp1251(bytes(path())), QStringLiteral("; описание\r\n"
                                                        "[ОБЩЕЕ]\r\n"
                                                        "Ключ=новое\r\n"
                                                        "строка без знака равенства\r\n"
                                                        "Добавлен=да\r\n"
                                                        "\r\n"
                                                        "[Second]\r\n"
                                                        "a=1\r\n"
                                                        "b=2\r\n"
                                                        "[ОБЩЕЕ]\r\n"
                                                        "Ключ=второе вхождение\r\n"));
}

TEST_F(Profile, FileThatCannotBeWrittenIsReported)
{
    const QString missingFolder = path(QStringLiteral("нет/файл.ini"));
    EXPECT_FALSE(writeProfileString(missingFolder, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(QFile::exists(missingFolder));

    // A folder in the file's place gives a path that exists but cannot be written as a file; the
    // last check makes sure that it was not replaced.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("папка")));
    EXPECT_FALSE(writeProfileString(path(QStringLiteral("папка")), QStringLiteral("S"), QStringLiteral("k"),
                                    QStringLiteral("v")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("папка"))).isDir());
}

TEST_F(Profile, UnreadableFileIsNeitherReadNorOverwritten)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    put(path(), "[S]\r\nk=1\r\n");
    // With only write permission left, the file exists but cannot be read. The write must return
    // false, or a document made from nothing would replace the old line.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::WriteOwner));
    EXPECT_FALSE(writeProfileString(path(), QStringLiteral("S"), QStringLiteral("j"), QStringLiteral("2")));
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(bytes(path()), QByteArray("[S]\r\nk=1\r\n"));
}

TEST_F(Profile, DocumentWritesManyValuesWithOneSave)
{
    {
        ProfileDocument document(path());
        for (int i = 1; i <= 3000; ++i)
            document.setValue(QStringLiteral("Перечисления_СоответствияЗначений_1"), QStringLiteral("V%1").arg(i),
                              QString::number(i));
        // The last write spells section and key in small letters and must find V1 among 3000 keys,
        // well past the 16 of kListed.
        document.setValue(QStringLiteral("перечисления_соответствиязначений_1"), QStringLiteral("v1"),
                          QStringLiteral("последнее"));
        EXPECT_FALSE(QFile::exists(path()));
        ASSERT_TRUE(document.save());
    }
    const QStringList lines = fromCp1251(bytes(path())).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3002); // header, 3000 keys, the empty text after the last line end
    EXPECT_EQ(lines[1], QStringLiteral("V1=последнее"));
    EXPECT_EQ(lines[3000], QStringLiteral("V3000=3000"));
}

// A document that alternates between sections spelt in several ways, and
// holds more than one block of the file, gives the file that writing the
// same values one at a time gives.
TEST_F(Profile, DocumentGivesTheFileOfValueByValueWrites)
{
    // Five spellings of three sections: the first and third match, as do the second and fourth.
    const QStringList sections = {QStringLiteral("Раздел_А"), QStringLiteral("Раздел_Б"),
                                  QStringLiteral(" раздел_а "), QStringLiteral("РАЗДЕЛ_Б"), QStringLiteral("Третий")};
    const QString long_ = QString(500, u'ж');
    {
        ProfileDocument document(path(QStringLiteral("many.ini")));
        // Keys that a reader of the file takes otherwise than they were written.
        const QStringList oddKeys = {QStringLiteral(" ;x"), QStringLiteral("a=b"), QStringLiteral("A"),
                                     QStringLiteral(" "), QStringLiteral("=")};
        for (int i = 0; i < 300; ++i) {
            const QString &section = sections[i % sections.size()];
            // Since 170 is a multiple of 5, i = 1 and i = 171 both set Ключ1 in the same section,
            // and the second replaces the first. Multiples of 7 take the odd keys: i = 21 gives a
            // blank key and i = 28 gives "=", both read as the empty key of one section.
            const QString key = i % 7 ? QStringLiteral("Ключ%1").arg(i % 170) : oddKeys[(i / 7) % oddKeys.size()];
            document.setValue(section, key, long_ + QString::number(i));
            writeProfileString(path(QStringLiteral("one_by_one.ini")), section, key, long_ + QString::number(i));
        }
        ASSERT_TRUE(document.save());
    }
    // At least 145 different keys remain, each with a value of over 500 bytes, so the file holds
    // more than 72500 bytes against the 65536 asked for.
    ASSERT_GT(bytes(path(QStringLiteral("many.ini"))).size(), 1 << 16);
    EXPECT_EQ(bytes(path(QStringLiteral("many.ini"))), bytes(path(QStringLiteral("one_by_one.ini"))));
}

TEST_F(Profile, DocumentSavesWhatWasSetWhenAnErrorEndsTheCaller)
{
    try {
        // Declared inside the try block, so that unwinding destroys it, and its destructor saves,
        // before the handler runs.
        ProfileDocument document(path());
        document.setValue(QStringLiteral("ОБЩЕЕ"), QStringLiteral("КоличествоСправочников"), QStringLiteral("0"));
        throw std::runtime_error("the caller's operation failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(fromCp1251(bytes(path())), QStringLiteral("[ОБЩЕЕ]\r\nКоличествоСправочников=0\r\n"));
}

TEST_F(Profile, DocumentWithoutChangesWritesNothing)
{
    {
        // The file is looked for after this scope ends, so that the destructor too is shown to
        // create nothing.
        ProfileDocument document(path());
        EXPECT_TRUE(document.save());
    }
    EXPECT_FALSE(QFile::exists(path()));
}
