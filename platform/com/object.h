// ComObject<Interfaces...>: the one implementation of QueryInterface, AddRef
// and Release for an object that implements the listed interfaces. Derive
// from it, implement the interfaces' own operations, create the object with
// makeObject. Header only.
//
//  - The object starts with one reference, which makeObject adopts.
//  - QueryInterface answers IUnknown (always through the first listed
//    interface, so the identity is stable), each listed interface, and the
//    interfaces each one names as its `Base`, recursively.
//  - The last Release deletes the object (its destructor is virtual).
#pragma once

#include "platform/com/abi.h"
#include "platform/com/ptr.h"

#include <atomic>
#include <utility>

namespace platform::com {

namespace detail {

template <class I>
concept DerivedInterface = requires { typename I::Base; };

// Whether `iid` names I or one of its bases; `*out` gets the pointer.
template <class I>
bool matchInterface(I *self, REFIID iid, void **out)
{
    if (iid == I::iid) {
        *out = self;
        return true;
    }
    if constexpr (DerivedInterface<I>)
        return matchInterface<typename I::Base>(self, iid, out);
    return false;
}

template <class First, class...>
struct FirstOf {
    using type = First;
};

} // namespace detail

template <class... Interfaces>
class ComObject : public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0, "list the interfaces the object implements");
    using Primary = typename detail::FirstOf<Interfaces...>::type;

public:
    ComObject() = default;
    ComObject(const ComObject &) = delete;
    ComObject &operator=(const ComObject &) = delete;

    HRESULT QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IUnknown::iid)
            *object = identity();
        else if (!(detail::matchInterface<Interfaces>(static_cast<Interfaces *>(this), iid, object) || ...))
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    // The object's IUnknown; adds no reference.
    IUnknown *identity() noexcept { return static_cast<IUnknown *>(static_cast<Primary *>(this)); }

protected:
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> m_references{1};
};

// A new object of class T; the ComPtr holds its first reference.
template <class T, class... Args>
ComPtr<T> makeObject(Args &&...args)
{
    return ComPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// The type-information slots of an IDispatch object that gives none.
inline HRESULT noTypeInfoCount(UINT *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

inline HRESULT noTypeInfo(ITypeInfo **info)
{
    if (info)
        *info = nullptr;
    return DISP_E_BADINDEX;
}

} // namespace platform::com
