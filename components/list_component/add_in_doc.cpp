// The document control.
#include "components/list_component/add_in_doc.h"

#include "platform/com/bstring.h"
#include "platform/com/window_handles.h"

#include <QApplication>

namespace components::list_component {

namespace {

// One row serves both the lookup by name and Invoke. `type` is what a read is converted to, and
// VT_EMPTY sends the call to AddLine. `writable` is checked for puts: Active can be read as a
// VT_BOOL, but a put to it answers DISP_E_MEMBERNOTFOUND.
struct DocMember {
    const char16_t *name;
    DISPID id;
    VARTYPE type;  // VT_EMPTY: a method
    bool writable;
};

// IAddInDoc as late binding sees it.
constexpr DocMember kMembers[] = {
    {u"Visible", DispVisible, VT_BOOL, true},
    {u"AutoScroll", DispAutoScroll, VT_BOOL, true},
    {u"AutoSize", DispAutoSize, VT_BOOL, true},
    {u"AxBorderStyle", DispAxBorderStyle, VT_I4, true},
    {u"Caption", DispCaption, VT_BSTR, true},
    {u"Color", DispColor, VT_I4, true},
    {u"Font", DispFont, VT_DISPATCH, true},
    {u"KeyPreview", DispKeyPreview, VT_BOOL, true},
    {u"PixelsPerInch", DispPixelsPerInch, VT_I4, true},
    {u"PrintScale", DispPrintScale, VT_I4, true},
    {u"Scaled", DispScaled, VT_BOOL, true},
    {u"Active", DispActive, VT_BOOL, false},
    {u"DropTarget", DispDropTarget, VT_BOOL, true},
    {u"HelpFile", DispHelpFile, VT_BSTR, true},
    {u"DoubleBuffered", DispDoubleBuffered, VT_BOOL, true},
    {u"Enabled", DispEnabled, VT_BOOL, true},
    {u"BiDiMode", DispBiDiMode, VT_I4, true},
    {u"Cursor", DispCursor, VT_I2, true},
    {u"AddLine", DispAddLine, VT_EMPTY, false},
};

// Returns null for an id that is not in the table.
const DocMember *memberById(DISPID id)
{
    for (const DocMember &m : kMembers)
        if (m.id == id)
            return &m;
    return nullptr;
}

} // namespace

TAddInDoc::TAddInDoc()
{
    // The form is a widget: without a window system there is no control.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw std::runtime_error("the document control needs the application's windows");
    // The connection point is an object of its own that refers back to this control. Clients can
    // hold references to it, so it may outlive the control; the destructor therefore cuts the
    // link.
    m_events = makeObject<EventConnection>(kEventsInterfaceId, static_cast<IConnectionPointContainer *>(this));
}

// The order matters. The connection point first forgets its container, then the form stops
// reporting events, and only then is the form deleted, so that its teardown cannot call fire() on
// a control already being destroyed.
TAddInDoc::~TAddInDoc()
{
    m_events->leaveContainer();
    if (m_form)
        m_form->stopEvents();
    delete m_form.data();
}

// Without a key the event goes out with no arguments. With one, the sink gets a reference to the
// caller's own 16-bit variable, so what it writes there, such as 0, is what the caller finds in
// `key` afterwards.
void TAddInDoc::fire(DISPID event, std::int16_t *key)
{
    const ComPtr<TAddInDoc> alive = ComPtr<TAddInDoc>::retain(this); // a sink may release the control
    if (!key) {
        m_events->fire(event);
        return;
    }
    Variant reference;
    reference.raw().vt = VT_BYREF | VT_I2;
    reference.raw().piVal = key;
    m_events->fire(event, {reference});
    reference.raw().vt = VT_EMPTY; // it pointed at the caller's key, which it does not own
}

// ---- IWindowControl -----------------------------------------------------

HRESULT TAddInDoc::CreateInWindow(WindowHandle parent, const RECT *rect)
{
    // Fails if the handle belongs to no widget, if there is no rectangle, or if a form already
    // exists: a control has one form at a time.
    auto *window = qobject_cast<QWidget *>(windowOfHandle(parent));
    if (!window || !rect || m_form)
        return E_FAIL;
    try {
        m_form = new AddInDocForm([this](DISPID event, std::int16_t *key) { fire(event, key); });
        m_form->setParent(window);
        // RECT holds edges while setGeometry takes a size: left 10, top 20, right 210, bottom 120
        // make a form of 200 by 100 at (10, 20).
        m_form->setGeometry(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        m_form->show();
        // Fired last, so that the sink meets a form that already has its parent, its place and its
        // properties.
        fire(OnCreate, nullptr);
        return S_OK;
    } catch (...) {
        // Also reached when the form was never made; deleting null does nothing.
        delete m_form.data();
        return E_FAIL;
    }
}

HRESULT TAddInDoc::SetBounds(const RECT *rect)
{
    if (!rect || !m_form)
        return E_FAIL;
    m_form->setGeometry(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    return S_OK;
}

HRESULT TAddInDoc::Close()
{
    // A control without a form has nothing to close, so a repeated Close answers S_FALSE and fires
    // no second OnDestroy.
    if (!m_form)
        return S_FALSE;
    // Fired while the form still exists, so the sink can still read its properties. The form is
    // tested again afterwards because the sink's code may have removed it.
    fire(OnDestroy, nullptr);
    if (m_form)
        m_form->stopEvents();
    delete m_form.data();
    return S_OK;
}

HRESULT TAddInDoc::FindConnectionPoint(REFIID iid, IConnectionPoint **point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    // The events interface is the only one offered. The caller receives a reference of its own and
    // has to release it.
    if (!(iid == kEventsInterfaceId))
        return CONNECT_E_NOCONNECTION;
    *point = m_events.newReference();
    return S_OK;
}

// ---- Properties -----------------------------------------------------------

// Every read slot comes here: nothing it meets leaves the slot as an
// exception.
Variant TAddInDoc::read(DISPID id, VARTYPE type) const noexcept
{
    // Failure is reported through the value: a missing form, a failed conversion or an exception
    // gives a VT_ERROR variant. Callers must check the type before they use the contents.
    try {
        if (!m_form)
            return Variant::fromError(E_FAIL);
        Variant converted;
        if (failed(m_form->property(id).convertTo(type, &converted)))
            return Variant::fromError(E_FAIL);
        return converted;
    } catch (...) {
        return Variant::fromError(E_FAIL);
    }
}

// Does not look at the table's `writable` flag; Invoke has to do that before it calls. A value the
// form turns down becomes DISP_E_TYPEMISMATCH, an exception E_FAIL.
HRESULT TAddInDoc::write(DISPID id, const Variant &value)
{
    if (!m_form)
        return E_FAIL;
    try {
        return m_form->setProperty(id, value) ? S_OK : DISP_E_TYPEMISMATCH;
    } catch (...) {
        return E_FAIL;
    }
}

// On failure the caller's variable is left as it was, unlike readText and get_Font, which set it
// to null first.
HRESULT TAddInDoc::readFlag(DISPID id, VARIANT_BOOL *value)
{
    if (!value)
        return E_POINTER;
    const Variant v = read(id, VT_BOOL);
    if (v.type() != VT_BOOL)
        return E_FAIL;
    *value = v.raw().boolVal;
    return S_OK;
}

HRESULT TAddInDoc::readInteger(DISPID id, LONG *value)
{
    if (!value)
        return E_POINTER;
    const Variant v = read(id, VT_I4);
    if (v.type() != VT_I4)
        return E_FAIL;
    *value = v.raw().lVal;
    return S_OK;
}

HRESULT TAddInDoc::readText(DISPID id, BSTR *value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    // Not const, because detach() takes the string out of the variant. The caller then owns the
    // BSTR and frees it.
    Variant v = read(id, VT_BSTR);
    if (v.type() != VT_BSTR)
        return E_FAIL;
    *value = v.detach().bstrVal;
    return S_OK;
}

HRESULT TAddInDoc::get_Color(OLE_COLOR *value)
{
    // Read as a signed LONG and cast back with the same bits, so -1 comes out as 0xFFFFFFFF.
    LONG color = 0;
    const HRESULT status = readInteger(DispColor, &color);
    if (value && succeeded(status))
        *value = OLE_COLOR(color);
    return status;
}

HRESULT TAddInDoc::get_Font(IDispatch **value)
{
    if (!value)
        return E_POINTER;
    *value = nullptr;
    // The reference taken out of the variant passes to the caller, who must release it.
    const Variant v = read(DispFont, VT_DISPATCH);
    if (v.type() != VT_DISPATCH)
        return E_FAIL;
    *value = v.object().detach();
    return S_OK;
}

HRESULT TAddInDoc::get_Cursor(std::int16_t *value)
{
    if (!value)
        return E_POINTER;
    const Variant v = read(DispCursor, VT_I2);
    if (v.type() != VT_I2)
        return E_FAIL;
    *value = v.raw().iVal;
    return S_OK;
}

HRESULT TAddInDoc::AddLine(BSTR line)
{
    if (!m_form)
        return E_FAIL;
    try {
        m_form->addLine(stringToQString(line));
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

// ---- IDispatch --------------------------------------------------------------

HRESULT TAddInDoc::GetIDsOfNames(REFIID, const OLECHAR *const *names, UINT count, LCID, DISPID *ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    // Only names[0] is looked up, without regard to case; further names would be argument names,
    // and none are known. For "addline" and "line", ids[0] is DispAddLine, ids[1] stays
    // DISPID_UNKNOWN and the result is DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    const QString name = QString::fromUtf16(names[0]);
    for (const DocMember &m : kMembers)
        if (name.compare(QString::fromUtf16(m.name), Qt::CaseInsensitive) == 0)
            ids[0] = m.id;
    return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT TAddInDoc::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS *params, VARIANT *result, EXCEPINFO *,
                          UINT *)
{
    const DocMember *member = memberById(id);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    const UINT given = params ? params->argCount : 0;
    if (given && !params->args)
        return E_INVALIDARG;
    // Both kinds of put are treated alike. For a property, any call without a put flag counts as a
    // read.
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    try {
        if (member->type == VT_EMPTY) {
            if (isPut)
                return DISP_E_MEMBERNOTFOUND;
            if (given != 1)
                return DISP_E_BADPARAMCOUNT;
            // Converting to VT_BSTR lets a script pass a number as well as a string. `text` owns
            // the converted copy and frees it after AddLine returns.
            Variant text;
            if (failed(variantChangeType(text.put(), &params->args[0], VT_BSTR)))
                return DISP_E_TYPEMISMATCH;
            return AddLine(text.raw().bstrVal);
        }
        if (isPut) {
            if (!member->writable)
                return DISP_E_MEMBERNOTFOUND;
            if (given != 1)
                return DISP_E_BADPARAMCOUNT;
            return write(id, Variant::valueOf(params->args[0]));
        }
        if (given != 0)
            return DISP_E_BADPARAMCOUNT;
        Variant value = read(id, member->type);
        if (value.type() == VT_ERROR)
            return E_FAIL;
        // A caller that wants no value passes null, and the read is still made. Otherwise `result`
        // must be an initialized VARIANT: it is cleared first, so that what it held is released
        // and not leaked.
        if (result) {
            variantClear(result);
            *result = value.detach();
        }
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace components::list_component
