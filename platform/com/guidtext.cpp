// Identifiers to and from their registry text.
#include "platform/com/guidtext.h"

namespace platform::com {

// Converts a GUID to braced hexadecimal text and back. Both directions use one layout: three whole
// numbers, then the eight bytes of data4 in order, with a dash after the second, so the written
// text reads back as the same value.
QString guidToString(const GUID &id)
{
    QString s = QStringLiteral("{%1-%2-%3-").arg(id.data1, 8, 16, QLatin1Char('0'))
                    .arg(id.data2, 4, 16, QLatin1Char('0'))
                    .arg(id.data3, 4, 16, QLatin1Char('0'));
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            s += QLatin1Char('-');
        s += QStringLiteral("%1").arg(id.data4[i], 2, 16, QLatin1Char('0'));
    }
    s += QLatin1Char('}');
    return s.toUpper();
}

std::optional<GUID> guidFromString(QStringView text)
{
    // 38 characters can only be the braced form; stripping the braces leaves the 36 that the fixed
    // positions below count from.
    if (text.size() == 38) {
        if (text.front() != u'{' || text.back() != u'}')
            return std::nullopt;
        text = text.mid(1, 36);
    }
    if (text.size() != 36)
        return std::nullopt;
    for (int dash : {8, 13, 18, 23})
        if (text[dash] != u'-')
            return std::nullopt;
    bool ok = true;
    // A bad digit counts as 0 and clears ok, so parsing runs on and the result is rejected once at
    // the end.
    auto field = [&](int from, int digits) -> quint32 {
        quint32 value = 0;
        for (int i = from; i < from + digits; ++i) {
            const char16_t c = text[i].unicode();
            int d = -1;
            if (c >= u'0' && c <= u'9') d = c - u'0';
            else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
            if (d < 0)
                ok = false;
            value = value * 16 + quint32(d < 0 ? 0 : d);
        }
        return value;
    };
    GUID id{field(0, 8), quint16(field(9, 4)), quint16(field(14, 4)), {}};
    // Where each data4 byte starts: 21 is followed by 24 because the dash sits at 23.
    const int bytes[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i)
        id.data4[i] = quint8(field(bytes[i], 2));
    if (!ok)
        return std::nullopt;
    return id;
}

} // namespace platform::com
