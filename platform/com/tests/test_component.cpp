// The test component library: a real in-process server, loaded by dlopen,
// whose probe object lets tests see exactly what a late-bound call carried.
//
// Probe members (names matched without regard to case):
//   Echo(v)            returns v (a reference gives what it points at)
//   KindOf(v)          the type tag of the argument as it arrived (VT_BYREF kept)
//   ArgumentCount(...) how many arguments arrived
//   Append(s, t)       s (by reference) becomes s + t
//   Replace(r, v)      r (by reference) becomes v
//   Fail(text)         rejected with the description text
//   FailWithErrorInfo(text)  fails with E_FAIL, the text left as error information
//   Значение           a property holding any value
//   Link               a property that records how it was assigned, in LinkPutFlags
//   NewProbe()         another probe; LiveProbes counts the probes alive
//   MakeArray(lb, n)   a safe array indexed from lb holding lb, lb+1, ...
//   FillFirst(a)       element lbound of the array a (by reference) becomes "2000"
//   Sum(a)             the sum of an array's elements
// Read as a value (DISPID_VALUE) the probe is the text kProbeDefaultText.
#include "platform/com/tests/test_component.h"

#include "platform/com/dispatch_object.h"
#include "platform/com/errorinfo.h"
#include "platform/com/safearray.h"
#include "platform/com/server.h"

#include <stdexcept>

using namespace platform::com;
using namespace platform::com::test_component;

namespace {

int g_liveProbes = 0;
constexpr DISPID kLinkId = 0x10000;
constexpr DISPID kLinkPutFlagsId = 0x10001;

class Probe final : public DispatchObject<Probe, ISupportErrorInfo> {
public:
    Probe() : DispatchObject(table()) { ++g_liveProbes; }
    ~Probe() override { --g_liveProbes; }

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == IDispatch::iid ? S_OK : S_FALSE;
    }

private:
    static const DispatchTable<Probe> &table()
    {
        static const DispatchTable<Probe> t{
            {u"Echo", &Probe::echo},
            {u"KindOf", &Probe::kindOf},
            {u"ArgumentCount", &Probe::argumentCount},
            {u"Append", &Probe::append},
            {u"Replace", &Probe::replace},
            {u"Fail", &Probe::fail},
            {u"FailWithErrorInfo", &Probe::failWithErrorInfo},
            {u"Значение", &Probe::value, &Probe::setValue},
            {u"NewProbe", &Probe::newProbe},
            {u"LiveProbes", &Probe::liveProbes},
            {u"MakeArray", &Probe::makeArray},
            {u"FillFirst", &Probe::fillFirst},
            {u"Sum", &Probe::sum},
        };
        return t;
    }

    Variant echo(DispatchArgs &args)
    {
        args.expectCount(1, 1);
        return args.value(0);
    }
    Variant kindOf(DispatchArgs &args)
    {
        args.expectCount(1, 1);
        return Variant(LONG(args.kind(0)));
    }
    Variant argumentCount(DispatchArgs &args) { return Variant(LONG(args.count())); }
    Variant append(DispatchArgs &args)
    {
        args.expectCount(2, 2);
        args.setOut(0, Variant(args.text(0) + args.text(1)));
        return {};
    }
    Variant replace(DispatchArgs &args)
    {
        args.expectCount(2, 2);
        args.setOut(0, args.value(1));
        return {};
    }
    Variant fail(DispatchArgs &args) { throw DispatchError{args.text(0)}; }
    Variant failWithErrorInfo(DispatchArgs &args)
    {
        reportError(E_FAIL, IDispatch::iid, QStringLiteral("ComTest.Probe"), args.text(0));
        throw DispatchStatus{E_FAIL};
    }
    Variant value(DispatchArgs &) { return m_value; }
    void setValue(const Variant &v) { m_value = v; }
    Variant newProbe(DispatchArgs &) { return Variant::fromObject(makeObject<Probe>().query<IDispatch>()); }
    Variant liveProbes(DispatchArgs &) { return Variant(LONG(g_liveProbes)); }
    Variant makeArray(DispatchArgs &args)
    {
        args.expectCount(2, 2);
        const LONG lowerBound = args.integer(0);
        const LONG count = args.integer(1);
        SAFEARRAY *array = safeArrayCreateVector(VT_VARIANT, lowerBound, ULONG(count));
        if (!array)
            throw DispatchStatus{E_OUTOFMEMORY};
        Variant result = Variant::fromArray(array);
        for (LONG i = 0; i < count; ++i) {
            Variant element(LONG(lowerBound + i));
            safeArrayPutElement(array, lowerBound + i, &element.raw());
        }
        return result;
    }
    Variant fillFirst(DispatchArgs &args)
    {
        args.expectCount(1, 1);
        Variant copy = args.value(0); // changed, then handed back
        if (copy.type() != (VT_ARRAY | VT_VARIANT))
            throw DispatchStatus{DISP_E_TYPEMISMATCH, 0};
        LONG lowerBound = 0;
        safeArrayGetLBound(copy.raw().parray, &lowerBound);
        Variant version(QStringLiteral("2000"));
        if (failed(safeArrayPutElement(copy.raw().parray, lowerBound, &version.raw())))
            throw DispatchStatus{DISP_E_BADINDEX, 0};
        args.setOut(0, copy);
        return {};
    }
    Variant sum(DispatchArgs &args)
    {
        args.expectCount(1, 1);
        Variant array = args.value(0);
        if (array.type() != (VT_ARRAY | VT_VARIANT))
            throw DispatchStatus{DISP_E_TYPEMISMATCH, 0};
        LONG lower = 0, upper = -1;
        safeArrayGetLBound(array.raw().parray, &lower);
        safeArrayGetUBound(array.raw().parray, &upper);
        double total = 0;
        for (LONG i = lower; i <= upper; ++i) {
            Variant element;
            safeArrayGetElement(array.raw().parray, i, element.put());
            total += element.toDouble().value_or(0);
        }
        return Variant(total);
    }

    std::optional<DISPID> extraMemberId(const QString &name) override
    {
        if (name.compare(QLatin1String("Link"), Qt::CaseInsensitive) == 0)
            return kLinkId;
        if (name.compare(QLatin1String("LinkPutFlags"), Qt::CaseInsensitive) == 0)
            return kLinkPutFlagsId;
        return std::nullopt;
    }
    Variant invokeExtra(DISPID id, WORD flags, DispatchArgs &args, const Variant *putValue) override
    {
        if (id == DISPID_VALUE && !putValue)
            return Variant(QStringView(kProbeDefaultText));
        if (id == kLinkId) {
            if (putValue) {
                m_link = *putValue;
                m_linkPutFlags = flags;
                return {};
            }
            return m_link;
        }
        if (id == kLinkPutFlagsId && !putValue)
            return Variant(LONG(m_linkPutFlags));
        return DispatchObject::invokeExtra(id, flags, args, putValue);
    }

    Variant m_value;
    Variant m_link;
    WORD m_linkPutFlags = 0;
};

IUnknown *refuse()
{
    throw std::runtime_error("this class makes no objects");
}

const ServerClass kClasses[] = {
    {kProbeClass, kProbeProgId, u"Probe of late-bound calls", u"Apartment", &newObject<Probe>},
    {kRefusingClass, kRefusingProgId, u"A class whose factory fails", u"", &refuse},
};

} // namespace

OSTREL_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void **object)
{
    return serveClassObject(kClasses, clsid, iid, object);
}

OSTREL_COM_EXPORT HRESULT DllCanUnloadNow()
{
    return S_FALSE;
}

OSTREL_COM_EXPORT HRESULT DllRegisterServer()
{
    return registerServer(kClasses, reinterpret_cast<const void *>(&DllRegisterServer));
}

OSTREL_COM_EXPORT HRESULT DllUnregisterServer()
{
    return unregisterServer(kClasses);
}
