// The host's windows that hold component controls.
#include "host/addins/control_window.h"

#include "platform/com/activation.h"
#include "platform/com/window_handles.h"

#include <QMainWindow>
#include <QMoveEvent>
#include <QResizeEvent>
#include <algorithm>

namespace host::addins {

using namespace platform::com;

namespace {

constexpr int kCascade = 24;

QPoint clientOrigin(QWidget *mainWindow)
{
    auto *main = qobject_cast<QMainWindow *>(mainWindow);
    QWidget *client = main ? main->centralWidget() : nullptr;
    return client ? client->mapToGlobal(QPoint(0, 0)) : mainWindow->geometry().topLeft();
}

} // namespace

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
    // Left and top count from the corner of the main window's client area,
    // below its menu bar, so the window opens over the main window as its
    // child windows do and leaves the menus in sight; one that would cover
    // another control window exactly moves down and right instead.
    QPoint place = clientOrigin(mainWindow) + QPoint(rect[0], rect[1]);
    const QList<ControlWindow *> others = mainWindow->findChildren<ControlWindow *>(Qt::FindDirectChildrenOnly);
    while (std::any_of(others.begin(), others.end(),
                       [&](ControlWindow *w) { return w != window && w->pos() == place; }))
        place += QPoint(kCascade, kCascade);
    // The place is the window's frame's, so that its caption stays inside
    // the client area too; the size is the control's.
    window->resize(width, height);
    window->move(place);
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
    mainWindow->installEventFilter(window);
    if (mainWindow->isVisible())
        window->show();
    else
        window->m_waitsForHost = true;
    return window;
}

// A window inside the host is seen while the host's main window is, and
// moves with it.
bool ControlWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Move) {
            const auto *moved = static_cast<QMoveEvent *>(event);
            move(pos() + moved->pos() - moved->oldPos());
        } else if (event->type() == QEvent::Hide && isVisible()) {
            m_waitsForHost = true;
            hide();
        } else if (event->type() == QEvent::Show && m_waitsForHost) {
            m_waitsForHost = false;
            show();
        }
    }
    return false;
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
