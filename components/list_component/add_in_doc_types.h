// The type library "AddIn" of the document control: its identifiers, the
// dual interface IAddInDoc, the events of IAddInDocEvents and the
// enumerations. IAddInDoc's own slots follow IDispatch's, from slot 7; each
// property has its read slot and then its write slot (Font a third, write by
// reference; Active only a read slot).
#pragma once

#include "platform/com/abi.h"

namespace components::list_component {

using namespace platform::com;

// Fixes the numbers and the layout by which clients bind to the document control. An early-bound
// client calls by slot position and a late-bound one by dispatch identifier, so changing a value
// or the order of the methods breaks clients already built. Inside the component the same
// identifiers serve as keys: TAddInDoc passes them to the form, which looks its properties up by
// them, and the form reports its events by the numbers of the second list.
inline constexpr GUID kTypeLibraryId = guid("54E4E418-EC39-11D2-8BF3-008048DA120F");
// The events interface has an identifier but no struct in this header, because the form and the
// control name its events by number alone.
inline constexpr GUID kEventsInterfaceId = guid("54E4E41B-EC39-11D2-8BF3-008048DA120F");
inline constexpr CLSID kAddInDocClass = guid("54E4E41D-EC39-11D2-8BF3-008048DA120F");
inline constexpr GUID kBorderStyleId = guid("54E4E41F-EC39-11D2-8BF3-008048DA120F");
inline constexpr GUID kPrintScaleId = guid("54E4E420-EC39-11D2-8BF3-008048DA120F");
inline constexpr GUID kMouseButtonId = guid("54E4E421-EC39-11D2-8BF3-008048DA120F");
inline constexpr GUID kBiDiModeId = guid("54E4E422-EC39-11D2-8BF3-008048DA120F");

// TxActiveFormBorderStyle, TxPrintScale, TxBiDiMode
enum : LONG { afbNone = 0, afbSingle = 1, afbSunken = 2, afbRaised = 3 };
// The form starts with poProportional, and with afbNone and bdLeftToRight from the neighbouring
// enumerations.
enum : LONG { poNone = 0, poProportional = 1, poPrintToFit = 2 };
enum : LONG { bdLeftToRight = 0, bdRightToLeft = 1, bdRightToLeftNoAlign = 2, bdRightToLeftReadingOnly = 3 };

// Dispatch identifiers of IAddInDoc.
enum : DISPID {
    // The negative numbers are OLE's stock identifiers for common control properties, which
    // containers know without a type library; the positive ones are the control's own.
    DispVisible = 1, DispAutoScroll = 2, DispAutoSize = 3, DispAxBorderStyle = 4, DispCaption = -518,
    DispColor = -501, DispFont = -512, DispKeyPreview = 5, DispPixelsPerInch = 6, DispPrintScale = 7,
    DispScaled = 8, DispActive = 9, DispDropTarget = 10, DispHelpFile = 11, DispDoubleBuffered = 12,
    DispEnabled = -514, DispBiDiMode = 13, DispCursor = 14, DispAddLine = 17,
};

// Dispatch identifiers of IAddInDocEvents.
enum : DISPID {
    // Numbered independently of the properties: 1 is OnActivate here and DispVisible above. Both
    // lists are plain DISPID values, so the compiler does not notice when one is used for the
    // other.
    OnActivate = 1, OnClick = 2, OnCreate = 3, OnDblClick = 4, OnDestroy = 5, OnDeactivate = 6,
    OnKeyPress = 10, OnPaint = 15, OnResize = 7,
};

using OLE_COLOR = std::uint32_t;

// The declaration order is the binary layout. IUnknown takes slots 0 to 2 and IDispatch 3 to 6, so
// get_Visible is 7 and put_Visible 8; inserting, removing or swapping a method shifts those after
// it.
struct IAddInDoc : IDispatch {
    static constexpr IID iid = guid("54E4E419-EC39-11D2-8BF3-008048DA120F");
    using Base = IDispatch;

    virtual HRESULT get_Visible(VARIANT_BOOL *value) = 0;
    virtual HRESULT put_Visible(VARIANT_BOOL value) = 0;
    virtual HRESULT get_AutoScroll(VARIANT_BOOL *value) = 0;
    virtual HRESULT put_AutoScroll(VARIANT_BOOL value) = 0;
    virtual HRESULT get_AutoSize(VARIANT_BOOL *value) = 0;
    virtual HRESULT put_AutoSize(VARIANT_BOOL value) = 0;
    virtual HRESULT get_AxBorderStyle(LONG *value) = 0;
    virtual HRESULT put_AxBorderStyle(LONG value) = 0;
    virtual HRESULT get_Caption(BSTR *value) = 0;
    virtual HRESULT put_Caption(BSTR value) = 0;
    virtual HRESULT get_Color(OLE_COLOR *value) = 0;
    virtual HRESULT put_Color(OLE_COLOR value) = 0;
    virtual HRESULT get_Font(IDispatch **value) = 0;
    virtual HRESULT put_Font(IDispatch *value) = 0;
    // Font takes slots 19, 20 and 21, so from here on the read slots are even: get_KeyPreview is
    // 22.
    virtual HRESULT putref_Font(IDispatch *value) = 0;
    virtual HRESULT get_KeyPreview(VARIANT_BOOL *value) = 0;
    virtual HRESULT put_KeyPreview(VARIANT_BOOL value) = 0;
    virtual HRESULT get_PixelsPerInch(LONG *value) = 0;
    virtual HRESULT put_PixelsPerInch(LONG value) = 0;
    virtual HRESULT get_PrintScale(LONG *value) = 0;
    virtual HRESULT put_PrintScale(LONG value) = 0;
    virtual HRESULT get_Scaled(VARIANT_BOOL *value) = 0;
    virtual HRESULT put_Scaled(VARIANT_BOOL value) = 0;
    // Slot 30. With no write slot after it, the read slots turn odd again: get_DropTarget is 31.
    virtual HRESULT get_Active(VARIANT_BOOL *value) = 0;
    virtual HRESULT get_DropTarget(VARIANT_BOOL *value) = 0;
    virtual HRESULT put_DropTarget(VARIANT_BOOL value) = 0;
    virtual HRESULT get_HelpFile(BSTR *value) = 0;
    virtual HRESULT put_HelpFile(BSTR value) = 0;
    virtual HRESULT get_DoubleBuffered(VARIANT_BOOL *value) = 0;
    virtual HRESULT put_DoubleBuffered(VARIANT_BOOL value) = 0;
    virtual HRESULT get_Enabled(VARIANT_BOOL *value) = 0;
    virtual HRESULT put_Enabled(VARIANT_BOOL value) = 0;
    virtual HRESULT get_BiDiMode(LONG *value) = 0;
    virtual HRESULT put_BiDiMode(LONG value) = 0;
    virtual HRESULT get_Cursor(std::int16_t *value) = 0;
    virtual HRESULT put_Cursor(std::int16_t value) = 0;
    // Slot 43, the last one, and the interface's only member that is not a property accessor.
    virtual HRESULT AddLine(BSTR line) = 0;

protected:
    // Protected, so nobody can delete an object through the interface pointer instead of calling
    // Release; not virtual, because a virtual destructor would add entries to the slot table.
    ~IAddInDoc() = default;
};

} // namespace components::list_component
