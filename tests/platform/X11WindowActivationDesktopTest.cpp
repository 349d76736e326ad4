// Handing activation between another application's window and ours, through
// openbox on the test desktop.
#include "platform/X11ServerClock.h"
#include "platform/X11WindowActivation.h"
#include "platform/X11Windows.h"
#include "support/QtMessageRecorder.h"
#include "support/X11TestClient.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Starts each test with another client's window active and our own widget still hidden. The
// parameter gives the widget's window flags, so each TEST_P runs once as a plain window and once
// as a frameless tool window that stays on top.
class X11WindowActivationDesktopTest : public ::testing::TestWithParam<Qt::WindowFlags> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(X11Windows().isValid()) << "Qt is not on an X11 display";
        ASSERT_TRUE(client.isOpen());
        ours.setWindowFlags(GetParam());
        ours.resize(240, 160);
        other = client.createWindow("other", "TovalyOther");
        ASSERT_NE(other, 0u);
        client.requestActivation(other);
        // Waiting matters because activation goes through the window manager. Without it,
        // rememberActiveWindow() could read whichever window was active before.
        ASSERT_TRUE(client.waitUntilActive(other));
    }

    void TearDown() override
    {
        // X errors arrive later than the request that caused them and reach Qt only as log
        // messages, so they are looked for at the end of the test.
        EXPECT_TRUE(messages.matching(QStringLiteral("XCB error")).isEmpty())
            << messages.messages().join(QLatin1Char('\n')).toStdString();
    }

    bool waitUntilOursIsActive()
    {
        // This is the window manager's view, read from the X server. Qt's own idea of the active
        // window can lag behind it and is checked separately.
        return QTest::qWaitFor([&] { return ours.isVisible() && client.activeWindow() == ours.winId(); },
                               5000);
    }

    QtMessageRecorder messages;
    X11TestClient client;
    X11WindowActivation activation;
    QWidget ours;
    X11TestClient::WindowId other = 0;
};

TEST_P(X11WindowActivationDesktopTest, HandsActivationBackToTheWindowFromBefore)
{
    activation.rememberActiveWindow();
    activation.activate(&ours);
    ASSERT_TRUE(waitUntilOursIsActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ours.isActiveWindow(); }, 5000));

    activation.restoreRememberedWindow();
    ASSERT_TRUE(client.waitUntilActive(other));

    // Shown again over the other window while already visible.
    activation.rememberActiveWindow();
    activation.activate(&ours);
    ASSERT_TRUE(waitUntilOursIsActive());
    activation.restoreRememberedWindow();
    EXPECT_TRUE(client.waitUntilActive(other));
}

TEST_P(X11WindowActivationDesktopTest, HandingBackBeforeOurWindowIsMappedIsNotUndone)
{
    // Shown and dismissed before Qt has heard of the map: the window manager
    // has taken our window on, Qt's event loop has not run since.
    activation.rememberActiveWindow();
    activation.activate(&ours);
    ASSERT_TRUE(client.syncWithWindowManager(5000, false));
    // Qt answers the manager's WM_TAKE_FOCUS late, with the manager's time;
    // the hand-back must come later than that, as any human one does.
    ASSERT_TRUE(client.waitForServerTimeAfter(client.serverTime()));
    activation.restoreRememberedWindow();

    // The late danger comes when Qt learns of the map and might activate the widget again. The
    // final check therefore waits until the widget is exposed and the window manager has caught
    // up; made earlier, it would pass too soon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ours.windowHandle()->isExposed(); }, 5000));
    ASSERT_TRUE(client.syncWithWindowManager());
    EXPECT_EQ(client.activeWindow(), other);
}

TEST_P(X11WindowActivationDesktopTest, ActivatingTwiceBeforeTheMapStillWaitsForIt)
{
    activation.rememberActiveWindow();
    activation.activate(&ours);
    // The second call finds the widget shown but not yet mapped. It must not take it for a visible
    // window that can be activated at once, or the hand-back below could be undone.
    activation.activate(&ours);
    ASSERT_TRUE(client.syncWithWindowManager(5000, false));
    ASSERT_TRUE(client.waitForServerTimeAfter(client.serverTime()));
    activation.restoreRememberedWindow();

    ASSERT_TRUE(QTest::qWaitFor([&] { return ours.windowHandle()->isExposed(); }, 5000));
    ASSERT_TRUE(client.syncWithWindowManager());
    EXPECT_EQ(client.activeWindow(), other);
}

TEST_P(X11WindowActivationDesktopTest, RememberingWhileOursIsActiveKeepsTheEarlierWindow)
{
    activation.rememberActiveWindow();
    activation.activate(&ours);
    ASSERT_TRUE(waitUntilOursIsActive());

    // The active window is now our own. Remembering it would make the restore hand activation back
    // to ourselves, so the earlier window has to be kept.
    activation.rememberActiveWindow();
    activation.restoreRememberedWindow();
    EXPECT_TRUE(client.waitUntilActive(other));
}

TEST_P(X11WindowActivationDesktopTest, RememberedWindowThatIsGoneIsIgnored)
{
    activation.rememberActiveWindow();
    activation.activate(&ours);
    ASSERT_TRUE(waitUntilOursIsActive());

    client.destroyWindow(other);
    activation.restoreRememberedWindow();
    // With its target destroyed, the restore must leave the activation where it is.
    EXPECT_EQ(client.activeWindow(), ours.winId());

    // A second window still gets the activation back afterwards.
    const auto second = client.createWindow("second", "TovalySecond");
    ASSERT_NE(second, 0u);
    client.requestActivation(second);
    ASSERT_TRUE(client.waitUntilActive(second));
    // Ours is not the active window now, so this call replaces the window that is gone with the
    // second one.
    activation.rememberActiveWindow();
    activation.activate(&ours);
    ASSERT_TRUE(waitUntilOursIsActive());
    activation.restoreRememberedWindow();
    EXPECT_TRUE(client.waitUntilActive(second));
}

TEST(X11ServerClock, ReadsTheServersTimeNow)
{
    X11ServerClock clock(X11Windows().displayName());
    X11TestClient client;
    // The clock's reading is taken between two readings by another client and must lie between
    // them. Equal values are allowed, since server time counts in milliseconds and the calls can
    // fall into the same one.
    const quint32 before = client.serverTime();
    const quint32 now = clock.now();
    EXPECT_GE(now, before);
    EXPECT_GT(now, 0u);
    EXPECT_LE(now, client.serverTime());
}

// The function names the variants, so results read "Plain" or "FramelessTool" instead of an index.
// Qt::Tool shares a bit with Qt::Window, but testFlag() wants all of its bits, so the plain window
// does not match.
INSTANTIATE_TEST_SUITE_P(Windows, X11WindowActivationDesktopTest, ::testing::Values(
    Qt::WindowFlags(Qt::Window),
    Qt::WindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)),
    [](const ::testing::TestParamInfo<Qt::WindowFlags>& info) {
        return std::string(info.param.testFlag(Qt::Tool) ? "FramelessTool" : "Plain");
    });

} // namespace
