// The option component's slots called directly, as a host calls them, on an
// object of the registered library: names, tables, statuses, parameter
// arrays, and a host that offers none of its interfaces.
#include "components/option_component/enabled_option.h"
#include "components/option_component/tests/component_fixture.h"
#include "components/protocol/extension_interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/bstring.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/safearray.h"
#include "platform/com/taskmem.h"

#include <cmath>
#include <limits>

namespace {

using namespace platform::com;
using namespace components::protocol;

// A context object that offers nothing but the component model's IDispatch.
class BareContext : public DispatchObject<BareContext> {
public:
    // With an empty table the context has no named members, so a late-bound call such as
    // AppDispatch fails.
    BareContext() : DispatchObject(table()) {}

private:
    static const DispatchTable<BareContext> &table()
    {
        // Static because the function returns a reference to it.
        static const DispatchTable<BareContext> t{};
        return t;
    }
};

// Owns a vector of variants with indexes from 0 and destroys it at the end of the scope. get
// returns the address of the pointer, since the slots take a SAFEARRAY **.
class Array {
public:
    explicit Array(ULONG count) : m_array(safeArrayCreateVector(VT_VARIANT, 0, count)) {}
    ~Array() { safeArrayDestroy(m_array); }
    SAFEARRAY **get() { return &m_array; }
    void put(LONG i, const Variant &v) { safeArrayPutElement(m_array, i, &v.raw()); }
    Variant at(LONG i)
    {
        Variant v;
        safeArrayGetElement(m_array, i, v.put());
        return v;
    }

private:
    SAFEARRAY *m_array;
};

// Slot `slot` of the function table behind an interface pointer, as a host
// that knows only slot numbers calls it.
template <class Function>
Function slotOf(void *interfacePointer, int slot)
{
    // An interface pointer leads to an object whose first word is the address of its function
    // table. Slots 0 to 2 belong to IUnknown, so an interface's own operations start at 3. The
    // cast is unchecked: Function must match the real signature, with the object as an explicit
    // first argument.
    void **table = *static_cast<void ***>(interfacePointer);
    return reinterpret_cast<Function>(table[slot]);
}

// Gives each test a fresh object, created by its program name through the registry and attached to
// a host with no interfaces to offer.
class OptionMembers : public option_test::ComponentTest {
protected:
    void SetUp() override
    {
        QString failure;
        object = createObject<IUnknown>(u"AddIn.option_component", &failure);
        ASSERT_TRUE(object) << qPrintable(failure);
        lifecycle = object.query<IExtensionLifecycle>();
        members = object.query<IScriptMembers>();
        ASSERT_TRUE(lifecycle && members);
        // The context is held by a temporary, so after this statement it lives on only through
        // references the component took.
        ASSERT_EQ(lifecycle->Attach(makeObject<BareContext>().get()), S_OK);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, when lifecycle may
        // still be null.
        if (lifecycle) {
            EXPECT_EQ(lifecycle->Detach(), S_OK);
        }
    }

    ComPtr<IUnknown> object;
    ComPtr<IExtensionLifecycle> lifecycle;
    ComPtr<IScriptMembers> members;
};

TEST_F(OptionMembers, AnswersItsInterfacesWithOneIdentity)
{
    // COM demands that each interface of an object lead back to the same IUnknown. The last id is
    // written out, so a change to the one in the header would show here.
    for (const IID &iid : {IUnknown::iid, IDispatch::iid, ISupportErrorInfo::iid, IExtensionLifecycle::iid,
                           IScriptMembers::iid, ISpecifyPropertyPages::iid,
                           guid("B59789E1-2E8B-11D1-A4E7-004095E1DAEA")}) {
        ComPtr<IUnknown> answer;
        EXPECT_EQ(object->QueryInterface(iid, answer.putVoid()), S_OK);
        EXPECT_TRUE(sameObject(answer.get(), object.get()));
    }
    ComPtr<IUnknown> none;
    // The status line is something the component uses from the host, not something it offers.
    EXPECT_EQ(object->QueryInterface(IStatusLine::iid, none.putVoid()), E_NOINTERFACE);
    DISPID id = 0;
    const OLECHAR *names[] = {u"IsEnabled"};
    EXPECT_EQ(object.query<IDispatch>()->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), E_NOTIMPL);

    CAUUID pages{};
    EXPECT_EQ(object.query<ISpecifyPropertyPages>()->GetPages(&pages), S_OK);
    ASSERT_EQ(pages.count, 1u);
    EXPECT_EQ(pages.elements[0], guid("ED3045F0-25AE-11D1-A4CB-004095E1DAEA"));
    // The caller owns the array that GetPages allocated.
    taskMemFree(pages.elements);
}

TEST_F(OptionMembers, OperationsSitInTheSlotsOfTheContract)
{
    // IDispatch: slots 3 to 6 (type-information count, type information,
    // names to identifiers, invoke) all answer E_NOTIMPL.
    void *dispatch = object.query<IDispatch>().get();
    // The reference from the query is gone by now; the raw pointer stays valid because the
    // fixture's object keeps the component alive. The same holds for the option pointer below.
    UINT count = 9;
    EXPECT_EQ(slotOf<HRESULT (*)(void *, UINT *)>(dispatch, 3)(dispatch, &count), E_NOTIMPL);
    EXPECT_EQ(slotOf<HRESULT (*)(void *, UINT, LCID, void **)>(dispatch, 4)(dispatch, 0, 0, nullptr), E_NOTIMPL);
    const OLECHAR *names[] = {u"IsEnabled"};
    DISPID id = 0;
    EXPECT_EQ(slotOf<HRESULT (*)(void *, REFIID, const OLECHAR *const *, UINT, LCID, DISPID *)>(dispatch, 5)(
                  dispatch, GUID_NULL, names, 1, 0, &id),
              E_NOTIMPL);
    // IScriptMembers: ExtensionName at 3, MethodCount at 11, ReturnsValue at 16.
    void *script = members.get();
    BSTR name = nullptr;
    ASSERT_EQ(slotOf<HRESULT (*)(void *, BSTR *)>(script, 3)(script, &name), S_OK);
    // adopt takes over the string the slot allocated, so it is freed with the BString.
    EXPECT_EQ(BString::adopt(name).toQString(), u"Corvane");
    LONG methods = 0;
    EXPECT_EQ(slotOf<HRESULT (*)(void *, LONG *)>(script, 11)(script, &methods), S_OK);
    EXPECT_EQ(methods, 7);
    BOOL flag = 0;
    // Method 6 is GetListFiles, which returns a value, hence -1.
    EXPECT_EQ(slotOf<HRESULT (*)(void *, LONG, BOOL *)>(script, 16)(script, 6, &flag), S_OK);
    EXPECT_EQ(flag, -1);
    // IEnabledOption: GetEnabled at 3, SetEnabled at 4.
    void *option = object.query<components::option_component::IEnabledOption>().get();
    // 9 shows that the flag is kept as given and not reduced to 0 or 1.
    EXPECT_EQ(slotOf<HRESULT (*)(void *, LONG)>(option, 4)(option, 9), S_OK);
    LONG value = 0;
    EXPECT_EQ(slotOf<HRESULT (*)(void *, LONG *)>(option, 3)(option, &value), S_OK);
    EXPECT_EQ(value, 9);
}

TEST_F(OptionMembers, NamesByAliasAndLookupByEitherExactName)
{
    BString name;
    EXPECT_EQ(members->ExtensionName(name.put()), S_OK);
    EXPECT_EQ(name.toQString(), u"Corvane");
    LONG count = 0;
    EXPECT_EQ(members->PropertyCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(members->MethodCount(&count), S_OK);
    EXPECT_EQ(count, 7);

    // Alias 0 selects the English name; 1 and 3 both give the Russian one.
    EXPECT_EQ(members->PropertyNameAt(0, 0, name.put()), S_OK);
    EXPECT_EQ(name.toQString(), u"IsEnabled");
    EXPECT_EQ(members->PropertyNameAt(0, 3, name.put()), S_OK);
    EXPECT_EQ(name.toQString(), u"Включен");
    // An unknown index also clears the name left from the call before.
    EXPECT_EQ(members->PropertyNameAt(1, 0, name.put()), S_FALSE);
    EXPECT_EQ(name.get(), nullptr);
    EXPECT_EQ(members->MethodNameAt(6, 1, name.put()), S_OK);
    EXPECT_EQ(name.toQString(), u"ПолучитьСписокФайлов");
    EXPECT_EQ(members->MethodNameAt(7, 0, name.put()), S_FALSE);

    // Lookup is exact and tells upper from lower case. "Enable" fails as a property because it is
    // a method's name.
    struct Lookup {
        const char16_t *name;
        bool property;
        LONG index;
        HRESULT status;
    } lookups[] = {
        {u"IsEnabled", true, 0, S_OK},       {u"Включен", true, 0, S_OK},
        {u"isenabled", true, -1, S_FALSE},   {u"Enable", true, -1, S_FALSE},
        {u"OutputToStatusLine", false, 2, S_OK}, {u"ВывестиВСтрокуСтатуса", false, 2, S_OK},
        {u"ОЧИСТИТЬОКНОСООБЩЕНИЙ", false, -1, S_FALSE}, {u"", false, -1, S_FALSE},
    };
    for (const Lookup &l : lookups) {
        // 99 is no valid answer, so the check proves that a failed lookup writes -1.
        LONG index = 99;
        const BString text{QStringView(l.name)};
        const HRESULT status = l.property ? members->LookupProperty(text.get(), &index)
                                          : members->LookupMethod(text.get(), &index);
        EXPECT_EQ(status, l.status) << QString::fromUtf16(l.name).toStdString();
        EXPECT_EQ(index, l.index) << QString::fromUtf16(l.name).toStdString();
    }
}

TEST_F(OptionMembers, TablesOfCountsResultsAndDefaults)
{
    // Written out instead of taken from kParameterCounts, so that a change to the table fails the
    // test.
    const LONG counts[] = {0, 0, 2, 1, 0, 1, 2};
    for (LONG m = 0; m < 7; ++m) {
        // The starting values -5, 7 and 3 differ from the expected answers, so a slot that leaves
        // its output untouched is noticed.
        LONG count = -5;
        EXPECT_EQ(members->ParameterCount(m, &count), S_OK);
        EXPECT_EQ(count, counts[m]);
        BOOL flag = 7;
        EXPECT_EQ(members->ReturnsValue(m, &flag), m >= 5 ? S_OK : S_FALSE);
        EXPECT_EQ(flag, m >= 5 ? -1 : 0);
        Variant fallback(LONG(3));
        EXPECT_EQ(members->ParameterDefault(m, 0, &fallback.raw()), S_OK);
        EXPECT_TRUE(fallback.isEmpty());
    }
    LONG count = -5;
    EXPECT_EQ(members->ParameterCount(7, &count), S_FALSE);
    EXPECT_EQ(count, 0);
    BOOL flag = 7;
    EXPECT_EQ(members->CanWriteProperty(1, &flag), S_FALSE);
    // Still the 7 from above: an unknown property index does not touch the flag.
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(members->CanReadProperty(0, &flag), S_OK);
    EXPECT_EQ(flag, 1);
    // Method 5 is a function and method 0 a procedure. Each is refused with S_FALSE before the
    // null array is looked at, which would have given E_FAIL.
    EXPECT_EQ(members->InvokeProcedure(5, nullptr), S_FALSE);
    Variant result;
    EXPECT_EQ(members->InvokeFunction(0, result.put(), nullptr), S_FALSE);
}

TEST_F(OptionMembers, WithoutHostInterfacesTheFlagStillWorks)
{
    // Enable takes no parameters, but an array is still passed, with no elements.
    Array none(0);
    EXPECT_EQ(members->InvokeProcedure(0, none.get()), S_OK); // Enable: no event sink
    Variant value;
    EXPECT_EQ(members->ReadProperty(0, value.put()), S_OK);
    EXPECT_EQ(value.type(), VT_I4);
    EXPECT_EQ(value.raw().lVal, 1);
    // Text is converted on the way in: "5" is stored and read back as the integer 5.
    Variant five(QStringLiteral("5"));
    EXPECT_EQ(members->WriteProperty(0, &five.raw()), S_OK);
    EXPECT_EQ(members->ReadProperty(0, value.put()), S_OK);
    EXPECT_EQ(value.raw().lVal, 5);
    EXPECT_EQ(members->ReadProperty(1, value.put()), S_FALSE);
    // The 5 from the previous read must be gone, though the index was refused.
    EXPECT_TRUE(value.isEmpty());
    // No status line: nothing shown, and no wait for 0 seconds.
    Array status(2);
    status.put(0, Variant(QStringLiteral("текст")));
    status.put(1, Variant(LONG(0)));
    EXPECT_EQ(members->InvokeProcedure(2, status.get()), S_OK);
    // Message needs the application, which this host does not give.
    Array text(1);
    text.put(0, Variant(QStringLiteral("текст")));
    // The failed late-bound call throws inside the slot, and the host sees that as E_FAIL.
    EXPECT_EQ(members->InvokeProcedure(3, text.get()), E_FAIL);
}

TEST_F(OptionMembers, BadPointersShortArraysAndUnconvertibleWaitsFail)
{
    EXPECT_EQ(members->ExtensionName(nullptr), E_FAIL);
    EXPECT_EQ(members->LookupProperty(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(members->ReadProperty(0, nullptr), E_FAIL);
    EXPECT_EQ(members->WriteProperty(0, nullptr), E_FAIL);
    EXPECT_EQ(members->ParameterCount(0, nullptr), E_FAIL);
    // The lifecycle slot answers a null pointer the same way as the member slots do.
    EXPECT_EQ(lifecycle->Describe(nullptr), E_FAIL);
    Array one(1);
    EXPECT_EQ(members->InvokeProcedure(2, one.get()), E_FAIL); // two parameters wanted
    EXPECT_EQ(members->InvokeProcedure(3, nullptr), E_FAIL);
    Variant result;
    // Method 6 wants two parameters; the length is checked before the first one is examined.
    EXPECT_EQ(members->InvokeFunction(6, result.put(), one.get()), E_FAIL);

    // These fail at different points: NaN at its own test, 1e300 because 1e303 milliseconds exceed
    // a LONG, infinity because it is not finite, and the word because it is not a number.
    for (const Variant &seconds : {Variant(std::numeric_limits<double>::quiet_NaN()), Variant(1e300),
                                   Variant(std::numeric_limits<double>::infinity()), Variant(QStringLiteral("два"))}) {
        Array status(2);
        status.put(0, Variant(QStringLiteral("текст")));
        status.put(1, seconds);
        EXPECT_EQ(members->InvokeProcedure(2, status.get()), E_FAIL);
    }
    // Neither value is greater than 0, so the wait is skipped before any conversion to
    // milliseconds, and the call succeeds.
    for (const Variant &seconds : {Variant(-1.5), Variant(-std::numeric_limits<double>::infinity())}) {
        Array status(2);
        status.put(0, Variant(QStringLiteral("текст")));
        status.put(1, seconds);
        EXPECT_EQ(members->InvokeProcedure(2, status.get()), S_OK);
    }
}

TEST_F(OptionMembers, GetListFilesLeavesANonListAlone)
{
    Array parameters(2);
    // 12 is not an object, so the method returns 0 before it looks for files, and the parameter
    // keeps its value.
    parameters.put(0, Variant(LONG(12)));
    parameters.put(1, Variant(QStringLiteral("*.*")));
    Variant result;
    EXPECT_EQ(members->InvokeFunction(6, result.put(), parameters.get()), S_OK);
    EXPECT_EQ(result.type(), VT_I4);
    EXPECT_EQ(result.raw().lVal, 0);
    EXPECT_EQ(parameters.at(0).raw().lVal, 12);
}

} // namespace
