// The font object of the document form's `Font` property: `Name`, `Size`,
// `Bold`, `Italic`, `Underline` and `Strikethrough` of the form's font, read
// and set on the form itself while it exists.
#pragma once

#include "platform/com/dispatch_object.h"

#include <QPointer>
#include <QWidget>

namespace components::list_component {

class FontObject : public platform::com::DispatchObject<FontObject> {
public:
    explicit FontObject(QWidget *form);

    // Gives `form` the font that `font` (any object with those members)
    // describes; false when a member cannot be read.
    static bool applyTo(QWidget *form, platform::com::IDispatch *font);

private:
    using Args = platform::com::DispatchArgs;
    using Variant = platform::com::Variant;
    static const platform::com::DispatchTable<FontObject> &table();
    QFont &font();
    void apply(const QFont &font);

    Variant name(Args &);
    void setName(const Variant &value);
    Variant size(Args &);
    void setSize(const Variant &value);
    Variant bold(Args &);
    void setBold(const Variant &value);
    Variant italic(Args &);
    void setItalic(const Variant &value);
    Variant underline(Args &);
    void setUnderline(const Variant &value);
    Variant strikethrough(Args &);
    void setStrikethrough(const Variant &value);

    QPointer<QWidget> m_form;
    QFont m_font;
};

} // namespace components::list_component
