// The document form `AddInDoc` (caption "AddInDoc", 247 x 243, no border,
// button-face colour): the tool bar `Panel2` with the save button
// `SpeedButton1`, the list `ListBox1` framed by `Panel3`, and the empty strip
// `Panel1`. It keeps the form properties its control's interface reads and
// sets, and reports its events (activation, clicks, keys, painting, size)
// through the callback its control gives it.
#pragma once

#include "components/list_component/add_in_doc_types.h"
#include "platform/com/variant.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QFrame;
class QKeyEvent;
class QListWidget;
class QToolButton;

namespace components::list_component {

class AddInDocForm : public QWidget {
    Q_OBJECT

public:
    // Fires an event of IAddInDocEvents; `key` is set for OnKeyPress and
    // holds what the sink left in it afterwards.
    using EventSink = std::function<void(DISPID event, std::int16_t *key)>;

    explicit AddInDocForm(EventSink fire);

    // From now on no event is reported (the control is going).
    void stopEvents() { m_fire = nullptr; }

    // The text converted to the single-byte code page and trimmed, as the
    // list's last line.
    void addLine(const QString &line);
    QStringList lines() const;

    // The form property of IAddInDoc's dispatch identifier (empty for one
    // it does not have), and setting it; false when the value does not fit.
    platform::com::Variant property(DISPID id) const;
    bool setProperty(DISPID id, const platform::com::Variant &value);

    // Saves the list through the save dialog (the button's handler).
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void watch(QWidget *widget);
    void applyColor();
    bool keyPress(QObject *target, QKeyEvent *key);
    void notify(DISPID event, std::int16_t *key);
    static bool isTrue(const platform::com::Variant &flag);

    EventSink m_fire;
    QFrame *Panel2;
    QToolButton *SpeedButton1;
    QFrame *Panel3;
    QListWidget *ListBox1;
    QFrame *Panel1;
    // The form properties that only the interface reads and sets.
    QHash<DISPID, platform::com::Variant> m_stored;
    OLE_COLOR m_color;
    bool m_redelivering = false; // a previewed key is on its way to its control
};

} // namespace components::list_component
