#include "platform/codepage/codepage.h"

#include <gtest/gtest.h>

using platform::codepage::fromCp1251;
using platform::codepage::toCp1251;

TEST(Codepage, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = fromCp1251(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1251(text), all);
}

TEST(Codepage, KnownCharacters)
{
    struct Case { unsigned char byte; char16_t unicode; };
    const Case cases[] = {
        {0x41, u'A'},    {0xC0, u'А'},    {0xFF, u'я'},    {0xA8, u'Ё'},
        {0xB8, u'ё'},    {0xB9, u'№'},    {0x88, 0x20AC},  {0x96, 0x2013},
        {0xA0, 0x00A0},  {0x98, 0x0098},  {0x00, 0x0000},
    };
    for (const Case &c : cases) {
        const QString decoded = fromCp1251(QByteArray(1, char(c.byte)));
        EXPECT_EQ(decoded.at(0).unicode(), c.unicode) << "byte " << int(c.byte);
    }
}

TEST(Codepage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(toCp1251(QStringLiteral("Код 中 €")), QByteArray("\xCA\xEE\xE4 ? \x88"));
    EXPECT_EQ(toCp1251(QString(QChar(0x00E9))), QByteArray("?"));
}
