// Top-level windows of an X11 display through Xlib.
#include "platform/shell/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace platform::shell::x11 {
namespace {

// Counts the X errors of the requests made while it lives, instead of
// Xlib's default handler, which ends the process. Errors arrive
// asynchronously, so the constructor and failed() wait for the server.
class ErrorTrap {
public:
    // The counter is shared by all traps and reset by each new one, so two traps must not be alive
    // at the same time.
    explicit ErrorTrap(Display *display)
        : m_display(display)
    {
        // Errors of earlier requests still reach the previous handler and are not charged to this
        // trap.
        XSync(m_display, False);
        s_errors = 0;
        m_previous = XSetErrorHandler(&ErrorTrap::count);
    }
    ~ErrorTrap()
    {
        // Errors of the last requests must arrive while count() is still installed; later they
        // would go to the previous handler, which may end the process.
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    // A copy would put the previous handler back a second time, possibly while the other trap is
    // still in use.
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    bool failed() const
    {
        XSync(m_display, False);
        return s_errors > 0;
    }

private:
    // Xlib takes a plain function pointer without a context argument, so the handler and its
    // counter have to be static. Xlib ignores the returned value.
    static int count(Display *, XErrorEvent *)
    {
        ++s_errors;
        return 0;
    }

    static inline int s_errors = 0;
    Display *m_display;
    XErrorHandler m_previous = nullptr;
};

// Frees memory that Xlib allocated, so the early returns below need no cleanup of their own.
struct XFreeDeleter {
    void operator()(void *data) const
    {
        if (data)
            XFree(data);
    }
};
template <class T>
using XPointer = std::unique_ptr<T, XFreeDeleter>;

QList<Window> childrenBottomToTop(Display *display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    // A window that has gone away gives a zero status and so an empty list, the same as a window
    // without children.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return {};
    // The list below copies the ids, so Xlib's array can be freed on return.
    const XPointer<Window> owned(children);
    return QList<Window>(children, children + count);
}

bool hasProperty(Display *display, Window window, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // A requested length of 0 fetches no data but still reports the type, which is None when the
    // window lacks the property.
    const int status = XGetWindowProperty(display, window, property, 0, 0, False,
                                          AnyPropertyType, &type, &format, &items, &after, &data);
    const XPointer<unsigned char> owned(data);
    return status == Success && type != None;
}

// The client window a window manager's frame holds: the nearest descendant,
// breadth first, that carries WM_STATE, which the window manager sets on the
// windows it manages. A window without such a descendant stands for itself.
Window clientWindow(Display *display, Window window, Atom wmState)
{
    QList<Window> level{window};
    // Looks at the window itself and up to three levels below it. For a frame with a decoration
    // and a client, level 0 is the frame and level 1 holds both children, where the client's
    // WM_STATE ends the search.
    for (int depth = 0; depth < 4 && !level.isEmpty(); ++depth) {
        QList<Window> next;
        for (Window candidate : level) {
            if (hasProperty(display, candidate, wmState))
                return candidate;
            next += childrenBottomToTop(display, candidate);
        }
        level = next;
    }
    return window;
}

QString utf8Property(Display *display, Window window, Atom property, Atom utf8)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // The length counts 32-bit units, so at most 4096 bytes are read and a longer caption is cut
    // there.
    const int status = XGetWindowProperty(display, window, property, 0, 1024, False, utf8,
                                          &type, &format, &items, &after, &data);
    const XPointer<unsigned char> owned(data);
    // If the property has another type, Xlib reports that type and returns no data, so the caller
    // can go on to WM_NAME.
    if (status != Success || type != utf8 || format != 8 || !data)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(items));
}

QString wmName(Display *display, Window window)
{
    XTextProperty property{};
    if (!XGetWMName(display, window, &property))
        return {};
    const XPointer<unsigned char> ownedValue(property.value);
    char **list = nullptr;
    int count = 0;
    // Negative results are errors. A positive one counts characters that could not be converted,
    // and such a caption is still used.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) < Success || !list)
        return {};
    QString caption = count > 0 ? QString::fromUtf8(list[0]) : QString();
    // fromUtf8() has copied the text, so the list and its strings can go.
    XFreeStringList(list);
    return caption;
}

// Needs an ErrorTrap in the caller: asking about a missing window raises an X error besides the
// zero result.
bool windowExists(Display *display, Window window)
{
    XWindowAttributes attributes{};
    return window != 0 && XGetWindowAttributes(display, window, &attributes) != 0;
}

} // namespace

QList<WindowHandle> topLevelWindows(Display *display)
{
    ErrorTrap trap(display);
    // False creates the atom if the server lacks it; without a window manager no window carries it
    // and each one stands for itself.
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const QList<Window> bottomToTop = childrenBottomToTop(display, DefaultRootWindow(display));
    QList<WindowHandle> windows;
    windows.reserve(bottomToTop.size());
    // XQueryTree() lists the lowest window first, so the walk runs backwards to put the topmost
    // first.
    for (auto it = bottomToTop.crbegin(); it != bottomToTop.crend(); ++it)
        windows.append(clientWindow(display, *it, wmState));
    return windows;
}

QString windowCaption(Display *display, WindowHandle window)
{
    if (window == 0)
        return {};
    ErrorTrap trap(display);
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    QString caption = utf8Property(display, Window(window), netWmName, utf8);
    // An empty _NET_WM_NAME is treated like a missing one.
    if (caption.isEmpty())
        caption = wmName(display, Window(window));
    // If the window vanished between the requests, a caption already read is dropped too.
    return trap.failed() ? QString() : caption;
}

bool showWindow(Display *display, WindowHandle window)
{
    ErrorTrap trap(display);
    if (!windowExists(display, Window(window)))
        return false;
    // Mapping and raising in one request also brings a window to the top that was already mapped.
    XMapRaised(display, Window(window));
    // The request is only buffered until failed() syncs, so a window destroyed after the check
    // above still gives false.
    return !trap.failed();
}

bool hideWindow(Display *display, WindowHandle window)
{
    ErrorTrap trap(display);
    if (!windowExists(display, Window(window)))
        return false;
    // The screen is needed because the notice to the window manager goes to that screen's root
    // window.
    XWithdrawWindow(display, Window(window), DefaultScreen(display));
    return !trap.failed();
}

} // namespace platform::shell::x11
