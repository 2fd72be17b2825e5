// The main-window lookup on an X11 display across processes: the host runs
// as its own program with its main window on a private Xvfb server, and a
// probe program on the same display finds that window, the frontmost match
// first, and hides and shows it.
#include "platform/shell/tests/xvfb_server.h"
#include "platform/shell/x11_windows.h"
#include "testing/host_fixture.h"
#include "testing/qt_printers.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace x11 = platform::shell::x11;
using platform::shell::WindowHandle;

namespace {

// Runs the lookup between separate processes: a host program owns the wanted window, a probe
// program searches for it, and the test watches through its own X connection. SetUp opens that
// connection and prepares the environment that sends both child programs to the private display;
// startHost must have returned a window before a probe is expected to find it. Windows made or
// destroyed by the test are synced to the server before a probe starts, so that the probe's
// separate connection sees the change.
class X11Lookup : public testing_host::HostTest {
protected:
    void SetUp() override
    {
        if (m_server.display().isEmpty())
            GTEST_SKIP() << "no Xvfb server could be started";
        d = XOpenDisplay(m_server.display().toLatin1().constData());
        ASSERT_NE(d, nullptr);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DISPLAY"), m_server.display());
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    void TearDown() override
    {
        // TearDown runs even after a skipped or failed SetUp, so neither a running host nor an
        // open connection can be taken for granted.
        if (m_host.state() != QProcess::NotRunning) {
            m_host.kill();
            m_host.waitForFinished(10000);
        }
        if (d)
            XCloseDisplay(d);
    }

    // Starts the host's program on the display and waits until its main
    // window is shown; the window exists, hidden, a little before that.
    WindowHandle startHost()
    {
        m_host.setProcessEnvironment(m_environment);
        m_host.start(QStringLiteral(OSTREL_PATH), {testing_host::kExampleCommandLine});
        QElapsedTimer waited;
        waited.start();
        // Polls every 50 ms for up to 30 seconds, since the other process shows its window in its
        // own time.
        while (waited.elapsed() < 30000) {
            for (WindowHandle window : x11::topLevelWindows(d)) {
                if (x11::windowCaption(d, window).startsWith(QStringLiteral("Velmora - ")) && isMapped(window))
                    return window;
            }
            QThread::msleep(50);
        }
        // ADD_FAILURE records the failure without leaving the function, so callers assert on the
        // returned 0 to stop.
        ADD_FAILURE() << "the host's main window did not appear: "
                      << m_host.readAllStandardError().toStdString();
        return 0;
    }

    QString probe(const QString &action, const QString &argument)
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(QStringLiteral(WINDOW_PROBE_PATH), {action, argument});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            ADD_FAILURE() << "window_probe " << action.toStdString() << " failed: "
                          << process.readAllStandardError().toStdString();
            // The empty string equals none of the expected answers, so the caller's comparison
            // fails as well.
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    Window makeCaptionedWindow(const QString &caption)
    {
        const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 50, 40, 0, 0, 0);
        const QByteArray utf8 = caption.toUtf8();
        // Format 8 marks the property as bytes, so the length passed is that of the UTF-8 data,
        // not the number of characters.
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False),
                        8, PropModeReplace, reinterpret_cast<const unsigned char *>(utf8.constData()),
                        int(utf8.size()));
        XMapRaised(d, window);
        // Waits until the server has handled the requests, which could otherwise still sit in
        // Xlib's buffer when a probe looks.
        XSync(d, False);
        return window;
    }

    bool isMapped(WindowHandle window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(d, Window(window), &attributes);
        // A window mapped below an unmapped parent is IsUnviewable and counts as mapped here.
        return attributes.map_state != IsUnmapped;
    }

    // Declared first and so destroyed last, after the host's process object.
    testing_x11::XvfbServer m_server;
    Display *d = nullptr;
    QProcessEnvironment m_environment;
    QProcess m_host;
};

} // namespace

TEST_F(X11Lookup, FindsTheFrontmostMatchingWindowOfAnyProcess)
{
    const WindowHandle host = startHost();
    ASSERT_NE(host, 0u);
    EXPECT_EQ(probe(QStringLiteral("find"), QStringLiteral("Velmora")), QString::number(host));

    const Window front = makeCaptionedWindow(QStringLiteral("VELMORA - поверх"));
    // Raised after the other one, it lies on top, and the probe must pass over it to reach the
    // second window.
    const Window containing = makeCaptionedWindow(QStringLiteral("Окно Velmora"));
    EXPECT_EQ(probe(QStringLiteral("find"), QStringLiteral("Velmora")), QString::number(front))
        << "the nearer of two matches; a caption merely containing the text does not match";

    XDestroyWindow(d, front);
    XDestroyWindow(d, containing);
    XSync(d, False);
    EXPECT_EQ(probe(QStringLiteral("find"), QStringLiteral("Velmora")), QString::number(host));
    EXPECT_EQ(probe(QStringLiteral("find"), QStringLiteral("Калькулятор")), QStringLiteral("0"));
}

TEST_F(X11Lookup, HidesAndShowsAnotherProcesssWindowByItsHandle)
{
    const WindowHandle host = startHost();
    ASSERT_NE(host, 0u);
    // Confirms the starting state, so that the unmapped result below is the hide's doing.
    ASSERT_TRUE(isMapped(host));

    EXPECT_EQ(probe(QStringLiteral("hide"), QString::number(host)), QStringLiteral("1"));
    EXPECT_FALSE(isMapped(host));
    EXPECT_EQ(probe(QStringLiteral("find"), QStringLiteral("Velmora")), QString::number(host))
        << "a hidden window is still found";

    EXPECT_EQ(probe(QStringLiteral("show"), QString::number(host)), QStringLiteral("1"));
    EXPECT_TRUE(isMapped(host));
}
