// The shared parts of the component contract: name pairs and the member
// slots over them, parameter arrays and Describe.
#include "components/protocol/name_pair.h"
#include "components/protocol/registration.h"
#include "components/protocol/slots.h"
#include "platform/com/bstring.h"
#include "platform/com/safearray.h"
#include "platform/com/strings.h"

#include <gtest/gtest.h>

namespace {

using namespace components::protocol;
using namespace platform::com;

// Pins the component contract in three groups: name pairs with the two member slots over them,
// parameter arrays with their conversions, and Describe. The cases sit on the edges: empty names,
// indexes just outside a table or array, and null pointers. Slot functions are checked by their
// HRESULT, while the inner helpers are expected to throw OperationFailed.
TEST(NamePairs, SplitAtTheFirstComma)
{
    struct Case {
        const char16_t *pair;
        const char16_t *english;
        const char16_t *russian;
    } cases[] = {
        {u"IsEnabled,Включен", u"IsEnabled", u"Включен"},
        {u"Show,Показать,Ещё", u"Show", u"Показать,Ещё"},
        {u"Alone", u"Alone", u""},
        {u",Только", u"", u"Только"},
        {u"", u"", u""},
    };
    for (const Case &c : cases) {
        const NamePair names = SplitNamePair(QStringView(c.pair));
        EXPECT_EQ(names.english, QString::fromUtf16(c.english));
        EXPECT_EQ(names.russian, QString::fromUtf16(c.russian));
    }
    EXPECT_EQ(nameForAlias(u"Enable,Включить", 0), u"Enable");
    EXPECT_EQ(nameForAlias(u"Enable,Включить", 1), u"Включить");
    // Only alias 0 selects the English name, so 7 gives the same answer as 1.
    EXPECT_EQ(nameForAlias(u"Enable,Включить", 7), u"Включить");
}

TEST(NamePairs, LookupIsExactAndCaseSensitive)
{
    const char16_t *const pairs[] = {u"Enable,Включить", u"Disable,Выключить", u"Alone"};
    EXPECT_EQ(lookupName(pairs, u"Enable"), 0);
    EXPECT_EQ(lookupName(pairs, u"Выключить"), 1);
    EXPECT_EQ(lookupName(pairs, u"enable"), -1);
    EXPECT_EQ(lookupName(pairs, u"ВЫКЛЮЧИТЬ"), -1);
    // A prefix of a name must not match, since the whole text is compared.
    EXPECT_EQ(lookupName(pairs, u"Enabl"), -1);
    EXPECT_EQ(lookupName(pairs, u"Alone"), 2);
    EXPECT_EQ(lookupName(pairs, u""), -1); // the empty Russian name of "Alone" is no name
    EXPECT_EQ(lookupName({}, u"Enable"), -1);
}

TEST(NamePairs, TheMemberSlotsFindAndNameMembersOfTheTable)
{
    const char16_t *const pairs[] = {u"Enable,Включить", u"Disable,Выключить"};
    // The start value 7 is no valid result here, so the checks below prove that the slot wrote the
    // index itself, also when it finds nothing.
    LONG index = 7;
    EXPECT_EQ(lookupMember(pairs, BString(QStringLiteral("Выключить")).get(), &index), S_OK);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(lookupMember(pairs, BString(QStringLiteral("enable")).get(), &index), S_FALSE);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(lookupMember(pairs, BString(QStringLiteral("Enable")).get(), nullptr), E_FAIL);

    BSTR name = nullptr;
    EXPECT_EQ(memberNameAt(pairs, 0, 1, &name), S_OK);
    EXPECT_EQ(stringToQString(name), QStringLiteral("Включить"));
    // The name belongs to the caller, who frees it before the pointer is reused.
    freeString(name);
    name = nullptr;
    EXPECT_EQ(memberNameAt(pairs, 1, 0, &name), S_OK);
    EXPECT_EQ(stringToQString(name), QStringLiteral("Disable"));
    freeString(name);
    // The table has indexes 0 and 1, so -1 and 2 are the nearest ones outside it.
    for (const LONG outside : {LONG(-1), LONG(2)}) {
        name = nullptr;
        EXPECT_EQ(memberNameAt(pairs, outside, 0, &name), S_FALSE) << outside;
        EXPECT_EQ(name, nullptr);
    }
    EXPECT_EQ(memberNameAt(pairs, 0, 0, nullptr), E_FAIL);
}

TEST(ParameterArrays, ReadAndWriteOnlyWithinTheArray)
{
    // Two elements from lower bound 0 make index 1 the last valid one.
    SAFEARRAY *array = safeArrayCreateVector(VT_VARIANT, 0, 2);
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(hasParameters(&array, 2));
    EXPECT_FALSE(hasParameters(&array, 3));
    EXPECT_FALSE(hasParameters(nullptr, 0));
    setParameter(&array, 1, Variant(QStringLiteral("текст")));
    EXPECT_EQ(textOf(parameterAt(&array, 1)), u"текст");
    EXPECT_THROW(parameterAt(&array, 2), OperationFailed);
    EXPECT_THROW(setParameter(&array, 2, Variant(LONG(1))), OperationFailed);
    EXPECT_THROW(parameterAt(nullptr, 0), OperationFailed);
    safeArrayDestroy(array);
}

TEST(ParameterArrays, ConversionsFailAsOperationFailures)
{
    // Spaces around a numeric text do not stop the conversion.
    EXPECT_EQ(integerOf(Variant(QStringLiteral(" 5 "))), 5);
    EXPECT_DOUBLE_EQ(numberOf(Variant(QStringLiteral("1,5"))), 1.5);
    EXPECT_THROW(numberOf(Variant(QStringLiteral("два"))), OperationFailed);
    // 1e12 is beyond the 32-bit LONG, whose largest value is 2147483647, so the conversion must
    // fail and not wrap.
    EXPECT_THROW(integerOf(Variant(1e12)), OperationFailed);
    EXPECT_THROW(textOf(Variant::null()), OperationFailed);
}

TEST(Describe, SetsElementZeroAndLeavesTheRest)
{
    SAFEARRAY *info = safeArrayCreateVector(VT_VARIANT, 0, 2);
    ASSERT_NE(info, nullptr);
    const Variant other(LONG(42));
    // Element 1 is filled beforehand so that the check for 42 below shows Describe left it alone.
    safeArrayPutElement(info, 1, &other.raw());
    EXPECT_EQ(describeProtocol(&info), S_OK);
    Variant element;
    safeArrayGetElement(info, 0, element.put());
    EXPECT_EQ(element.type(), VT_BSTR);
    EXPECT_EQ(element.toText(), u"2000");
    safeArrayGetElement(info, 1, element.put());
    EXPECT_EQ(element.toInt(), 42);
    safeArrayDestroy(info);

    // A null array has no element 0: setParameter asks for a count of 1, hasParameters refuses it,
    // and the exception ends as E_FAIL.
    SAFEARRAY *none = nullptr;
    EXPECT_EQ(describeProtocol(&none), E_FAIL);
    EXPECT_EQ(describeProtocol(nullptr), E_FAIL);
}

} // namespace
