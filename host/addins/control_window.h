// A window of the host that holds a component's control: captioned as the
// component asks, placed at the given left and top inside the host's main
// window's client area (a child window of it, the way the host shows its own
// windows, seen while the main window is and moving with it) with the given
// width and height (moved down and right when it would cover another such
// window exactly), and holding the control created from the class registry
// by its ProgID. The window keeps the control until it closes, by the user
// or with the main window; then the control's window is destroyed and the
// window's reference released. Object name "ControlWindow".
#pragma once

#include "platform/com/abi.h"
#include "platform/com/control_interfaces.h"
#include "platform/com/ptr.h"

#include <QWidget>

namespace host::addins {

class ControlWindow : public QWidget {
    Q_OBJECT

public:
    // The window, shown, with the control in it; null with `failure` set
    // when the control cannot be created or placed. `rect` holds left, top,
    // width, height.
    static ControlWindow *open(QWidget *mainWindow, const QString &progId, const QString &caption,
                               const platform::com::LONG rect[4], QString *failure);
    ~ControlWindow() override;

    // The control's automation object, with a new reference.
    platform::com::ComPtr<platform::com::IDispatch> control() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ControlWindow(QWidget *mainWindow);

    platform::com::ComPtr<platform::com::IUnknown> m_control;
    platform::com::ComPtr<platform::com::IWindowControl> m_placement;
    bool m_waitsForHost = false; // hidden while the main window is
};

} // namespace host::addins
