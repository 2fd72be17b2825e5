// Wide strings: a 32-bit byte length, the UTF-16 characters, a zero. The
// string pointer points at the first character, just after the length.
#include "platform/com/strings.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::com {

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

std::uint32_t *prefixOf(BSTR text)
{
    return reinterpret_cast<std::uint32_t *>(reinterpret_cast<char *>(text) - kPrefix);
}

} // namespace

BSTR allocString(const OLECHAR *text, UINT length)
{
    // The byte length must fit its 32-bit prefix.
    if (length > (std::numeric_limits<std::uint32_t>::max() - kPrefix) / sizeof(OLECHAR) - 1)
        return nullptr;
    const std::size_t bytes = std::size_t(length) * sizeof(OLECHAR);
    char *block = static_cast<char *>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const std::uint32_t byteLength = std::uint32_t(bytes);
    std::memcpy(block, &byteLength, kPrefix);
    BSTR s = reinterpret_cast<BSTR>(block + kPrefix);
    if (text)
        std::memcpy(s, text, bytes);
    else
        std::memset(s, 0, bytes);
    s[length] = 0;
    return s;
}

BSTR allocString(const OLECHAR *text)
{
    if (!text)
        return nullptr;
    UINT length = 0;
    while (text[length])
        ++length;
    return allocString(text, length);
}

BSTR allocString(QStringView text)
{
    return allocString(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size()));
}

void freeString(BSTR text)
{
    if (text)
        std::free(prefixOf(text));
}

UINT stringLength(BSTR text)
{
    return text ? *prefixOf(text) / sizeof(OLECHAR) : 0;
}

QString stringToQString(BSTR text)
{
    return text ? QString(reinterpret_cast<const QChar *>(text), qsizetype(stringLength(text))) : QString();
}

} // namespace platform::com
