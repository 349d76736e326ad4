// Under a platform without X (offscreen), the X11 layers give empty answers
// and never fail; our own windows are still shown.
#include "platform/X11FrontApplication.h"
#include "platform/X11ServerClock.h"
#include "platform/X11WindowActivation.h"
#include "platform/X11Windows.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(PlatformWithoutDisplay, FrontApplicationIsEmpty)
{
    // Stops the test where an X display is available, since the answer would then depend on the
    // desktop.
    ASSERT_FALSE(X11Windows().isValid());
    EXPECT_TRUE(X11FrontApplication().identity().isEmpty());
}

TEST(PlatformWithoutDisplay, WindowQueriesAreEmpty)
{
    const X11Windows windows;
    EXPECT_EQ(windows.activeWindow(), 0u);
    // An arbitrary window number; without a display no window exists.
    EXPECT_FALSE(windows.exists(1));
    EXPECT_TRUE(windows.textProperty(1, "WM_CLASS").isEmpty());
    EXPECT_TRUE(windows.displayName().isEmpty());
    // Has no result to check; it only has to return.
    windows.requestActivation(1, 0, 0);
}

TEST(PlatformWithoutDisplay, ServerClockGivesCurrentTime)
{
    // 0 is X's CurrentTime.
    EXPECT_EQ(X11ServerClock(QByteArray()).now(), 0u);
}

TEST(PlatformWithoutDisplay, ActivationStillShowsOurWindow)
{
    X11WindowActivation activation;
    QWidget window;
    // There is no active window to remember, so the restore below has nothing to go back to.
    activation.rememberActiveWindow();
    activation.activate(&window);
    EXPECT_TRUE(window.isVisible());
    activation.restoreRememberedWindow();
    // A null window must be accepted.
    activation.activate(nullptr);
}

} // namespace
