// ComPtr: a counted reference to an interface. Every operation says whether
// it adds a reference; none does so silently. Header only.
#pragma once

#include "platform/com/abi.h"

#include <utility>

namespace platform::com {

template <class I>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Copying adds a reference; moving does not.
    ComPtr(const ComPtr &other) noexcept : m_p(other.m_p) { if (m_p) m_p->AddRef(); }
    ComPtr(ComPtr &&other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~ComPtr() { reset(); }

    ComPtr &operator=(const ComPtr &other) noexcept
    {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr &operator=(ComPtr &&other) noexcept
    {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }

    // Takes over the caller's reference to `p`: adds none.
    static ComPtr adopt(I *p) noexcept
    {
        ComPtr r;
        r.m_p = p;
        return r;
    }
    // Shares `p`: adds a reference.
    static ComPtr retain(I *p) noexcept
    {
        if (p)
            p->AddRef();
        return adopt(p);
    }

    // The pointer; adds no reference (valid while this ComPtr holds it).
    I *get() const noexcept { return m_p; }
    I *operator->() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

    // The pointer with a new reference, for handing out through an
    // out-parameter.
    I *newReference() const noexcept
    {
        if (m_p)
            m_p->AddRef();
        return m_p;
    }
    // Gives this ComPtr's reference to the caller: adds none, leaves it empty.
    I *detach() noexcept { return std::exchange(m_p, nullptr); }

    // Releases what is held and returns the slot for an out-parameter; the
    // reference the callee stores there is adopted.
    I **put() noexcept
    {
        reset();
        return &m_p;
    }
    void **putVoid() noexcept { return reinterpret_cast<void **>(put()); }

    // Releases the reference held.
    void reset() noexcept
    {
        if (I *p = std::exchange(m_p, nullptr))
            p->Release();
    }

    // Asks the object for interface J: a new reference, or empty.
    template <class J>
    ComPtr<J> query() const noexcept
    {
        ComPtr<J> r;
        if (m_p)
            m_p->QueryInterface(J::iid, r.putVoid());
        return r;
    }

    void swap(ComPtr &other) noexcept { std::swap(m_p, other.m_p); }

    friend bool operator==(const ComPtr &a, const ComPtr &b) noexcept { return a.m_p == b.m_p; }
    friend bool operator==(const ComPtr &a, std::nullptr_t) noexcept { return a.m_p == nullptr; }

private:
    I *m_p = nullptr;
};

// Whether two interface pointers belong to one object (same IUnknown).
template <class A, class B>
bool sameObject(A *a, B *b) noexcept
{
    if (!a || !b)
        return a == nullptr && b == nullptr;
    ComPtr<IUnknown> ua, ub;
    a->QueryInterface(IUnknown::iid, ua.putVoid());
    b->QueryInterface(IUnknown::iid, ub.putVoid());
    return ua.get() == ub.get();
}

} // namespace platform::com
