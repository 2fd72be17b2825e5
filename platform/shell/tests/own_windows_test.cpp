// The window service without an X11 display: this process's own top-level
// windows, the most recently shown first, with stable handles, captions, and
// showing and hiding by handle.
#include "platform/shell/top_windows.h"
#include "testing/qt_printers.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::shell::WindowHandle;
namespace shell = platform::shell;

namespace {

// Fixture for tests that make Qt windows and then ask the service about them. Windows from
// window() live until the fixture is destroyed, so each test starts without those of the test
// before.
class OwnWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // On an X11 display the service takes its other branch and lists the display's windows,
        // whichever process owns them, so the orders and handles expected here would not hold.
        if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
            GTEST_SKIP() << "runs on Qt's offscreen platform only";
    }

    // The reference stays valid when later calls grow the vector, because the vector holds
    // pointers and the windows themselves do not move.
    QWindow &window(const QString &title)
    {
        m_windows.push_back(std::make_unique<QWindow>());
        m_windows.back()->setTitle(title);
        return *m_windows.back();
    }

    // The captions of the listed windows that this test made, in list order.
    QStringList ownCaptionsInOrder() const
    {
        QStringList captions;
        // Windows are matched by caption alone, so a test must give its windows distinct titles;
        // two with the same title would each be appended twice.
        for (WindowHandle handle : shell::topLevelWindows()) {
            for (const auto &made : m_windows) {
                if (made->title() == shell::windowCaption(handle))
                    captions.append(made->title());
            }
        }
        return captions;
    }

    // The handle the listing gives the window with this caption; 0 if none.
    static WindowHandle handleWithCaption(const QString &caption)
    {
        for (WindowHandle handle : shell::topLevelWindows()) {
            if (shell::windowCaption(handle) == caption)
                return handle;
        }
        // 0 is a usable "none" because it names no window.
        return 0;
    }

    std::vector<std::unique_ptr<QWindow>> m_windows;
};

} // namespace

TEST_F(OwnWindows, AreListedTopmostFirstWithHiddenOnesKeepingTheirPlace)
{
    QWindow &first = window(QStringLiteral("Первое"));
    QWindow &second = window(QStringLiteral("Второе"));
    QWindow &third = window(QStringLiteral("Третье"));
    // create() makes the native window without showing it, so this one has no place in the order
    // of showing and is expected last.
    window(QStringLiteral("Не показано")).create();
    first.show();
    second.show();
    third.show();
    // Hiding must not move a window: Второе was shown after Первое and before Третье, and stays
    // between them.
    second.hide();

    EXPECT_EQ(ownCaptionsInOrder(),
              (QStringList{"Третье", "Второе", "Первое", "Не показано"}));

    // Showing again counts as the most recent showing, so Первое moves from third place to first
    // while the others keep their relative order.
    first.hide();
    first.show();
    EXPECT_EQ(ownCaptionsInOrder(),
              (QStringList{"Первое", "Третье", "Второе", "Не показано"}));
}

TEST_F(OwnWindows, HandlesAreAboveThirtyTwoDistinctAndStable)
{
    window(QStringLiteral("Окно А")).show();
    window(QStringLiteral("Окно Б")).show();
    const WindowHandle a = handleWithCaption(QStringLiteral("Окно А"));
    const WindowHandle b = handleWithCaption(QStringLiteral("Окно Б"));

    EXPECT_GT(a, 32u);
    EXPECT_GT(b, 32u);
    EXPECT_LE(a, 0x7fffffffu);
    EXPECT_NE(a, b);
    // A second listing must find the number already given, not hand out a new one.
    EXPECT_EQ(handleWithCaption(QStringLiteral("Окно А")), a);
}

TEST_F(OwnWindows, ShowAndHideByHandleReachTheWidget)
{
    QWidget widget;
    widget.setWindowTitle(QStringLiteral("Velmora - Пример"));
    widget.show();
    const WindowHandle handle = handleWithCaption(QStringLiteral("Velmora - Пример"));
    ASSERT_NE(handle, 0u);

    EXPECT_TRUE(shell::hideWindow(handle));
    EXPECT_FALSE(widget.isVisible());
    EXPECT_EQ(handleWithCaption(QStringLiteral("Velmora - Пример")), handle)
        << "a hidden window is still listed";

    EXPECT_TRUE(shell::showWindow(handle));
    EXPECT_TRUE(widget.isVisible());
}

TEST_F(OwnWindows, HandleOfAClosedWindowNamesNoWindow)
{
    WindowHandle handle = 0;
    {
        // The inner scope destroys the widget while the handle's number lives on outside it.
        QWidget widget;
        widget.setWindowTitle(QStringLiteral("Закрытое"));
        widget.show();
        handle = handleWithCaption(QStringLiteral("Закрытое"));
        ASSERT_NE(handle, 0u);
    }
    EXPECT_FALSE(shell::topLevelWindows().contains(handle));
    EXPECT_EQ(shell::windowCaption(handle), QString());
    EXPECT_FALSE(shell::showWindow(handle));
    EXPECT_FALSE(shell::hideWindow(handle));
    EXPECT_FALSE(shell::showWindow(0));
}

TEST_F(OwnWindows, AWidgetNeverShownIsListedAndKeepsItsHandleWhenShown)
{
    QWidget widget;
    widget.setWindowTitle(QStringLiteral("Velmora - скрытое"));
    // Without a QWindow the listing has to find the widget itself, and the handle must survive the
    // creation of the native window by showWindow() below.
    ASSERT_EQ(widget.windowHandle(), nullptr) << "Qt has made no native window yet";
    const WindowHandle hidden = handleWithCaption(QStringLiteral("Velmora - скрытое"));
    ASSERT_NE(hidden, 0u);

    EXPECT_TRUE(shell::showWindow(hidden));
    EXPECT_TRUE(widget.isVisible());
    EXPECT_EQ(handleWithCaption(QStringLiteral("Velmora - скрытое")), hidden);
    // value(0) gives 0 for an empty list, which cannot equal the handle checked above.
    EXPECT_EQ(shell::topLevelWindows().value(0), hidden) << "shown on top";
}
