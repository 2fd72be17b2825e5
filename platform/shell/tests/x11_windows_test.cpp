// The Xlib window service on a private Xvfb server: stacking order from the
// top, framed clients, captions in both properties, mapping and withdrawing,
// and handles of windows that have gone away.
#include "platform/shell/x11_windows.h"
#include "platform/shell/tests/xvfb_server.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11 = platform::shell::x11;
using platform::shell::WindowHandle;

namespace {

// One Xvfb server for the suite, on a display number it picks itself.
class X11Windows : public ::testing::Test {
protected:
    // s_display stays null when the server gives no display name or the connection cannot be
    // opened; SetUp() tests for exactly that.
    static void SetUpTestSuite()
    {
        s_server = new testing_x11::XvfbServer;
        if (!s_server->display().isEmpty())
            s_display = XOpenDisplay(s_server->display().toLatin1().constData());
    }
    static void TearDownTestSuite()
    {
        // The connection is closed before the server stops, because Xlib ends the process when it
        // finds a connection broken.
        if (s_display)
            XCloseDisplay(s_display);
        s_display = nullptr;
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        if (!s_display)
            GTEST_SKIP() << "no Xvfb server could be started";
        d = s_display;
    }
    void TearDown() override
    {
        for (Window window : m_made)
            XDestroyWindow(d, window);
        XSync(d, False);
    }

    // Makes an unmapped window, under the root when no parent is given. X puts a new window above
    // its existing siblings, and the expected orders rely on that.
    Window makeWindow(Window parent = 0)
    {
        const Window window = XCreateSimpleWindow(d, parent ? parent : DefaultRootWindow(d),
                                                  0, 0, 40, 30, 0, 0, 0);
        // Only children of the root are remembered, since destroying a window destroys its
        // subwindows too.
        if (!parent)
            m_made.append(window);
        return window;
    }
    void setNetWmName(Window window, const QString &caption)
    {
        // With format 8 the length counts bytes, not characters: "Velmora клиент" has 14
        // characters but takes 20 bytes, as each Cyrillic letter needs two.
        const QByteArray utf8 = caption.toUtf8();
        XChangeProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False),
                        XInternAtom(d, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
    }
    void setWmName(Window window, const QString &caption)
    {
        QByteArray utf8 = caption.toUtf8();
        char *list[] = {utf8.data()};
        XTextProperty property{};
        // A positive result would mean that some characters could not be converted, so only
        // Success will do. The assertion leaves just this helper, not the calling test.
        ASSERT_EQ(Xutf8TextListToTextProperty(d, list, 1, XCompoundTextStyle, &property), Success);
        XSetWMName(d, window, &property);
        // Xlib allocated the converted text, and XSetWMName() has already put it into its request,
        // so it can be released here.
        XFree(property.value);
    }
    bool isMapped(Window window)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(d, window, &attributes);
        // A mapped window under an unmapped parent is IsUnviewable and counts as mapped here.
        return attributes.map_state != IsUnmapped;
    }
    // The listed windows that this test made (or their clients), in order.
    QList<WindowHandle> listedOwn(const QList<Window> &own)
    {
        QList<WindowHandle> listed;
        // The filter drops windows that belong to no test, so comparisons depend only on the
        // relative order of the test's own.
        for (WindowHandle handle : x11::topLevelWindows(d)) {
            if (own.contains(Window(handle)))
                listed.append(handle);
        }
        return listed;
    }

    static inline testing_x11::XvfbServer *s_server = nullptr;
    static inline Display *s_display = nullptr;
    // Copy of the shared connection for the current test; the suite owns and closes it.
    Display *d = nullptr;
    QList<Window> m_made;
};

} // namespace

TEST_F(X11Windows, ListsTheRootsChildrenFromTheTopmostDownMappedOrNot)
{
    const Window bottom = makeWindow();
    const Window middle = makeWindow();
    const Window top = makeWindow();
    XMapWindow(d, bottom);
    XMapWindow(d, top);
    // Xlib buffers requests, so the sync makes the server carry out the mapping before the list is
    // read.
    XSync(d, False);

    // The middle window was never mapped and still keeps its place in the stacking order.
    EXPECT_EQ(listedOwn({bottom, middle, top}), (QList<WindowHandle>{top, middle, bottom}));

    // Raising the lowest window moves it to the front, and the other two keep their order: top,
    // middle, bottom becomes bottom, top, middle.
    XRaiseWindow(d, bottom);
    XSync(d, False);
    EXPECT_EQ(listedOwn({bottom, middle, top}), (QList<WindowHandle>{bottom, top, middle}));
}

TEST_F(X11Windows, AFramedClientStandsForItsFrame)
{
    const Window frame = makeWindow();
    // Created before the client, the decoration is the frame's first child in stacking order, so
    // the search has to look at WM_STATE and not just take the first child.
    const Window decoration = makeWindow(frame);
    const Window client = makeWindow(frame);
    // Xlib expects 32-bit property data as an array of long, even where long has 64 bits. The two
    // items are the state and the icon window, here none.
    const long normalState[] = {NormalState, 0};
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    // No window manager runs on this server, so the test sets the property that one would set on a
    // managed client.
    XChangeProperty(d, client, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(normalState), 2);
    setNetWmName(client, QStringLiteral("Velmora клиент"));
    XSync(d, False);

    const QList<WindowHandle> listed = x11::topLevelWindows(d);
    EXPECT_TRUE(listed.contains(client));
    EXPECT_FALSE(listed.contains(frame));
    EXPECT_FALSE(listed.contains(decoration));
    EXPECT_EQ(x11::windowCaption(d, client), QStringLiteral("Velmora клиент"));
}

TEST_F(X11Windows, CaptionsComeFromEitherNameProperty)
{
    struct Case {
        const char *name;
        bool netWmName;
        bool wmName;
        QString expected;
    };
    const QList<Case> cases = {
        {"_NET_WM_NAME in UTF-8", true, false, QStringLiteral("Velmora : Пример")},
        {"WM_NAME as compound text", false, true, QStringLiteral("Velmora : Пример")},
        {"_NET_WM_NAME wins over WM_NAME", true, true, QStringLiteral("Velmora : Пример")},
        {"no caption at all", false, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Window window = makeWindow();
        if (c.netWmName)
            setNetWmName(window, c.expected);
        // When both properties are set, WM_NAME gets a different text; otherwise the case could
        // not tell which of them was read.
        if (c.wmName)
            setWmName(window, c.netWmName ? QStringLiteral("другое имя") : c.expected);
        XSync(d, False);
        EXPECT_EQ(x11::windowCaption(d, window), c.expected);
        EXPECT_TRUE(x11::topLevelWindows(d).contains(window)) << "listed with or without caption";
    }
}

TEST_F(X11Windows, ShowMapsAndRaisesHideWithdraws)
{
    const Window target = makeWindow();
    // Created later, this window lies above the target, so showing the target must raise it as
    // well as map it.
    const Window other = makeWindow();
    XMapWindow(d, other);
    XSync(d, False);

    ASSERT_TRUE(x11::showWindow(d, target));
    XSync(d, False);
    EXPECT_TRUE(isMapped(target));
    EXPECT_EQ(listedOwn({target, other}).value(0), WindowHandle(target)) << "shown on top";

    ASSERT_TRUE(x11::hideWindow(d, target));
    XSync(d, False);
    EXPECT_FALSE(isMapped(target));
    // Withdrawing only unmaps the window; it remains a child of the root.
    EXPECT_TRUE(x11::topLevelWindows(d).contains(target)) << "a hidden window is still listed";
}

TEST_F(X11Windows, AWindowThatHasGoneAwayGivesEmptyAnswers)
{
    // Not made with makeWindow(), because TearDown() would then destroy it a second time and cause
    // an X error outside any trap.
    const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    setNetWmName(gone, QStringLiteral("Velmora"));
    XDestroyWindow(d, gone);
    XSync(d, False);

    EXPECT_FALSE(x11::topLevelWindows(d).contains(gone));
    EXPECT_EQ(x11::windowCaption(d, gone), QString());
    EXPECT_FALSE(x11::showWindow(d, gone));
    EXPECT_FALSE(x11::hideWindow(d, gone));
    EXPECT_EQ(x11::windowCaption(d, 0), QString());
}
