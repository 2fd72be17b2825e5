// The binary contract seen from outside C++: an interface pointer is a
// pointer to a table of functions taking the object first, slots 0 to 2 are
// QueryInterface, AddRef and Release, an interface's own operations follow
// from slot 3 in declaration order, and a derived interface continues its
// base's slots. A caller that knows only slot numbers, as a component built
// apart from this code does, reaches the operation the contract names.
#include "platform/com/object.h"
#include "platform/com/safearray.h"
#include "platform/com/variant.h"

#include <gtest/gtest.h>

using namespace platform::com;

namespace {

// Shapes of the component contract: a base interface with two operations
// and one derived from it with a third (slots 3, 4 and 5), and a second
// interface of the same object.
struct IPairOfOperations : IUnknown {
    static constexpr IID iid = guid("{6B1C0A51-3F52-4C8E-9B1E-2D7E5F1A0D01}");
    virtual HRESULT First(LONG *slot) = 0;
    virtual HRESULT Second(LONG *slot) = 0;

protected:
    ~IPairOfOperations() = default;
};

struct IThirdOperation : IPairOfOperations {
    static constexpr IID iid = guid("{6B1C0A51-3F52-4C8E-9B1E-2D7E5F1A0D02}");
    using Base = IPairOfOperations;
    virtual HRESULT Third(LONG *slot) = 0;

protected:
    ~IThirdOperation() = default;
};

// Info arrays cross as a pointer to a safe-array pointer, results as
// out-variants and texts as out-BSTRs.
struct IArraysAndTexts : IUnknown {
    static constexpr IID iid = guid("{6B1C0A51-3F52-4C8E-9B1E-2D7E5F1A0D03}");
    virtual HRESULT Describe(SAFEARRAY **info) = 0;
    virtual HRESULT Name(BSTR *name) = 0;
    virtual HRESULT Value(VARIANT *value) = 0;

protected:
    ~IArraysAndTexts() = default;
};

int g_destroyed = 0;

class Operations final : public ComObject<IThirdOperation, IArraysAndTexts> {
public:
    ~Operations() override { ++g_destroyed; }

    HRESULT First(LONG *slot) override { return reached(slot, 3); }
    HRESULT Second(LONG *slot) override { return reached(slot, 4); }
    HRESULT Third(LONG *slot) override { return reached(slot, 5); }

    HRESULT Describe(SAFEARRAY **info) override
    {
        const Variant version(QStringLiteral("2000"));
        return safeArrayPutElement(*info, 0, &version.raw());
    }
    HRESULT Name(BSTR *name) override
    {
        *name = allocString(u"Slots");
        return S_OK;
    }
    HRESULT Value(VARIANT *value) override
    {
        // Written after the caller's variant is cleared.
        const Variant result(LONG(18));
        return variantCopy(value, &result.raw());
    }

private:
    static HRESULT reached(LONG *slot, LONG number)
    {
        *slot = number;
        return S_OK;
    }
};

// Slot `slot` of the function table behind an interface pointer.
template <class Function>
Function slotOf(void *interfacePointer, int slot)
{
    void **table = *static_cast<void ***>(interfacePointer);
    return reinterpret_cast<Function>(table[slot]);
}

using QueryInterfaceSlot = HRESULT (*)(void *, REFIID, void **);
using CountSlot = ULONG (*)(void *);
using OperationSlot = HRESULT (*)(void *, LONG *);

} // namespace

TEST(BinaryContract, SlotsFollowTheDeclarationOrderFromSlotThree)
{
    ComPtr<IThirdOperation> object = makeObject<Operations>().query<IThirdOperation>();
    void *raw = object.get();
    for (const int slot : {3, 4, 5}) {
        LONG reached = 0;
        ASSERT_EQ(slotOf<OperationSlot>(raw, slot)(raw, &reached), S_OK);
        EXPECT_EQ(reached, slot);
    }
    // The base interface's pointer has the same first slots.
    void *base = object.query<IPairOfOperations>().get();
    LONG reached = 0;
    ASSERT_EQ(slotOf<OperationSlot>(base, 4)(base, &reached), S_OK);
    EXPECT_EQ(reached, 4);
}

TEST(BinaryContract, EveryInterfaceOfAnObjectBeginsWithTheThreeCommonSlots)
{
    g_destroyed = 0;
    IThirdOperation *first = makeObject<Operations>().query<IThirdOperation>().detach();
    void *raw = first;

    // Slot 0 answers the other interface; its own slots 0 to 2 count the one object.
    void *second = nullptr;
    ASSERT_EQ(slotOf<QueryInterfaceSlot>(raw, 0)(raw, IArraysAndTexts::iid, &second), S_OK);
    ASSERT_NE(second, nullptr);
    void *identityFromFirst = nullptr, *identityFromSecond = nullptr;
    slotOf<QueryInterfaceSlot>(raw, 0)(raw, IUnknown::iid, &identityFromFirst);
    slotOf<QueryInterfaceSlot>(second, 0)(second, IUnknown::iid, &identityFromSecond);
    EXPECT_EQ(identityFromFirst, identityFromSecond);
    slotOf<CountSlot>(identityFromFirst, 2)(identityFromFirst);
    slotOf<CountSlot>(identityFromSecond, 2)(identityFromSecond);

    slotOf<CountSlot>(second, 1)(second);
    slotOf<CountSlot>(second, 2)(second);
    slotOf<CountSlot>(second, 2)(second);
    EXPECT_EQ(g_destroyed, 0);
    slotOf<CountSlot>(raw, 2)(raw);
    EXPECT_EQ(g_destroyed, 1) << "the last Release through slot 2 destroys the object";
}

TEST(BinaryContract, ArraysTextsAndValuesCrossThroughTheirSlots)
{
    ComPtr<IArraysAndTexts> object = makeObject<Operations>().query<IArraysAndTexts>();
    void *raw = object.get();

    // Describe: element 0 of a zero-based info array becomes "2000"; the
    // other elements stay as they were.
    SAFEARRAY *info = safeArrayCreateVector(VT_VARIANT, 0, 2);
    const Variant kept(LONG(7));
    ASSERT_EQ(safeArrayPutElement(info, 1, &kept.raw()), S_OK);
    ASSERT_EQ(slotOf<HRESULT (*)(void *, SAFEARRAY **)>(raw, 3)(raw, &info), S_OK);
    Variant element;
    ASSERT_EQ(safeArrayGetElement(info, 0, element.put()), S_OK);
    EXPECT_EQ(element.toText(), QStringLiteral("2000"));
    ASSERT_EQ(safeArrayGetElement(info, 1, element.put()), S_OK);
    EXPECT_EQ(element.toInt(), 7);
    safeArrayDestroy(info);

    // A returned text belongs to the caller, who frees it.
    BSTR name = nullptr;
    ASSERT_EQ(slotOf<HRESULT (*)(void *, BSTR *)>(raw, 4)(raw, &name), S_OK);
    EXPECT_EQ(stringToQString(name), QStringLiteral("Slots"));
    freeString(name);

    // An out-variant that held a text is cleared (the text freed) before
    // the result is written.
    Variant out(QStringLiteral("прежнее значение"));
    ASSERT_EQ(slotOf<HRESULT (*)(void *, VARIANT *)>(raw, 5)(raw, &out.raw()), S_OK);
    EXPECT_EQ(out.type(), VT_I4);
    EXPECT_EQ(out.toInt(), 18);
}
