// The object model in one process: QueryInterface identity and stability,
// destruction on the last Release, wide-string and variant ownership, and
// late binding through a table-driven dispatch object.
#include "platform/com/bstring.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/errorinfo.h"
#include "platform/com/guidtext.h"
#include "platform/com/object.h"
#include "platform/com/safearray.h"
#include "platform/com/variant.h"

#include <gtest/gtest.h>

using namespace platform::com;

namespace {

struct IGreeter : IUnknown {
    static constexpr IID iid = guid("{6B1C0A51-3F52-4C8E-9B1E-2D7E5F1A0C01}");
    virtual HRESULT Greet(BSTR *text) = 0;
protected:
    ~IGreeter() = default;
};

// Derived from IGreeter: asking for IGreeter must find it through `Base`.
struct ILoudGreeter : IGreeter {
    static constexpr IID iid = guid("{6B1C0A51-3F52-4C8E-9B1E-2D7E5F1A0C02}");
    using Base = IGreeter;
    virtual HRESULT Shout(BSTR *text) = 0;
protected:
    ~ILoudGreeter() = default;
};

int g_destroyed = 0;

class Greeter final : public ComObject<ILoudGreeter, ISupportErrorInfo> {
public:
    ~Greeter() override { ++g_destroyed; }
    HRESULT Greet(BSTR *text) override { *text = allocString(u"привет"); return S_OK; }
    HRESULT Shout(BSTR *text) override { *text = allocString(u"ПРИВЕТ"); return S_OK; }
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == IGreeter::iid ? S_OK : S_FALSE;
    }
};

TEST(ComObject, QueryInterfaceIsStableAndKeepsIdentity)
{
    ComPtr<Greeter> object = makeObject<Greeter>();
    ComPtr<IUnknown> identity = object.query<IUnknown>();
    ASSERT_TRUE(identity);

    const IID answered[] = {IUnknown::iid, IGreeter::iid, ILoudGreeter::iid, ISupportErrorInfo::iid};
    for (const IID &iid : answered) {
        SCOPED_TRACE(guidToString(iid).toStdString());
        ComPtr<IUnknown> first, second;
        ASSERT_EQ(object->QueryInterface(iid, first.putVoid()), S_OK);
        ASSERT_EQ(first->QueryInterface(iid, second.putVoid()), S_OK);
        EXPECT_EQ(first.get(), second.get());
        ComPtr<IUnknown> back = first.query<IUnknown>();
        EXPECT_EQ(back.get(), identity.get());
    }

    void *none = reinterpret_cast<void *>(1);
    EXPECT_EQ(object->QueryInterface(IDispatch::iid, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(object->QueryInterface(IUnknown::iid, nullptr), E_POINTER);
}

TEST(ComObject, LastReleaseDestroys)
{
    g_destroyed = 0;
    ComPtr<IGreeter> greeter = makeObject<Greeter>().query<IGreeter>();
    ComPtr<ISupportErrorInfo> errors = greeter.query<ISupportErrorInfo>();
    greeter.reset();
    EXPECT_EQ(g_destroyed, 0);
    ComPtr<ISupportErrorInfo> copy = errors;
    errors.reset();
    EXPECT_EQ(g_destroyed, 0);
    copy.reset();
    EXPECT_EQ(g_destroyed, 1);
}

TEST(ComPtr, AccessorsSayWhetherTheyAddAReference)
{
    g_destroyed = 0;
    IGreeter *raw = makeObject<Greeter>().query<IGreeter>().detach();
    {
        ComPtr<IGreeter> shared = ComPtr<IGreeter>::retain(raw); // adds one
        IGreeter *handedOut = shared.newReference();              // adds one
        ComPtr<IGreeter>::adopt(handedOut);                        // takes it back, releases at once
    }
    EXPECT_EQ(g_destroyed, 0);
    ComPtr<IGreeter> owner = ComPtr<IGreeter>::adopt(raw); // the last reference
    IGreeter *moved = owner.detach();
    EXPECT_FALSE(owner);
    ComPtr<IGreeter>::adopt(moved).reset();
    EXPECT_EQ(g_destroyed, 1);
}

TEST(BString, OwnsOneStringAndKeepsEmbeddedZeros)
{
    const char16_t withZero[] = {u'а', 0, u'б'};
    BString s = BString::adopt(allocString(withZero, 3));
    EXPECT_EQ(s.length(), 3u);
    EXPECT_EQ(s.toQString(), QString(reinterpret_cast<const QChar *>(withZero), 3));
    EXPECT_EQ(s.get()[3], 0) << "terminated";

    BString copy = s;
    EXPECT_NE(copy.get(), s.get());
    EXPECT_EQ(copy.toQString(), s.toQString());

    BString empty;
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_TRUE(empty.toQString().isEmpty());

    ComPtr<IGreeter> greeter = makeObject<Greeter>().query<IGreeter>();
    BString out;
    ASSERT_EQ(greeter->Greet(out.put()), S_OK);
    EXPECT_EQ(out.toQString(), QStringLiteral("привет"));
}

TEST(Variant, CopyDuplicatesStringsAndAddsObjectReferences)
{
    g_destroyed = 0;
    Variant text(QStringLiteral("текст"));
    Variant copy = text;
    EXPECT_NE(copy.raw().bstrVal, text.raw().bstrVal);
    EXPECT_EQ(stringToQString(copy.raw().bstrVal), QStringLiteral("текст"));

    {
        ComPtr<Greeter> object = makeObject<Greeter>();
        Variant held = Variant::fromUnknown(object->identity());
        object.reset();
        Variant second = held;
        held.clear();
        EXPECT_EQ(g_destroyed, 0) << "the copy still holds a reference";
        EXPECT_EQ(held.type(), VT_EMPTY);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST(Variant, ByReferenceOwnsNothingAndCopiesOfTheValueFollowIt)
{
    Variant target(QStringLiteral("цель"));
    Variant reference = Variant::referenceTo(&target.raw());
    Variant value = Variant::valueOf(reference.raw());
    EXPECT_EQ(value.type(), VT_BSTR);
    EXPECT_EQ(stringToQString(value.raw().bstrVal), QStringLiteral("цель"));
    Variant sameReference = Variant::copyOf(reference.raw());
    EXPECT_EQ(sameReference.type(), VT_BYREF | VT_VARIANT);
    EXPECT_EQ(sameReference.raw().pvarVal, &target.raw());
    reference.clear();
    sameReference.clear();
    EXPECT_EQ(stringToQString(target.raw().bstrVal), QStringLiteral("цель"));
}

TEST(Variant, UnknownTypeTagsAreRefused)
{
    VARIANT v;
    variantInit(&v);
    v.vt = 0x77;
    EXPECT_EQ(variantClear(&v), DISP_E_BADVARTYPE);
    VARIANT dest;
    variantInit(&dest);
    EXPECT_EQ(variantCopy(&dest, &v), DISP_E_BADVARTYPE);
    EXPECT_EQ(dest.vt, VT_EMPTY);
}

TEST(ErrorInfo, IsTakenOnceByTheThread)
{
    EXPECT_EQ(reportError(E_FAIL, IGreeter::iid, QStringLiteral("test"), QStringLiteral("Ошибка")), E_FAIL);
    EXPECT_EQ(takeErrorDescription(), QStringLiteral("Ошибка"));
    EXPECT_EQ(takeErrorDescription(), QString());
    EXPECT_EQ(statusText(DISP_E_TYPEMISMATCH), QStringLiteral("Несоответствие типа (0x80020005)"));
}

// A dispatch object whose member names are Russian and English.
class Counter final : public DispatchObject<Counter> {
public:
    Counter() : DispatchObject(table()) {}

private:
    static const DispatchTable<Counter> &table()
    {
        static const DispatchTable<Counter> t{
            {u"Значение", &Counter::value, &Counter::setValue},
            {u"Увеличить", &Counter::increase},
            {u"Fail", &Counter::fail},
        };
        return t;
    }
    Variant value(DispatchArgs &) { return Variant(m_value); }
    void setValue(const Variant &v) { m_value = DispatchArgs::integerOf(v); }
    Variant increase(DispatchArgs &args)
    {
        args.expectCount(1, 2);
        m_value += args.integer(0);
        if (args.has(1))
            args.setOut(1, Variant(QStringLiteral("увеличено")));
        return Variant(m_value);
    }
    Variant fail(DispatchArgs &) { throw DispatchError{QStringLiteral("Отказ")}; }

    LONG m_value = 0;
};

DISPID idOf(IDispatch *object, const char16_t *name)
{
    DISPID id = DISPID_UNKNOWN;
    object->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id);
    return id;
}

TEST(DispatchObject, NamesMatchWithoutRegardToCaseCyrillicIncluded)
{
    ComPtr<IDispatch> counter = makeObject<Counter>().query<IDispatch>();
    const DISPID id = idOf(counter.get(), u"Увеличить");
    EXPECT_NE(id, DISPID_UNKNOWN);
    EXPECT_EQ(idOf(counter.get(), u"увеличить"), id);
    EXPECT_EQ(idOf(counter.get(), u"УВЕЛИЧИТЬ"), id);
    EXPECT_EQ(idOf(counter.get(), u"fAIL"), idOf(counter.get(), u"Fail"));

    const char16_t *unknown = u"Уменьшить";
    DISPID none = 0;
    EXPECT_EQ(counter->GetIDsOfNames(GUID_NULL, &unknown, 1, 0, &none), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(none, DISPID_UNKNOWN);
}

TEST(DispatchObject, InvokeCallsPutsAndWritesByReference)
{
    ComPtr<IDispatch> counter = makeObject<Counter>().query<IDispatch>();

    Variant newValue(LONG(40));
    DISPID putName = DISPID_PROPERTYPUT;
    DISPPARAMS put{&newValue.raw(), &putName, 1, 1};
    ASSERT_EQ(counter->Invoke(idOf(counter.get(), u"значение"), GUID_NULL, 0, DISPATCH_PROPERTYPUT,
                              &put, nullptr, nullptr, nullptr), S_OK);

    // Arguments travel in reverse order: args[0] is the last one.
    BSTR note = allocString(u"прежнее");
    VARIANT args[2];
    variantInit(&args[0]);
    args[0].vt = VT_BYREF | VT_BSTR;
    args[0].pbstrVal = &note;
    variantInit(&args[1]);
    args[1].vt = VT_I4;
    args[1].lVal = 2;
    DISPPARAMS call{args, nullptr, 2, 0};
    Variant result;
    ASSERT_EQ(counter->Invoke(idOf(counter.get(), u"Увеличить"), GUID_NULL, 0,
                              DISPATCH_METHOD | DISPATCH_PROPERTYGET, &call, result.put(), nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.type(), VT_I4);
    EXPECT_EQ(result.raw().lVal, 42);
    EXPECT_EQ(stringToQString(note), QStringLiteral("увеличено"));
    freeString(note);
}

TEST(DispatchObject, FailuresComeBackAsStatusesAndDescriptions)
{
    ComPtr<IDispatch> counter = makeObject<Counter>().query<IDispatch>();
    EXCEPINFO exception{};
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(counter->Invoke(idOf(counter.get(), u"Fail"), GUID_NULL, 0, DISPATCH_METHOD, &none, nullptr,
                              &exception, nullptr), DISP_E_EXCEPTION);
    EXPECT_EQ(stringToQString(exception.description), QStringLiteral("Отказ"));
    freeString(exception.description);
    freeString(exception.source);

    EXPECT_EQ(counter->Invoke(idOf(counter.get(), u"Увеличить"), GUID_NULL, 0, DISPATCH_METHOD, &none,
                              nullptr, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(counter->Invoke(idOf(counter.get(), u"Увеличить"), GUID_NULL, 0, DISPATCH_PROPERTYPUT, &none,
                              nullptr, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(counter->Invoke(999, GUID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

// A callee writes results into by-reference arguments of every kind; each
// takes the value converted to its own type and frees what it held before.
TEST(DispatchArgs, SetOutConvertsToTheReferencedTypeAndFreesTheOldValue)
{
    LONG number = 1;
    BSTR text = allocString(u"старое");
    SAFEARRAY *array = safeArrayCreateVector(VT_VARIANT, 0, 1);
    Variant any(QStringLiteral("старое"));
    VARIANT args[4];
    for (VARIANT &a : args)
        variantInit(&a);
    // Reverse order: args[3] is argument 0.
    args[3].vt = VT_BYREF | VT_I4;
    args[3].plVal = &number;
    args[2].vt = VT_BYREF | VT_BSTR;
    args[2].pbstrVal = &text;
    args[1].vt = VT_BYREF | VT_ARRAY | VT_VARIANT;
    args[1].pparray = &array;
    args[0].vt = VT_BYREF | VT_VARIANT;
    args[0].pvarVal = &any.raw();
    const DISPPARAMS params{args, nullptr, 4, 0};
    DispatchArgs passed(&params);

    passed.setOut(0, Variant(QStringLiteral("42")));
    passed.setOut(1, Variant(12.5));
    passed.setOut(2, Variant::fromArray(safeArrayCreateVector(VT_VARIANT, 1, 3)));
    passed.setOut(3, Variant(LONG(7)));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(stringToQString(text), QStringLiteral("12,5"));
    LONG lower = 0;
    safeArrayGetLBound(array, &lower);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(any.type(), VT_I4);
    EXPECT_THROW(passed.setOut(0, Variant(QStringLiteral("сорок"))), DispatchStatus);
    EXPECT_EQ(number, 42) << "a failed conversion leaves the target alone";

    VARIANT nowhere;
    variantInit(&nowhere);
    nowhere.vt = VT_BYREF | VT_BSTR;
    const DISPPARAMS broken{&nowhere, nullptr, 1, 0};
    EXPECT_THROW(DispatchArgs(&broken).setOut(0, Variant(QStringLiteral("x"))), DispatchStatus)
        << "a null reference is refused, not written through";

    freeString(text);
    safeArrayDestroy(array);
}

TEST(Variant, CopyingAValueOntoItselfKeepsIt)
{
    Variant text(QStringLiteral("сам"));
    ASSERT_EQ(variantCopyValue(&text.raw(), &text.raw()), S_OK);
    ASSERT_EQ(variantCopy(&text.raw(), &text.raw()), S_OK);
    EXPECT_EQ(text.toText(), QStringLiteral("сам"));
}

} // namespace
