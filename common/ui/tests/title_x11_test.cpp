// The application title on a private Xvfb server: a program's window keeps
// exactly the caption it sets, and carries the title, as it changes, as its
// icon name.
#include "platform/shell/tests/xvfb_server.h"
#include "platform/shell/x11_windows.h"
#include "testing/qt_printers.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The window's _NET_WM_ICON_NAME; empty when it has none.
QString iconName(Display *display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    QString text;
    // The length counts 32-bit units, so 1024 reads up to 4096 bytes. A missing property also
    // answers Success, with the type None, so Success alone does not prove that there is a name.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success && data) {
        if (type == utf8 && format == 8)
            text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
        // The buffer belongs to Xlib even when its type was not the wanted one, so it is freed
        // outside the type check, after the text has been copied out.
        XFree(data);
    }
    return text;
}

} // namespace

TEST(ApplicationTitleOnX11, CaptionStaysExactAndTheTitleIsTheIconName)
{
    testing_x11::XvfbServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no Xvfb server could be started";
    Display *display = XOpenDisplay(server.display().toLatin1().constData());
    ASSERT_NE(display, nullptr);

    // Caption, starting title and next title all differ, so a caption overwritten by either title,
    // or an icon name stuck at the starting title, fails the test.
    const QString caption = QStringLiteral("Чтение структуры");
    const QString title = QStringLiteral("Спр. 45 %");
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(TITLE_PROBE_PATH),
                {caption, QStringLiteral("Structure of DB (Ostrel)"), title});
    ASSERT_TRUE(probe.waitForReadyRead(30000)) << probe.readAllStandardError().toStdString();
    const Window window = probe.readLine().trimmed().toULong();
    ASSERT_NE(window, 0u);

    // The probe's requests reach the server a moment after it reports.
    QString shownCaption, shownIconName;
    QElapsedTimer waited;
    waited.start();
    // Both values must match in the same round. After ten seconds the loop gives up and the last
    // readings go to the expectations, so a failure prints what the window really carried.
    do {
        shownCaption = platform::shell::x11::windowCaption(display, window);
        shownIconName = iconName(display, window);
        if (shownCaption == caption && shownIconName == title)
            break;
        QThread::msleep(20);
    } while (waited.elapsed() < 10000);
    EXPECT_EQ(shownCaption, caption);
    EXPECT_EQ(shownIconName, title);

    // The probe does not quit by itself after printing its id, so it is ended here, while the
    // server it draws on is still running.
    probe.kill();
    probe.waitForFinished(10000);
    XCloseDisplay(display);
}
