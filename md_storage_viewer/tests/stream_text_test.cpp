// The text pane's byte filter and line rules.
#include "md_storage_viewer/stream_text.h"
#include "viewer_fixture.h"

#include <gtest/gtest.h>

using namespace md_storage_viewer;

namespace {

// Checks the way from a stream's raw bytes to text, to lines and to the bytes of a saved file.
// FilterStreamBytes drops control bytes, SplitLines cuts the text, and LinesToFileBytes encodes
// the lines again. WriteStreamText does all of this in one pass, and the last test holds it to the
// result of the three steps.
TEST(StreamText, KeepsTabsLineBreaksAndEveryByteFrom32Up)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = FilterStreamBytes(all);
    // Tab, LF and CR make 3, and the bytes 32 to 255 make 224.
    ASSERT_EQ(text.size(), 3 + 224);
    EXPECT_EQ(text.left(3), QStringLiteral("\t\n\r"));
    EXPECT_EQ(text.at(3), u' ');
    // Byte 0x98 has no character in Windows-1251 and comes through as the code 0x98, which lets it
    // be written back unchanged. Its index is 3 + 152 - 32 = 123.
    EXPECT_EQ(text.at(3 + 0x98 - 32), QChar(0x98));
    EXPECT_EQ(text.back(), u'я');
}

TEST(StreamText, SplitsLinesAtCrLfOrTheirPair)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    // Only CR followed by LF is a pair, so "a\n\rb" holds two breaks with an empty line between. A
    // break at the end opens no further line: "\n" is one empty line, and an empty text has none.
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\nc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("\n"), {QString()}},
        {QStringLiteral("a\n\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\r\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(StreamText, LinesGoOutWithCrLfInWindows1251ByteForByte)
{
    EXPECT_EQ(LinesWithBreaks({QStringLiteral("a"), QString()}), QStringLiteral("a\r\n\r\n"));
    // The sample's control bytes are gone, and its last line, ended there by LF alone, gets CR LF.
    const QByteArray expected = "\xCA\xEE\xED\xF4\xE8\xE3\xF3\xF0\xE0\xF6\xE8\xFF\r\n"
                                "\t\xCA\xE0\xF2\xE0\xEB\xEE\xE3=\xD4\xE8\xE7\xCB\xE8\xF6\xE0\r\n"
                                "\x98 \xA0 \xB9\r\n"
                                "end\r\n";
    EXPECT_EQ(LinesToFileBytes(SplitLines(FilterStreamBytes(viewer_test::MainStreamBytes()))), expected);
    EXPECT_EQ(SplitLines(FilterStreamBytes(viewer_test::MainStreamBytes())), viewer_test::MainStreamLines());
}

// The one-pass form gives the bytes of the line form for every mix of line
// breaks, control bytes and text, also across the blocks it writes in.
TEST(StreamText, OnePassTextIsTheLineFormByteForByte)
{
    QByteArray long_(200000, 'x');
    // As 997 leaves 2 when divided by 5, the index runs through 0, 2, 4, 1, 3 and uses all five
    // replacement bytes.
    for (qsizetype i = 0; i < long_.size(); i += 997)
        long_[i] = "\r\n\x01\xE0\t"[i % 5];
    // In "a\r\x01\nb" the dropped byte stands between CR and LF, which then count as one break, so
    // the one-pass form must remember a CR across dropped bytes.
    const QByteArray cases[] = {
        {}, "a", "a\r\nb", "a\rb\nc", "a\r\n", "\n", "a\n\rb", "a\r\r\nb", "\r", "\r\n\r\n",
        "a\r\x01\nb", "\x01\x02", "x\x1F\r", QByteArray("\0\n\0", 3), viewer_test::MainStreamBytes(), long_,
    };
    for (const QByteArray &bytes : cases) {
        QByteArray written;
        int blocks = 0;
        ASSERT_TRUE(WriteStreamText(bytes, [&](const QByteArray &block) {
            written += block;
            ++blocks;
            return true;
        }));
        EXPECT_EQ(written, LinesToFileBytes(SplitLines(FilterStreamBytes(bytes)))) << bytes.left(40).toHex().constData();
        if (bytes.size() > 100000)
            EXPECT_GT(blocks, 1);
    }
    // A block the receiver refuses makes the whole call return false.
    EXPECT_FALSE(WriteStreamText(long_, [](const QByteArray &) { return false; }));
}

} // namespace
