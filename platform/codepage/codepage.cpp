// Windows-1251 by table: bytes below 0x80 are ASCII, 0xC0..0xFF are the
// contiguous Cyrillic block U+0410..U+044F, and the upper half's first quarter
// comes from the table below. Texts of either origin are read as UTF-8 when
// they are valid UTF-8.
#include "platform/codepage/codepage.h"

#include <QStringDecoder>

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::codepage {
namespace {

// Bytes 0x80..0xBF. 0x98 is undefined in the code page and kept as U+0098.
constexpr std::array<char16_t, 64> kUpperTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char16_t decodeByte(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return char16_t(0x0410 + (b - 0xC0));
    return kUpperTable[b - 0x80];
}

// Every byte's character, for reading a text a table lookup a byte.
constexpr std::array<char16_t, 256> kDecoded = [] {
    std::array<char16_t, 256> decoded{};
    for (int b = 0; b < 256; ++b)
        decoded[std::size_t(b)] = decodeByte(static_cast<unsigned char>(b));
    return decoded;
}();



// The byte of a character outside ASCII and the Cyrillic block.
char upperByte(char16_t u)
{
    for (std::size_t i = 0; i < kUpperTable.size(); ++i) {
        if (kUpperTable[i] == u)
            return char(0x80 + i);
    }
    return '?';
}

inline char encodeUnit(char16_t u)
{
    if (u < 0x80)
        return char(u);
    if (u >= 0x0410 && u <= 0x044F)
        return char(0xC0 + (u - 0x0410));
    return upperByte(u);
}

// The byte of every character below U+0460 (ASCII, Latin-1 and Cyrillic),
// for writing a text a table lookup a character.
constexpr char16_t kEncodedBelow = 0x0460;
const std::array<char, kEncodedBelow> kEncoded = [] {
    std::array<char, kEncodedBelow> encoded{};
    for (char16_t u = 0; u < kEncodedBelow; ++u)
        encoded[u] = encodeUnit(u);
    return encoded;
}();

} // namespace

QString fromCp1251(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    readCp1251(reinterpret_cast<char16_t *>(text.data()), bytes);
    return text;
}

#if defined(__SSE2__)
namespace {

// Converts from `in` eight units at a time while `eight` can, each unit into
// one. A rest shorter than eight, after at least eight converted so, is done
// by converting the last eight again, whose units before the rest come out
// as they did. `in` and `out` are left where a unit-by-unit conversion goes
// on, `in` at `end` when nothing is left.
template <typename In, typename Out, typename Eight>
void convertByEights(const In *begin, const In *&in, const In *end, Out *&out, Eight eight)
{
    while (end - in >= 8 && eight(in, out)) {
        in += 8;
        out += 8;
    }
    if (end - in < 8 && in - begin >= 8 && eight(end - 8, out - (8 - (end - in)))) {
        out += end - in;
        in = end;
    }
}

// Eight bytes into eight characters unless one lies in 0x80..0xBF, the
// bytes the table gives: ASCII stays, 0xC0..0xFF are U+0410..U+044F.
inline bool readEight(const char *in, char16_t *out)
{
    const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0x80)))) & 0xFF)
        return false;
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_cmplt_epi8(v, zero); // 0xC0..0xFF
    const __m128i units = _mm_add_epi16(_mm_unpacklo_epi8(v, zero),
                                        _mm_and_si128(_mm_unpacklo_epi8(upper, upper), _mm_set1_epi16(0x0410 - 0xC0)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), units);
    return true;
}

} // namespace
#endif

char16_t *readCp1251(char16_t *out, QByteArrayView bytes)
{
    const char *in = bytes.data();
    const char *const end = in + bytes.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time while none lies in 0x80..0xBF, then eight.
    const __m128i zero = _mm_setzero_si128();
    const __m128i topTwoBits = _mm_set1_epi8(char(0xC0));
    const __m128i tabled = _mm_set1_epi8(char(0x80));
    const __m128i cyrillicShift = _mm_set1_epi16(0x0410 - 0xC0);
    while (end - in >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topTwoBits), tabled)))
            break;
        const __m128i upper = _mm_cmplt_epi8(v, zero); // 0xC0..0xFF
        const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(v, zero),
                                          _mm_and_si128(_mm_unpacklo_epi8(upper, upper), cyrillicShift));
        const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(v, zero),
                                           _mm_and_si128(_mm_unpackhi_epi8(upper, upper), cyrillicShift));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), low);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), high);
        in += 16;
        out += 16;
    }
    convertByEights(bytes.data(), in, end, out, readEight);
#endif
    while (in < end)
        *out++ = kDecoded[static_cast<unsigned char>(*in++)];
    return out;
}

char toCp1251(QChar ch)
{
    return encodeUnit(ch.unicode());
}

QByteArray toCp1251(const QString &text)
{
    QByteArray bytes;
    appendCp1251(bytes, text);
    return bytes;
}

void appendCp1251(QByteArray &bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    bytes.truncate(writeCp1251(bytes.data() + start, text) - bytes.constData());
}

#if defined(__SSE2__)
namespace {

// Eight characters into eight bytes unless one is neither ASCII nor of the
// Cyrillic block U+0410..U+044F, whose bytes are 0xC0..0xFF. Unsigned
// 16-bit comparisons are signed ones after flipping the top bit.
inline bool writeEight(const char16_t *in, char *out)
{
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    const __m128i ascii = _mm_cmplt_epi16(_mm_xor_si128(v, flip), _mm_set1_epi16(short(0x80 ^ 0x8000)));
    const __m128i cyrillic = _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(v, _mm_set1_epi16(0x0410)), flip),
                                             _mm_set1_epi16(short(0x40 ^ 0x8000)));
    if (_mm_movemask_epi8(_mm_or_si128(ascii, cyrillic)) != 0xFFFF)
        return false;
    const __m128i units = _mm_sub_epi16(v, _mm_and_si128(cyrillic, _mm_set1_epi16(0x0410 - 0xC0)));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(units, units));
    return true;
}

} // namespace
#endif

char *writeCp1251(char *out, QStringView text)
{
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
#if defined(__SSE2__)
    convertByEights(text.utf16(), in, end, out, writeEight);
#endif
    while (in < end) {
        const char16_t u = *in++;
        if (u < kEncodedBelow) {
            *out++ = kEncoded[u];
        } else {
            // A character outside the basic plane is one character in two
            // code units, and one '?' in the code page.
            if (QChar::isHighSurrogate(u) && in < end && QChar::isLowSurrogate(*in))
                ++in;
            *out++ = upperByte(u);
        }
    }
    return out;
}

namespace {

// The length of the UTF-8 character of several bytes at `i`, or 0 when the
// bytes there are none (a lone continuation byte, an overlong form, a
// surrogate, a character cut off).
qsizetype utf8SequenceAt(const QByteArray &bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return k < bytes.size() ? uchar(bytes[k]) : 0; };
    const auto inRange = [&](qsizetype k, uchar low, uchar high) { return at(k) >= low && at(k) <= high; };
    const uchar lead = at(i);
    if (lead >= 0xC2 && lead <= 0xDF)
        return inRange(i + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return inRange(i + 1, low, high) && inRange(i + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return inRange(i + 1, low, high) && inRange(i + 2, 0x80, 0xBF) && inRange(i + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

} // namespace

std::optional<QString> fromUtf8OrCp1251(const QByteArray &bytes, QString *reason)
{
    qsizetype characters = 0;   // UTF-8 characters of several bytes
    qsizetype foreign = 0;      // bytes above 127 that are no part of one
    qsizetype firstForeign = -1;
    for (qsizetype i = 0; i < bytes.size();) {
        if (uchar(bytes[i]) < 0x80) {
            ++i;
        } else if (const qsizetype length = utf8SequenceAt(bytes, i)) {
            ++characters;
            i += length;
        } else {
            if (firstForeign < 0)
                firstForeign = i;
            ++foreign;
            ++i;
        }
    }
    if (foreign == 0) {
        const QString text = QString::fromUtf8(bytes);
        return text.startsWith(QChar::ByteOrderMark) ? text.mid(1) : text;
    }
    // A Windows-1251 text has few byte pairs that happen to be UTF-8; a
    // UTF-8 text with more characters than stray bytes was written as UTF-8.
    if (characters <= foreign)
        return fromCp1251(bytes);
    if (reason)
        *reason = QStringLiteral("строка %1 не в кодировке UTF-8, в которой записан остальной текст")
                      .arg(bytes.left(firstForeign).count('\n') + 1);
    return std::nullopt;
}

} // namespace platform::codepage
