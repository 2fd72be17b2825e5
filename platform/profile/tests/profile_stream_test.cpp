// The profile stream against the profile document: the same writes, batch
// by batch, give the same file; a section an earlier batch wrote stops the
// stream; errors and the file left behind.
#include "platform/codepage/codepage.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_stream.h"
#include "profile_folder.h"
#include "testing/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::codepage::fromCp1251;
using platform::profile::ProfileDocument;
using platform::profile::ProfileStream;

namespace {

// Gives these tests a suite name of their own; each test still gets a fresh folder from the
// fixture.
class Stream : public platform::profile::testing::ProfileFolder {};

// One write, or the end of a batch.
struct Write {
    // When `end` is set these three texts are not read, which is why kEnd leaves them empty.
    QString section, key, value;
    bool end = false;
};
const Write kEnd = {{}, {}, {}, true};

} // namespace

TEST_F(Stream, BatchesGiveTheDocumentsFile)
{
    struct Case {
        const char *name;
        std::vector<Write> writes;
    };
    // Each ж is one byte in code page 1251, so the four long values below put about 160,000 bytes
    // through the stream.
    const QString long_ = QString(40000, u'ж');
    std::vector<Write> manyKeys;
    // Keys 0 to 19 are the numbers themselves; 20 to 39 alternate between two spellings of one
    // word, beginning with the lower-case one at 20. Taken without regard to case, the 40 writes
    // name 21 keys.
    for (int i = 0; i < 40; ++i)
        manyKeys.push_back({"Перечисления_СоответствияЗначений_1",
                            i < 20 ? QString::number(i) : i % 2 ? "Значение" : "значение", "x"});
    // The section comes back in lower case within the same batch, and its key "5" already has a
    // value from the loop.
    manyKeys.push_back({"перечисления_соответствиязначений_1", "5", "последнее"});
    const Case cases[] = {
        {"sections in the order of their first values, keys in turns",
         {{"Справочник_А", "ПорядковыйНомер", "1"}, {"Справочник_А", "КоличествоРеквизитов", "0"},
          {"Справочник_А_СписокРеквизитов", "Реквизит_1", "Б"}, {"Справочник_А_Реквизит_Б", "ПорядковыйНомер", "1"},
          {"Справочник_А_СписокРеквизитов", "Реквизит_2", "В"}, {"Справочник_А", "КоличествоРеквизитов", "2"},
          kEnd, {"Справочник_Г", "ПорядковыйНомер", "2"}, kEnd}},
        {"a key again in another case and with blanks keeps its place, spelt trimmed; keys read otherwise",
         {{"S", " Key ", "1"}, {"S", "other", "2"}, {"s", "KEY", "3"}, {" S ", ";x", "4"}, {"S", ";X", "5"},
          {"S", "a=b", "6"}, {"S", "A", "7"}, {"S", "a=b", "8"}, {"S", " ", "9"}, {"S", "", "10"}, kEnd}},
        {"an empty key and an empty value",
         {{"Перечисления_СоответствияЗначений_2", "", "Мужской"}, {"Перечисления_СоответствияЗначений_2", "", ""}}},
        {"a section of many keys", manyKeys},
        {"values long enough for several blocks",
         {{"A", "k1", long_}, {"B", "k2", long_}, kEnd, {"C", "k1", long_}, {"C", "k3", long_}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder and two file names, so what the previous case wrote has to go
        // first.
        QFile::remove(path("streamed.ini"));
        QFile::remove(path("document.ini"));
        {
            ProfileStream stream(path("streamed.ini"));
            ProfileDocument document(path("document.ini"));
            for (const Write &w : c.writes) {
                // Only the stream knows batches. The document gets the same values without the
                // marks, so ending a batch must not show in the file.
                if (w.end) {
                    stream.endBatch();
                    continue;
                }
                stream.setValue(w.section, w.key, w.value);
                document.setValue(w.section, w.key, w.value);
            }
            // Sections do recur in these cases, but only inside the batch that first wrote them,
            // which is allowed.
            EXPECT_FALSE(stream.repeatedSection());
            ASSERT_TRUE(stream.save());
            ASSERT_TRUE(document.save());
        }
        EXPECT_EQ(fromCp1251(bytes(path("streamed.ini"))), fromCp1251(bytes(path("document.ini"))));
    }
}

TEST_F(Stream, SectionOfAnEarlierBatchStopsTheStream)
{
    {
        ProfileStream stream(path("a.ini"));
        stream.setValue(u"Справочник_Товары", u"ПорядковыйНомер", u"1");
        stream.endBatch();
        // A section not seen before may open the second batch; the stop comes only with the next
        // write.
        stream.setValue(u"Справочник_Цены", u"ПорядковыйНомер", u"2");
        // The leading blank and the small first letter don't make this a new section: it still
        // counts as the one from the first batch.
        stream.setValue(u" справочник_товары", u"ПорядковыйНомер", u"3");
        EXPECT_TRUE(stream.repeatedSection());
        // Writing on after the stop is harmless, even to a new section, but save() still answers
        // false.
        stream.setValue(u"Справочник_Новый", u"ПорядковыйНомер", u"4");
        EXPECT_FALSE(stream.save());
    }
    // The file is the document's to make: the stream leaves none.
    EXPECT_FALSE(QFile::exists(path("a.ini")));
    // The listing would also show a partly written file left under another, non-hidden name.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(Stream, FileThatCannotBeWrittenIsReported)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("папка")));
    // Two ways to fail: the first target is itself a folder, the second lies in a folder that does
    // not exist.
    for (const QString &file : {path("папка"), path("нет/файл.ini")}) {
        ProfileStream stream(file);
        stream.setValue(u"S", u"k", u"v");
        EXPECT_FALSE(stream.save());
        // Both failures make save() false, so repeatedSection() is what tells a write error from a
        // repeated section.
        EXPECT_FALSE(stream.repeatedSection());
    }
    EXPECT_TRUE(QFileInfo(path("папка")).isDir());
    EXPECT_FALSE(QFile::exists(path("нет/файл.ini")));
}

TEST_F(Stream, WithoutValuesWritesNothingAndAnErrorKeepsWhatWasSet)
{
    {
        ProfileStream stream(path("empty.ini"));
        stream.endBatch();
        // Having nothing to write counts as success, although no file appears.
        EXPECT_TRUE(stream.save());
    }
    EXPECT_FALSE(QFile::exists(path("empty.ini")));
    try {
        ProfileStream stream(path("cut.ini"));
        stream.setValue(u"ОБЩЕЕ", u"КоличествоСправочников", u"2");
        stream.endBatch();
        stream.setValue(u"СписокСправочников", u"Справочник_1", u"Города");
        // Unwinding destroys the stream before the handler runs, without save() having been
        // called, so the file checked below is what the destructor leaves.
        throw std::runtime_error("the caller's operation failed");
    } catch (const std::runtime_error &) {
    }
    // The second section is here although its batch was never ended. A blank line stands between
    // sections, none after the last.
    EXPECT_EQ(fromCp1251(bytes(path("cut.ini"))),
              QStringLiteral("[ОБЩЕЕ]\r\nКоличествоСправочников=2\r\n\r\n[СписокСправочников]\r\nСправочник_1=Города\r\n"));
}
