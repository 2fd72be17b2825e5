// Windows-1251 both ways: every byte against glibc's own CP1251 table, the
// undefined byte 0x98, one '?' for each character the code page lacks, and
// the choice between UTF-8 and Windows-1251 for a file of either origin.
#include "platform/codepage/codepage.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>

using platform::codepage::appendCp1251;
using platform::codepage::fromCp1251;
using platform::codepage::fromUtf8OrCp1251;
using platform::codepage::toCp1251;

namespace {

// The character glibc's iconv reads for one CP1251 byte, or nothing when it
// rejects the byte.
std::optional<char16_t> iconvCharacter(iconv_t converter, unsigned char byte)
{
    char in = char(byte);
    char16_t out = 0;
    char *inPointer = &in;
    char *outPointer = reinterpret_cast<char *>(&out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == std::size_t(-1))
        return std::nullopt;
    return out;
}

} // namespace

TEST(Codepage, EveryByteDecodesAsGlibcReadsItAndSurvivesTheRoundTrip)
{
    const iconv_t converter = iconv_open("UTF-16LE", "CP1251");
    ASSERT_NE(converter, iconv_t(-1)) << "glibc has no CP1251 converter";
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const QByteArray one(1, char(byte));
        const QString decoded = fromCp1251(one);
        ASSERT_EQ(decoded.size(), 1);
        const std::optional<char16_t> reference = iconvCharacter(converter, (unsigned char)byte);
        // 0x98 is the one byte the code page leaves undefined; it is kept as
        // U+0098 so that a text read and written back keeps it.
        if (byte == 0x98) {
            EXPECT_FALSE(reference);
        }
        EXPECT_EQ(decoded.at(0).unicode(), reference.value_or(char16_t(0x0098)));
        EXPECT_EQ(toCp1251(decoded), one);
    }
    iconv_close(converter);
}

TEST(Codepage, AppendingAddsTheSameBytesBehindWhatIsThere)
{
    const QString text = QStringLiteral("Ключ=значение \u20AC ") + QString::fromUcs4(U"\U0001F600") + u'!';
    QByteArray bytes = "[x]\r\n";
    appendCp1251(bytes, text);
    EXPECT_EQ(bytes, QByteArray("[x]\r\n") + toCp1251(text));
    EXPECT_EQ(toCp1251(text).right(3), QByteArray(" ?!"));
}

// Long texts go through many characters at a time where they can: runs of
// every byte, and every byte amid Cyrillic and ASCII, give what the bytes
// give one at a time, both ways, and so do characters the code page lacks.
TEST(Codepage, LongTextsGiveWhatTheirCharactersGiveOneAtATime)
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += QByteArray(byte % 37 + 1, char(byte));
        bytes += "\xCA\xEE\xE4 code \xEA\xEE\xE4";
        bytes += char(byte);
    }
    QString oneByOne;
    for (char byte : bytes)
        oneByOne += fromCp1251(QByteArray(1, byte));
    const QString decoded = fromCp1251(bytes);
    EXPECT_EQ(decoded, oneByOne);
    EXPECT_EQ(toCp1251(decoded), bytes);

    const QString foreign = QStringLiteral("Справочник_Товары 中 Реквизит_Цена=Число") + QString::fromUcs4(U"\U0001F600") +
                            QStringLiteral("ЖжЖжЖжЖжЖжЖжЖжЖжé ascii only text") + QChar(0xD800);
    QByteArray expected;
    for (qsizetype i = 0; i < foreign.size(); ++i) {
        const bool pair = foreign[i].isHighSurrogate() && i + 1 < foreign.size() && foreign[i + 1].isLowSurrogate();
        expected += toCp1251(foreign.mid(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
    EXPECT_EQ(toCp1251(foreign), expected);
}

TEST(Codepage, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    struct Case {
        const char16_t *text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {u"Код 中 €", QByteArray("\xCA\xEE\xE4 ? \x88")},
        {u"é", QByteArray("?")},
        {u"a\U0001F600b", QByteArray("a?b")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toCp1251(QString::fromUtf16(c.text)), c.bytes);
    // A lone surrogate is a character of its own.
    EXPECT_EQ(toCp1251(QString(QChar(0xD800)) + QLatin1Char('x')), QByteArray("?x"));
}

TEST(Codepage, FileTextIsUtf8WhenValidOtherwiseWindows1251)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        const char16_t *text;
    };
    const Case cases[] = {
        {"empty", QByteArray(), u""},
        {"ASCII only", QByteArray("a = 1;"), u"a = 1;"},
        {"UTF-8 Cyrillic", QByteArray("\xD0\x9A\xD0\xBE\xD0\xB4"), u"Код"},
        {"UTF-8 with its byte-order mark dropped", QByteArray("\xEF\xBB\xBF\xD0\x9A"), u"К"},
        {"a second byte-order mark is text", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"), u"\uFEFFx"},
        {"Windows-1251 Cyrillic", QByteArray("\xCA\xEE\xE4"), u"Код"},
        // As many bytes that cannot be UTF-8 as UTF-8 characters make the
        // whole file Windows-1251.
        {"Windows-1251 with a pair of bytes that is UTF-8", QByteArray("\xD0\xB8\xE1\xF0\xE0"), u"Рёбра"},
        {"valid UTF-8 up to one Windows-1251 byte", QByteArray("\xD0\x9A \xEA"), u"Рљ к"},
        {"a byte-order mark before Windows-1251", QByteArray("\xEF\xBB\xBF\xEA"), u"п»їк"},
        {"UTF-8 cut in the middle of a character", QByteArray("\xD0\x9A\xD0"), u"РљР"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        EXPECT_EQ(fromUtf8OrCp1251(c.bytes, &reason), QString::fromUtf16(c.text));
        EXPECT_EQ(reason, QString());
    }
}

TEST(Utf8OrCp1251, AUtf8TextWithAStrayWindows1251ByteNamesItsLine)
{
    // "Код = 1;\n// Привет\nА = \"ё\";" in UTF-8, with "ё" in Windows-1251.
    const QByteArray bytes("\xD0\x9A\xD0\xBE\xD0\xB4 = 1;\n// \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\n"
                           "\xD0\x90 = \"\xB8\";");
    QString reason;
    EXPECT_EQ(fromUtf8OrCp1251(bytes, &reason), std::nullopt);
    EXPECT_EQ(reason, QStringLiteral("строка 3 не в кодировке UTF-8, в которой записан остальной текст"));
}
