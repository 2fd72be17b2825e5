// BString: owns one BSTR and frees it. Header only, over strings.h.
#pragma once

#include "platform/com/strings.h"

#include <utility>

namespace platform::com {

class BString {
public:
    BString() noexcept = default;
    explicit BString(QStringView text) : m_s(allocString(text)) {}
    BString(const BString &other) : m_s(other.m_s ? allocString(other.m_s, stringLength(other.m_s)) : nullptr) {}
    BString(BString &&other) noexcept : m_s(std::exchange(other.m_s, nullptr)) {}
    ~BString() { freeString(m_s); }

    BString &operator=(BString other) noexcept
    {
        std::swap(m_s, other.m_s);
        return *this;
    }

    // Takes over a string the caller owns.
    static BString adopt(BSTR s) noexcept
    {
        BString r;
        r.m_s = s;
        return r;
    }

    // The string; it stays owned by this holder (pass it as an in-argument).
    BSTR get() const noexcept { return m_s; }
    // Frees what is held and returns the slot for an out-parameter.
    BSTR *put() noexcept
    {
        freeString(std::exchange(m_s, nullptr));
        return &m_s;
    }
    // Gives the string to the caller, who frees it.
    BSTR detach() noexcept { return std::exchange(m_s, nullptr); }

    UINT length() const noexcept { return stringLength(m_s); }
    QString toQString() const { return stringToQString(m_s); }

private:
    BSTR m_s = nullptr;
};

} // namespace platform::com
