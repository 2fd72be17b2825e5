// The document form.
#include "components/list_component/add_in_doc_form.h"

#include "common/text/text.h"
#include "common/ui/file_dialog.h"
#include "common/ui/handler.h"
#include "components/list_component/font_object.h"
#include "components/list_component/list_file.h"
#include "components/list_component/owner_window.h"
#include "platform/codepage/codepage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace components::list_component {

using namespace platform::com;

namespace {

// The system colour "button face", the form's designed colour.
constexpr OLE_COLOR kButtonFace = 0x8000000F;
// The top bit separates the two kinds of colour: 0x8000000F has it and names a system colour,
// 0x000000FF lacks it and is plain red.
constexpr OLE_COLOR kSystemColorFlag = 0x80000000;

// The parent owns the frame and deletes it, so callers keep a bare pointer.
QFrame *panel(QWidget *parent, const char *name, QFrame::Shadow shadow)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameStyle(QFrame::Panel | shadow);
    return frame;
}

} // namespace

// The order matters: the controls are built first, then the stored properties are seeded, and the
// event filters go on last, because they reach only widgets that already exist. `fire` is kept
// until stopEvents drops it.
AddInDocForm::AddInDocForm(EventSink fire) : m_fire(std::move(fire)), m_color(kButtonFace)
{
    setObjectName(QStringLiteral("AddInDoc"));
    setWindowTitle(QStringLiteral("AddInDoc"));
    resize(247, 243);
    // For a child widget Qt fills the background with the palette's Window colour only when this
    // is on, and Window is the role applyColor sets.
    setAutoFillBackground(true);

    Panel2 = panel(this, "Panel2", QFrame::Sunken);
    Panel2->setFixedHeight(26);
    SpeedButton1 = new QToolButton(Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    // Panel2 has no layout, so the button is placed by hand: top 2 plus height 22 ends at 24,
    // inside the strip's 26.
    SpeedButton1->setGeometry(16, 2, 23, 22);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    SpeedButton1->setToolTip(QStringLiteral("Созранить на диск"));

    Panel3 = panel(this, "Panel3", QFrame::Sunken);
    ListBox1 = new QListWidget(Panel3);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    auto *framed = new QVBoxLayout(Panel3);
    framed->setContentsMargins(1, 1, 1, 1);
    framed->addWidget(ListBox1);

    Panel1 = panel(this, "Panel1", QFrame::Raised);
    Panel1->setFixedHeight(20);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    // The only row with a stretch factor, so it takes what the two fixed strips leave: at the
    // designed height, 243 - 26 - 20 = 197 pixels.
    layout->addWidget(Panel3, 1);
    layout->addWidget(Panel1);

    // These entries decide which further identifiers setProperty accepts and which type each one
    // keeps. A new stored property needs a seed of the right type here, or setting it fails.
    // Visible, Caption, Color, Font, Active and Enabled are absent because they are read from the
    // widget or from m_color.
    m_stored = {
        {DispAutoScroll, Variant::fromBool(false)}, {DispAutoSize, Variant::fromBool(false)},
        {DispAxBorderStyle, Variant(LONG(afbNone))}, {DispKeyPreview, Variant::fromBool(false)},
        {DispPixelsPerInch, Variant(LONG(96))}, {DispPrintScale, Variant(LONG(poProportional))},
        {DispScaled, Variant::fromBool(true)}, {DispDropTarget, Variant::fromBool(false)},
        {DispHelpFile, Variant(QString())}, {DispDoubleBuffered, Variant::fromBool(false)},
        {DispBiDiMode, Variant(LONG(bdLeftToRight))}, {DispCursor, Variant::fromInt16(0)},
    };
    applyColor();
    common::ui::connectHandler(SpeedButton1, &QToolButton::clicked, this, &AddInDocForm::SpeedButton1Click);
    watch(this);
    // The search is recursive, so it also finds the button and the list inside their panels, and
    // the list's own inner widgets. A control added later would need its own call to watch.
    for (QWidget *child : findChildren<QWidget *>())
        watch(child);
}

void AddInDocForm::watch(QWidget *widget)
{
    // The form's own keys arrive in event(). With a filter on itself as well, KeyPreview would
    // report such a key twice.
    if (widget != this)
        widget->installEventFilter(this);
}

void AddInDocForm::addLine(const QString &line)
{
    // The round trip leaves only what code page 1251 can hold, so the list shows the text as a
    // single-byte string would carry it.
    const QString singleByte = platform::codepage::fromCp1251(platform::codepage::toCp1251(line));
    ListBox1->addItem(common::Trim(singleByte));
}

QStringList AddInDocForm::lines() const
{
    QStringList result;
    for (int i = 0; i < ListBox1->count(); ++i)
        result.append(ListBox1->item(i)->text());
    return result;
}

void AddInDocForm::SpeedButton1Click()
{
    common::ui::FileDialog dialog{.kind = common::ui::FileDialog::Kind::Save,
                                  .filter = QStringLiteral("Текстовые файлы|*.txt"),
                                  .defaultExt = QStringLiteral("txt"),
                                  .overwritePrompt = true,
                                  .pathMustExist = true,
                                  .hideReadOnly = true,
                                  .resizable = true,
                                  .owner = ownerWindow()};
    // The lines are collected after the dialog closes, so the file gets the list as it stands
    // then; a cancelled dialog writes nothing.
    if (dialog.execute())
        SaveLines(dialog.fileName, lines());
}

Variant AddInDocForm::property(DISPID id) const
{
    switch (id) {
    // Qt answers for the widget together with its ancestors: after setVisible(true) this still
    // reads false while the parent is hidden. DispEnabled behaves likewise under a disabled
    // parent.
    case DispVisible: return Variant::fromBool(isVisible());
    case DispCaption: return Variant(windowTitle());
    case DispColor: return Variant(LONG(m_color));
    // The font object works on a form it may change, hence the cast in this const method. Each
    // read makes a new object.
    case DispFont: return Variant::fromObject(makeObject<FontObject>(const_cast<AddInDocForm *>(this)).get());
    // True when the top-level window that contains the form is active, so it also works for a form
    // embedded in a host's window.
    case DispActive: return Variant::fromBool(isActiveWindow());
    case DispEnabled: return Variant::fromBool(isEnabled());
    default: return m_stored.value(id);
    }
}

// Each value is converted before anything is changed, so one that does not convert returns false
// and leaves the old setting in place. The font is the exception: FontObject::applyTo decides its
// result.
bool AddInDocForm::setProperty(DISPID id, const Variant &value)
{
    const auto converted = [&](VARTYPE type, Variant *out) { return succeeded(value.convertTo(type, out)); };
    Variant v;
    switch (id) {
    case DispVisible:
        if (!converted(VT_BOOL, &v))
            return false;
        setVisible(v.raw().boolVal != VARIANT_FALSE);
        return true;
    case DispEnabled:
        if (!converted(VT_BOOL, &v))
            return false;
        setEnabled(v.raw().boolVal != VARIANT_FALSE);
        return true;
    case DispCaption:
        if (!converted(VT_BSTR, &v))
            return false;
        setWindowTitle(stringToQString(v.raw().bstrVal));
        return true;
    case DispColor:
        if (!converted(VT_I4, &v))
            return false;
        m_color = OLE_COLOR(v.raw().lVal);
        applyColor();
        return true;
    case DispFont:
        return FontObject::applyTo(this, value.object().get());
    case DispActive:
        return false;
    default:
        break;
    }
    // The value takes the type of the entry it replaces, so a property's type stays as the
    // constructor seeded it; isTrue relies on this for DispKeyPreview. Testing contains first
    // keeps an unknown identifier from being converted to the type of an empty variant.
    if (!m_stored.contains(id) || !converted(m_stored.value(id).type(), &v))
        return false;
    m_stored.insert(id, v);
    return true;
}

// A system colour keeps the style's own; any other is blue, green, red in
// the low three bytes.
void AddInDocForm::applyColor()
{
    QPalette p = palette();
    // Example: 0x00C08040 gives red 0x40 = 64, green 0x80 = 128 and blue 0xC0 = 192.
    const QColor color = (m_color & kSystemColorFlag)
                             ? style()->standardPalette().color(QPalette::Button)
                             : QColor(int(m_color & 0xFF), int((m_color >> 8) & 0xFF), int((m_color >> 16) & 0xFF));
    // Only the Window role changes; the list paints its rows on Base and keeps its own background.
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

// The sink is told first and QWidget handles the event afterwards. Apart from a key that keyPress
// has dealt with, reporting does not stop the event.
bool AddInDocForm::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate: notify(OnActivate, nullptr); break;
    case QEvent::WindowDeactivate: notify(OnDeactivate, nullptr); break;
    case QEvent::Paint: notify(OnPaint, nullptr); break;
    case QEvent::Resize: notify(OnResize, nullptr); break;
    // A click on the form, or on a panel, which leaves it to the form.
    case QEvent::MouseButtonRelease: notify(OnClick, nullptr); break;
    // Qt sends press, release, double click, release, so a double click reaches the sink as
    // OnClick, OnDblClick, OnClick.
    case QEvent::MouseButtonDblClick: notify(OnDblClick, nullptr); break;
    // A key for the form, or one its controls left to it.
    case QEvent::KeyPress:
        // A control may ignore a redelivered key, and Qt then passes it up to the form. The flag
        // keeps it from being reported a second time on that way.
        if (!m_redelivering && keyPress(this, static_cast<QKeyEvent *>(e)))
            return true;
        break;
    default: break;
    }
    return QWidget::event(e);
}

// With KeyPreview the form sees a key before the control that has the focus.
bool AddInDocForm::eventFilter(QObject *watched, QEvent *e)
{
    // Without the m_redelivering test, the sendEvent in keyPress would come straight back here and
    // recurse without end. With KeyPreview off, the control gets the key first and the form hears
    // only of keys left to it.
    if (e->type() != QEvent::KeyPress || m_redelivering || !isTrue(m_stored.value(DispKeyPreview)))
        return false;
    return keyPress(watched, static_cast<QKeyEvent *>(e));
}

// OnKeyPress with the character. A sink that clears it takes the key away;
// one that leaves another character has that one reach `target` instead.
// A control's key is delivered to it from here, so that neither the panels
// nor the form report it again on its way up; true when the key is dealt
// with here.
bool AddInDocForm::keyPress(QObject *target, QKeyEvent *key)
{
    // Arrows, Shift and the like carry no text; they take their normal way without an OnKeyPress.
    if (key->text().isEmpty())
        return false;
    // The first UTF-16 unit as a signed 16-bit number. Units above 0x7FFF turn negative (0xAC00
    // becomes -21504), and the cast to char16_t below restores them.
    const std::int16_t original = std::int16_t(key->text().at(0).unicode());
    std::int16_t code = original;
    notify(OnKeyPress, &code);
    if (code == 0)
        return true;
    const QString text = code == original ? key->text() : QString(QChar(char16_t(code)));
    // Only the text follows the sink's change. If it turns 97 ('a') into 65 ('A'), the control
    // receives the text "A" with the original key code and modifiers.
    QKeyEvent delivered(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(), key->count());
    // The form's own key is not sent again, as that would re-enter event(). Unchanged, it returns
    // false and event() goes on with the original; changed, it goes directly to the base class,
    // past the override.
    if (target == this) {
        if (code == original)
            return false;
        return QWidget::event(&delivered);
    }
    m_redelivering = true;
    // sendEvent returns only after the key has been handled, so `delivered` can live on the stack
    // and the flag can be dropped right after.
    QCoreApplication::sendEvent(target, &delivered);
    m_redelivering = false;
    key->setAccepted(delivered.isAccepted());
    return true;
}

void AddInDocForm::notify(DISPID event, std::int16_t *key)
{
    // Empty after stopEvents; calling an empty std::function would throw.
    if (m_fire)
        m_fire(event, key);
}

bool AddInDocForm::isTrue(const Variant &flag)
{
    // The type is tested before the union member is read, so an empty variant counts as false.
    return flag.type() == VT_BOOL && flag.raw().boolVal != VARIANT_FALSE;
}

} // namespace components::list_component
