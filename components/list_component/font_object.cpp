// The form's font as an automation object.
#include "components/list_component/font_object.h"

#include "common/host/host_call.h"

namespace components::list_component {

using namespace platform::com;

namespace {

// Serves six font properties by name from a static dispatch table: a getter reads font(), a setter
// copies it, changes one attribute and hands the copy to apply(). While the form exists its own
// font is the source; once the QPointer has cleared, m_font answers and takes the changes. applyTo
// works in the other direction, reading the same six members from a font object into a form.
bool flagOf(const Variant &value)
{
    return DispatchArgs::integerOf(value) != 0;
}

} // namespace

FontObject::FontObject(QWidget *form) : DispatchObject(table()), m_form(form), m_font(form ? form->font() : QFont()) {}

const DispatchTable<FontObject> &FontObject::table()
{
    static const DispatchTable<FontObject> t{
        {u"Name", &FontObject::name, &FontObject::setName},
        {u"Size", &FontObject::size, &FontObject::setSize},
        {u"Bold", &FontObject::bold, &FontObject::setBold},
        {u"Italic", &FontObject::italic, &FontObject::setItalic},
        {u"Underline", &FontObject::underline, &FontObject::setUnderline},
        {u"Strikethrough", &FontObject::strikethrough, &FontObject::setStrikethrough},
    };
    return t;
}

// The members are collected in a copy of the form's font and set in one step at the end, so a
// member that throws, or a size that is no number or not above zero, leaves the form as it was.
bool FontObject::applyTo(QWidget *form, IDispatch *font)
{
    if (!form || !font)
        return false;
    try {
        const Variant f = Variant::fromObject(font);
        const auto member = [&](const char *name) { return common::CallMember(f, QString::fromLatin1(name)); };
        QFont result = form->font();
        result.setFamily(DispatchArgs::textOf(member("Name")));
        const std::optional<double> points = member("Size").toDouble();
        if (!points || *points <= 0)
            return false;
        result.setPointSizeF(*points);
        result.setBold(flagOf(member("Bold")));
        result.setItalic(flagOf(member("Italic")));
        result.setUnderline(flagOf(member("Underline")));
        result.setStrikeOut(flagOf(member("Strikethrough")));
        form->setFont(result);
        return true;
    } catch (...) {
        return false;
    }
}

// Refreshes m_font from the living form first, so a font set on the form by other means is seen.
// The result refers to m_font itself, which is why the setters work on a copy.
QFont &FontObject::font()
{
    if (m_form)
        m_font = m_form->font();
    return m_font;
}

void FontObject::apply(const QFont &font)
{
    m_font = font;
    if (m_form)
        m_form->setFont(font);
}

Variant FontObject::name(Args &) { return Variant(font().family()); }
// Qt gives -1 here for a font whose size was set in pixels.
Variant FontObject::size(Args &) { return Variant(font().pointSizeF()); }
Variant FontObject::bold(Args &) { return Variant::fromBool(font().bold()); }
Variant FontObject::italic(Args &) { return Variant::fromBool(font().italic()); }
Variant FontObject::underline(Args &) { return Variant::fromBool(font().underline()); }
Variant FontObject::strikethrough(Args &) { return Variant::fromBool(font().strikeOut()); }

void FontObject::setName(const Variant &value)
{
    QFont f = font();
    f.setFamily(DispatchArgs::textOf(value));
    apply(f);
}

void FontObject::setSize(const Variant &value)
{
    const std::optional<double> points = value.toDouble();
    // Qt accepts only point sizes above zero, so 0, a negative number or a value that is no number
    // is refused before the font is touched.
    if (!points || *points <= 0)
        throw DispatchStatus{DISP_E_TYPEMISMATCH};
    QFont f = font();
    f.setPointSizeF(*points);
    apply(f);
}

void FontObject::setBold(const Variant &value)
{
    QFont f = font();
    f.setBold(flagOf(value));
    apply(f);
}

void FontObject::setItalic(const Variant &value)
{
    QFont f = font();
    f.setItalic(flagOf(value));
    apply(f);
}

void FontObject::setUnderline(const Variant &value)
{
    QFont f = font();
    f.setUnderline(flagOf(value));
    apply(f);
}

void FontObject::setStrikethrough(const Variant &value)
{
    QFont f = font();
    f.setStrikeOut(flagOf(value));
    apply(f);
}

} // namespace components::list_component
