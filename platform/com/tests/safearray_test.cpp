// Safe arrays of variants: bounds, element copies, deep copies and locking.
#include "platform/com/safearray.h"
#include "platform/com/variant.h"

#include <gtest/gtest.h>
#include <limits>

using namespace platform::com;

namespace {

TEST(SafeArray, HonoursTheChosenLowerBound)
{
    struct Case {
        LONG lowerBound;
        // The upper bound is lowerBound + count - 1: {-5, 2} ends at -4, and the empty {7, 0} ends
        // at 6, one below its lower bound.
        ULONG count;
    } cases[] = {{0, 3}, {1, 3}, {-5, 2}, {7, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lowerBound);
        SAFEARRAY *array = safeArrayCreateVector(VT_VARIANT, c.lowerBound, c.count);
        ASSERT_NE(array, nullptr);
        LONG lower = 0, upper = 0;
        ASSERT_EQ(safeArrayGetLBound(array, &lower), S_OK);
        ASSERT_EQ(safeArrayGetUBound(array, &upper), S_OK);
        EXPECT_EQ(lower, c.lowerBound);
        EXPECT_EQ(upper, c.lowerBound + LONG(c.count) - 1);

        Variant value(QStringLiteral("элемент"));
        // The indexes just outside both ends are refused. For {7, 0} these are 6 and 7, so the
        // empty array takes neither.
        EXPECT_EQ(safeArrayPutElement(array, c.lowerBound - 1, &value.raw()), DISP_E_BADINDEX);
        EXPECT_EQ(safeArrayPutElement(array, c.lowerBound + LONG(c.count), &value.raw()), DISP_E_BADINDEX);
        if (c.count) {
            // Only the last element is written. With counts of 2 or 3 the first must still read
            // VT_EMPTY, which shows that the put honoured its index.
            EXPECT_EQ(safeArrayPutElement(array, upper, &value.raw()), S_OK);
            Variant first;
            ASSERT_EQ(safeArrayGetElement(array, lower, first.put()), S_OK);
            EXPECT_EQ(first.type(), c.count == 1 ? VT_BSTR : VT_EMPTY);
        }
        EXPECT_EQ(safeArrayDestroy(array), S_OK);
    }
}

TEST(SafeArray, ElementsAreCopiedInAndOut)
{
    SAFEARRAY *array = safeArrayCreateVector(VT_VARIANT, 0, 1);
    Variant value(QStringLiteral("2000"));
    ASSERT_EQ(safeArrayPutElement(array, 0, &value.raw()), S_OK);
    // Assigning clears the text that was put, so reading "2000" below proves the array kept its
    // own copy.
    value = Variant(QStringLiteral("другое"));

    Variant got;
    ASSERT_EQ(safeArrayGetElement(array, 0, got.put()), S_OK);
    EXPECT_EQ(got.toText(), QStringLiteral("2000"));
    Variant again;
    ASSERT_EQ(safeArrayGetElement(array, 0, again.put()), S_OK);
    EXPECT_NE(got.raw().bstrVal, again.raw().bstrVal) << "each get is a copy";

    // An array in a variant is owned by it and deep-copied with it.
    Variant holder = Variant::fromArray(array);
    // The holder took over the array, so this test never destroys it itself.
    Variant copy = holder;
    EXPECT_NE(copy.raw().parray, holder.raw().parray);
    Variant fromCopy;
    ASSERT_EQ(safeArrayGetElement(copy.raw().parray, 0, fromCopy.put()), S_OK);
    EXPECT_EQ(fromCopy.toText(), QStringLiteral("2000"));
}

TEST(SafeArray, RefusesWhatItCannotHold)
{
    EXPECT_EQ(safeArrayCreateVector(VT_BSTR, 0, 1), nullptr) << "only variants";
    // A second element would need the index max + 1, which no LONG can hold.
    EXPECT_EQ(safeArrayCreateVector(VT_VARIANT, std::numeric_limits<LONG>::max(), 2), nullptr)
        << "the last index must be a LONG";

    SAFEARRAY *array = safeArrayCreateVector(VT_VARIANT, 0, 1);
    ASSERT_EQ(safeArrayLock(array), S_OK);
    // The refused destroy must leave the array usable, since it is unlocked and destroyed
    // afterwards.
    EXPECT_EQ(safeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(safeArrayUnlock(array), S_OK);
    // One lock allows one unlock; the extra one fails and must not stop the final destroy.
    EXPECT_EQ(safeArrayUnlock(array), E_UNEXPECTED);
    EXPECT_EQ(safeArrayDestroy(array), S_OK);
}

} // namespace
