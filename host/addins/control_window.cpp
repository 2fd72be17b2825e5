// The host's windows that hold component controls.
#include "host/addins/control_window.h"

#include "platform/com/activation.h"
#include "platform/com/window_handles.h"

#include <QResizeEvent>

namespace host::addins {

using namespace platform::com;

ControlWindow::ControlWindow(QWidget *mainWindow) : QWidget(mainWindow, Qt::Window)
{
    setObjectName(QStringLiteral("ControlWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
}

ControlWindow *ControlWindow::open(QWidget *mainWindow, const QString &progId, const QString &caption,
                                   const LONG rect[4], QString *failure)
{
    if (!mainWindow) {
        *failure = QStringLiteral("Хост работает без окон");
        return nullptr;
    }
    const LONG width = std::max<LONG>(rect[2], 1), height = std::max<LONG>(rect[3], 1);
    auto *window = new ControlWindow(mainWindow);
    window->setWindowTitle(caption);
    // Left and top count from the main window's own corner, so the window
    // opens over the main window as its child windows do.
    window->setGeometry(mainWindow->geometry().left() + rect[0], mainWindow->geometry().top() + rect[1], width, height);
    if (failed(createInstanceByProgId(progId, IUnknown::iid, window->m_control.putVoid(), failure))) {
        delete window;
        return nullptr;
    }
    window->m_placement = window->m_control.query<IWindowControl>();
    const RECT inside{0, 0, width, height};
    if (!window->m_placement || failed(window->m_placement->CreateInWindow(handleOfWindow(window), &inside))) {
        *failure = QStringLiteral("Элемент управления %1 не размещается в окне").arg(progId);
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

ControlWindow::~ControlWindow()
{
    if (m_placement)
        m_placement->Close();
}

ComPtr<IDispatch> ControlWindow::control() const
{
    return m_control.query<IDispatch>();
}

void ControlWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_placement) {
        const RECT inside{0, 0, event->size().width(), event->size().height()};
        m_placement->SetBounds(&inside);
    }
}

} // namespace host::addins
