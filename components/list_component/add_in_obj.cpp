// The list component's extension object.
#include "components/list_component/add_in_obj.h"

#include "common/host/host_call.h"
#include "common/text/text.h"
#include "components/list_component/member_names.h"
#include "components/list_component/owner_window.h"
#include "components/protocol/name_pair.h"
#include "components/protocol/registration.h"
#include "components/protocol/slots.h"
#include "platform/com/bstring.h"
#include "platform/com/window_handles.h"

#include <QWidget>

namespace components::list_component {

using protocol::guardedSlot;

namespace {

// Lets a host's script open document windows and fill them with identifiers from the host's
// configuration. Attach has to come first: it collects the host links in m_host, on which the
// later calls depend. The script then turns a method name into an index, and InvokeProcedure uses
// that index to pick an entry of kMethods, opens a window with its caption and, where the entry
// has a count expression, adds one line per item through late-bound calls. The object has no
// properties, so those slots give empty answers.
const char16_t *const kMethodNames[] = {kMethods[0].names, kMethods[1].names, kMethods[2].names, kMethods[3].names};
// LookupMethod finds an index in this array and InvokeProcedure applies it to kMethods, so both
// need the same length and order. The check catches a method added to only one of them, but not a
// different order.
static_assert(std::size(kMethodNames) == std::size(kMethods));

bool isMethod(LONG index)
{
    // Guards the subscript into kMethods. The index comes from the host as a signed number, so
    // negative values have to be refused too.
    return index >= 0 && index < kMethodCount;
}

// The document form's designed size, and where the window opens.
constexpr LONG kFormWidth = 247;
// Width and height repeat the resize in AddInDocForm's constructor; change them together.
constexpr LONG kFormHeight = 243;
constexpr LONG kWindowLeft = 10;
constexpr LONG kWindowTop = 10;

} // namespace

// ---- IExtensionLifecycle ----------------------------------------------

HRESULT TAddInObj::Attach(IDispatch *host)
{
    return guardedSlot([&] {
        if (!host)
            return E_FAIL;
        // Has to come before the lines below, which use the links it sets up.
        m_host.attach(host);
        // The component stores no settings: the area is only named.
        if (m_host.profile)
            m_host.profile->SetProfileName(BString(QStringView(kProfileArea)).get());
        m_host.acquireStatusLine();
        m_host.acquireWindows();
        // Window support is optional: without it Attach still succeeds, and openDocumentWindow
        // later returns empty. The main window becomes the owner of the form's save dialog.
        if (m_host.windows) {
            WindowHandle main = 0;
            if (m_host.windows->GetMainWindow(&main) == S_OK)
                setOwnerWindow(qobject_cast<QWidget *>(windowOfHandle(main)));
        }
        return S_OK;
    });
}

HRESULT TAddInObj::Detach()
{
    m_host.release();
    return S_OK;
}

HRESULT TAddInObj::Describe(SAFEARRAY **info)
{
    return protocol::describeProtocol(info);
}

// ---- IScriptMembers ---------------------------------------------------

HRESULT TAddInObj::ExtensionName(BSTR *name)
{
    // The caller frees the returned string, so detach gives it up before the temporary BString
    // would free it.
    return guardedSlot([&] {
        protocol::clearOut(name);
        *name = BString(QStringView(kExtensionName)).detach();
        return S_OK;
    });
}

HRESULT TAddInObj::PropertyCount(LONG *count)
{
    if (!count)
        return E_FAIL;
    *count = 0;
    return S_OK;
}

HRESULT TAddInObj::LookupProperty(BSTR, LONG *index)
{
    // Index -1 together with S_FALSE tells the host that no such property exists, which holds for
    // every name.
    if (!index)
        return E_FAIL;
    *index = -1;
    return S_FALSE;
}

HRESULT TAddInObj::PropertyNameAt(LONG, LONG, BSTR *name)
{
    return guardedSlot([&] {
        protocol::clearOut(name);
        return S_OK;
    });
}

HRESULT TAddInObj::ReadProperty(LONG, VARIANT *value)
{
    return guardedSlot([&] {
        protocol::clearOut(value);
        return S_OK;
    });
}

HRESULT TAddInObj::WriteProperty(LONG, VARIANT *)
{
    return S_OK;
}

HRESULT TAddInObj::CanReadProperty(LONG, BOOL *)
{
    return S_OK;
}

HRESULT TAddInObj::CanWriteProperty(LONG, BOOL *)
{
    return S_OK;
}

HRESULT TAddInObj::MethodCount(LONG *count)
{
    if (!count)
        return E_FAIL;
    *count = kMethodCount;
    return S_OK;
}

HRESULT TAddInObj::LookupMethod(BSTR name, LONG *index)
{
    return protocol::lookupMember(kMethodNames, name, index);
}

HRESULT TAddInObj::MethodNameAt(LONG index, LONG alias, BSTR *name)
{
    return protocol::memberNameAt(kMethodNames, index, alias, name);
}

HRESULT TAddInObj::ParameterCount(LONG method, LONG *count)
{
    // The count is set before the index is judged, so an unknown method also reads as 0 and
    // differs only in S_FALSE.
    if (!count)
        return E_FAIL;
    *count = 0;
    return isMethod(method) ? S_OK : S_FALSE;
}

HRESULT TAddInObj::ParameterDefault(LONG, LONG, VARIANT *value)
{
    return guardedSlot([&] {
        protocol::clearOut(value);
        return S_OK;
    });
}

HRESULT TAddInObj::ReturnsValue(LONG, BOOL *flag)
{
    // All methods are procedures, so the flag is 0 whatever the index; InvokeFunction accordingly
    // answers S_FALSE.
    if (!flag)
        return E_FAIL;
    *flag = 0;
    return S_OK;
}

HRESULT TAddInObj::InvokeProcedure(LONG method, SAFEARRAY **)
{
    return guardedSlot([&] {
        if (!isMethod(method))
            return S_FALSE;
        const ListMethod &m = kMethods[method];
        const ComPtr<IDispatch> control = openDocumentWindow(QString::fromUtf16(m.caption));
        // An entry without a count expression just opens its window and leaves it empty.
        if (control && m.countExpression)
            fill(control, QString::fromUtf16(m.countExpression), QString::fromUtf16(m.itemPrefix));
        return S_OK;
    });
}

HRESULT TAddInObj::InvokeFunction(LONG, VARIANT *, SAFEARRAY **)
{
    return S_FALSE;
}

// ---- The methods --------------------------------------------------------

// A new window of the host with the document control; empty when the host
// gives no window support or the window cannot be made.
ComPtr<IDispatch> TAddInObj::openDocumentWindow(const QString &caption)
{
    if (!m_host.windows)
        return {};
    // The last two entries are a size, 247 by 243, not the right and bottom edges that a RECT
    // would hold.
    const LONG rect[4] = {kWindowLeft, kWindowTop, kFormWidth, kFormHeight};
    WindowHandle window = 0;
    IDispatch *control = nullptr;
    const HRESULT status = m_host.windows->CreateControlWindow(BString(QStringLiteral("AddIn.AddInDoc")).get(),
                                                               BString(caption).get(), 0, 0, rect, 0, &window, &control);
    // Takes over the reference from the out parameter before the status is looked at, so a control
    // handed back along with a failure is still released.
    ComPtr<IDispatch> owned = ComPtr<IDispatch>::adopt(control);
    return failed(status) ? ComPtr<IDispatch>() : owned;
}

// A failed late-bound call throws common::Error, which ends the slot with
// E_FAIL; the lines added before it stay in the window.
void TAddInObj::fill(const ComPtr<IDispatch> &control, const QString &countExpression, const QString &itemPrefix)
{
    const Variant application = common::CallMember(Variant::fromObject(m_host.context), QStringLiteral("AppDispatch"));
    const Variant count = common::CallMember(application, QStringLiteral("EvalExpr"), countExpression);
    const Variant number(protocol::numberOf(count));
    const LONG n = protocol::integerOf(number);
    const Variant target = Variant::fromObject(control);
    // The count is evaluated once, before the loop, and items are numbered from 1; zero or a
    // negative count adds nothing.
    for (LONG i = 1; i <= n; ++i) {
        // The prefix has to end inside an open call, which the number and the bracket complete: a
        // prefix "X(" with i = 3 evaluates "X(3)".
        const Variant item = common::CallMember(application, QStringLiteral("EvalExpr"),
                                                itemPrefix + QString::number(i) + u')');
        const Variant identifier = common::CallMember(item, QStringLiteral("Идентификатор"));
        // Goes by name through the control's IDispatch, so this file needs no knowledge of
        // IAddInDoc's layout.
        common::CallMember(target, QStringLiteral("AddLine"), common::Trim(protocol::textOf(identifier)));
    }
}

} // namespace components::list_component
