// TAddInDoc, the document control "AddIn.AddInDoc": the dual interface
// IAddInDoc over the form AddInDoc, the control's place in a container's
// window, and the connection point of IAddInDocEvents. The form lives from
// CreateInWindow until Close; a member that needs it fails without it.
#pragma once

#include "components/list_component/add_in_doc_form.h"
#include "components/list_component/add_in_doc_types.h"
#include "components/list_component/event_connection.h"
#include "platform/com/control_interfaces.h"
#include "platform/com/object.h"

#include <QPointer>

namespace components::list_component {

// Gives a container both early-bound and late-bound access to one AddInDocForm. The property slots
// hold no state: a setter packs its argument into a Variant and passes it to write with a dispatch
// identifier, and most getters go through a reader chosen by result type. The same identifiers key
// the form's property and setProperty, so a slot and its DispXxx constant must stay paired. Events
// run the other way, from the form's callback to a sink. The form pointer and the event connection
// are the only data kept here.
class TAddInDoc : public ComObject<IAddInDoc, IWindowControl, IConnectionPointContainer, ISupportErrorInfo> {
public:
    TAddInDoc();
    ~TAddInDoc() override;

    // IDispatch, by the dispatch identifiers of the type library.
    HRESULT GetTypeInfoCount(UINT *count) override { return noTypeInfoCount(count); }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo **info) override { return noTypeInfo(info); }
    // Late-bound callers come through this pair: a name becomes a DispXxx number here, and Invoke
    // takes that number. TAddInObj::fill reaches AddLine by name in this manner.
    HRESULT GetIDsOfNames(REFIID, const OLECHAR *const *names, UINT count, LCID, DISPID *ids) override;
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS *params, VARIANT *result, EXCEPINFO *exception,
                   UINT *argError) override;

    // IAddInDoc
    HRESULT get_Visible(VARIANT_BOOL *value) override { return readFlag(DispVisible, value); }
    HRESULT put_Visible(VARIANT_BOOL value) override { return writeFlag(DispVisible, value); }
    HRESULT get_AutoScroll(VARIANT_BOOL *value) override { return readFlag(DispAutoScroll, value); }
    HRESULT put_AutoScroll(VARIANT_BOOL value) override { return writeFlag(DispAutoScroll, value); }
    HRESULT get_AutoSize(VARIANT_BOOL *value) override { return readFlag(DispAutoSize, value); }
    HRESULT put_AutoSize(VARIANT_BOOL value) override { return writeFlag(DispAutoSize, value); }
    HRESULT get_AxBorderStyle(LONG *value) override { return readInteger(DispAxBorderStyle, value); }
    HRESULT put_AxBorderStyle(LONG value) override { return write(DispAxBorderStyle, Variant(value)); }
    HRESULT get_Caption(BSTR *value) override { return readText(DispCaption, value); }
    HRESULT put_Caption(BSTR value) override { return write(DispCaption, Variant(stringToQString(value))); }
    HRESULT get_Color(OLE_COLOR *value) override;
    // The form converts colours to VT_I4, so the unsigned value travels as a signed LONG with its
    // bits unchanged: 0x8000000F goes out as -2147483633, and the form's cast back to OLE_COLOR
    // restores it.
    HRESULT put_Color(OLE_COLOR value) override { return write(DispColor, Variant(LONG(value))); }
    HRESULT get_Font(IDispatch **value) override;
    HRESULT put_Font(IDispatch *value) override { return write(DispFont, Variant::fromObject(value)); }
    // Assigning the font by value and by reference have separate slots in the interface but mean
    // the same here.
    HRESULT putref_Font(IDispatch *value) override { return write(DispFont, Variant::fromObject(value)); }
    HRESULT get_KeyPreview(VARIANT_BOOL *value) override { return readFlag(DispKeyPreview, value); }
    HRESULT put_KeyPreview(VARIANT_BOOL value) override { return writeFlag(DispKeyPreview, value); }
    HRESULT get_PixelsPerInch(LONG *value) override { return readInteger(DispPixelsPerInch, value); }
    HRESULT put_PixelsPerInch(LONG value) override { return write(DispPixelsPerInch, Variant(value)); }
    HRESULT get_PrintScale(LONG *value) override { return readInteger(DispPrintScale, value); }
    HRESULT put_PrintScale(LONG value) override { return write(DispPrintScale, Variant(value)); }
    HRESULT get_Scaled(VARIANT_BOOL *value) override { return readFlag(DispScaled, value); }
    HRESULT put_Scaled(VARIANT_BOOL value) override { return writeFlag(DispScaled, value); }
    // Has no setter, in line with the form, whose setProperty refuses DispActive.
    HRESULT get_Active(VARIANT_BOOL *value) override { return readFlag(DispActive, value); }
    HRESULT get_DropTarget(VARIANT_BOOL *value) override { return readFlag(DispDropTarget, value); }
    HRESULT put_DropTarget(VARIANT_BOOL value) override { return writeFlag(DispDropTarget, value); }
    HRESULT get_HelpFile(BSTR *value) override { return readText(DispHelpFile, value); }
    HRESULT put_HelpFile(BSTR value) override { return write(DispHelpFile, Variant(stringToQString(value))); }
    HRESULT get_DoubleBuffered(VARIANT_BOOL *value) override { return readFlag(DispDoubleBuffered, value); }
    HRESULT put_DoubleBuffered(VARIANT_BOOL value) override { return writeFlag(DispDoubleBuffered, value); }
    HRESULT get_Enabled(VARIANT_BOOL *value) override { return readFlag(DispEnabled, value); }
    HRESULT put_Enabled(VARIANT_BOOL value) override { return writeFlag(DispEnabled, value); }
    HRESULT get_BiDiMode(LONG *value) override { return readInteger(DispBiDiMode, value); }
    HRESULT put_BiDiMode(LONG value) override { return write(DispBiDiMode, Variant(value)); }
    HRESULT get_Cursor(std::int16_t *value) override;
    // Packed as a 16-bit value because that is how the form seeds DispCursor; the LONG helpers
    // would not match it.
    HRESULT put_Cursor(std::int16_t value) override { return write(DispCursor, Variant::fromInt16(value)); }
    HRESULT AddLine(BSTR line) override;

    // IWindowControl
    HRESULT CreateInWindow(WindowHandle parent, const RECT *rect) override;
    HRESULT SetBounds(const RECT *rect) override;
    HRESULT Close() override;

    // IConnectionPointContainer
    HRESULT EnumConnectionPoints(IUnknown **) override { return E_NOTIMPL; }
    // Since enumeration is refused above, a client cannot discover the events interface; it has to
    // ask here with that interface's identifier.
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint **point) override;

    // ISupportErrorInfo: failures leave no error information.
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

private:
    // Returns no HRESULT, so a failure can show only in the variant handed back. Because it is
    // noexcept, an exception escaping from it would end the process.
    Variant read(DISPID id, VARTYPE type) const noexcept;
    HRESULT write(DISPID id, const Variant &value);
    HRESULT readFlag(DISPID id, VARIANT_BOOL *value);
    // Any value but VARIANT_FALSE counts as true, so a caller passing 1 gets the same result as
    // one passing VARIANT_TRUE (-1).
    HRESULT writeFlag(DISPID id, VARIANT_BOOL value) { return write(id, Variant::fromBool(value != VARIANT_FALSE)); }
    HRESULT readInteger(DISPID id, LONG *value);
    HRESULT readText(DISPID id, BSTR *value);
    // `key` is in and out: for OnKeyPress it points at a local variable of the form's keyPress,
    // which reads it again after the call. It is therefore valid only during the call, and it is
    // null for the form's other events.
    void fire(DISPID event, std::int16_t *key);

    // Turns null by itself when the form is destroyed, for instance along with its parent widget,
    // so it has to be tested before each use.
    QPointer<AddInDocForm> m_form;
    ComPtr<EventConnection> m_events;
};

} // namespace components::list_component
