/*
 * Checks a popup window against a real X window manager, with a second ordinary window standing in
 * for the application the user came from. SetUp activates that other window first, so showing the
 * popup has an activation to take over and, on hiding, to hand back. Input comes from xdotool and
 * arrives asynchronously, so the tests poll for its effect. A recording delegate shows which
 * events the popup passes on, and a fake activation layer logs which calls were made.
 */
#include "support/DesktopInput.h"
#include "support/FakeWindowActivation.h"
#include "support/RecordingWindowEventDelegate.h"
#include "widgets/PPWindow.h"
#include "widgets/PPWindowController.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Received = RecordingWindowEventDelegate::Received;

// Runs a tool of the test desktop to its end; a failure fails the test.
QString run(const QString& program, const QStringList& arguments)
{
    QString output;
    QString error;
    // The failure is recorded without leaving the function, so cleanup such as the key release in
    // TearDown still goes through.
    if (!desktop::runTool(program, arguments, &output, &error))
        ADD_FAILURE() << error.toStdString();
    return output;
}

void xdotool(const QStringList& arguments)
{
    run(QStringLiteral("xdotool"), arguments);
}

// The popup and another window of the desktop, under the real window manager.
class PPWindowDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the popup is first shown, so the activation layer knows which window is the
        // popup.
        activation.setOurs(&window);
        window.setWindowEventDelegate(&delegate);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("popup"), &window));
        // The popup spans x from 200 to 500 and the other window starts at 600, so a click meant
        // for one cannot land on the other.
        window.setGeometry(200, 200, 300, 200);
        other.setWindowTitle(QStringLiteral("other"));
        other.setGeometry(600, 200, 300, 200);
        other.show();
        other.activateWindow();
        // The other window has to be active before a test begins, as it is the one the popup
        // should remember.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }

    void TearDown() override
    {
        // A key held down by xdotool stays down in the X server after the test, so a test that
        // stopped early would leave Alt pressed for the next one.
        xdotool({QStringLiteral("keyup"), QStringLiteral("Alt_L")});
        window.hide();
        other.hide();
    }

    void showPopup()
    {
        // The request is answered by the window manager later, hence the wait for the window to
        // become active.
        window.showActivated();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the popup did not become the active window";
    }

    // X numbers its buttons: 1 is the left one, 4 and 5 are the wheel turned up and down. The
    // position is relative to the widget.
    void clickAt(const QWidget& widget, QPoint local, const QString& button = QStringLiteral("1"))
    {
        const QPoint global = widget.mapToGlobal(local);
        // --sync waits for the pointer to move, so only when it has to.
        if (QCursor::pos() != global)
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                     QString::number(global.y())});
        xdotool({QStringLiteral("click"), button});
    }

    // Declared before the popup, which holds on to it by reference: members are built in this
    // order and destroyed in reverse.
    FakeWindowActivation activation;
    PPWindow window{activation};
    RecordingWindowEventDelegate delegate;
    QWidget other;
};

TEST_F(PPWindowDesktopTest, ATitleLessPopupTakesTheKeyboardFromTheWindowBefore)
{
    showPopup();
    EXPECT_EQ(activation.remembered(), &other);
    // Tab is among the keys because Qt would normally use it to move the focus, and Escape because
    // it usually closes things. Both have to reach the delegate, in the order typed.
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Tab"), QStringLiteral("a"),
             QStringLiteral("Escape")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return delegate.keys().size() >= 3; }, 5000));
    EXPECT_EQ(delegate.keys(), (QList<int>{Qt::Key_Tab, Qt::Key_A, Qt::Key_Escape}));
    EXPECT_TRUE(window.isVisible()) << "the window does nothing with the keys itself";
}

TEST_F(PPWindowDesktopTest, RealClicksAndWheelTurnsReachTheDelegate)
{
    showPopup();
    clickAt(window, QPoint(40, 150));
    clickAt(window, QPoint(40, 150), QStringLiteral("5")); // wheel down
    clickAt(window, QPoint(40, 150), QStringLiteral("4")); // wheel up
    // An assertion, since the checks below index the first three entries.
    ASSERT_TRUE(QTest::qWaitFor([this] { return delegate.received.size() >= 3; }, 5000));
    ASSERT_EQ(delegate.received.at(0).kind, Received::Mouse);
    EXPECT_EQ(delegate.received.at(0).position.toPoint(), QPoint(40, 150));
    ASSERT_EQ(delegate.received.at(1).kind, Received::Wheel);
    // Qt gives a turn towards the user a negative delta, so button 5 must arrive below zero and
    // button 4 above it.
    EXPECT_LT(delegate.received.at(1).verticalDelta, 0);
    EXPECT_GT(delegate.received.at(2).verticalDelta, 0);
}

TEST_F(PPWindowDesktopTest, IsAUtilityWindowAboveOthersThatTaskBarsLeaveOut)
{
    showPopup();
    // Asked while the popup is shown, because the window manager sets the state and frame
    // properties on a window it manages.
    const QString properties = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId())});
    EXPECT_TRUE(properties.contains(QStringLiteral("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_UTILITY")))
        << properties.toStdString();
    EXPECT_TRUE(properties.contains(QStringLiteral("WM_TRANSIENT_FOR(WINDOW)")));
    EXPECT_TRUE(properties.contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
    EXPECT_TRUE(properties.contains(QStringLiteral("_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0")))
        << "no decorations";
}

TEST_F(PPWindowDesktopTest, HidingWhileActiveHandsActivationBack)
{
    showPopup();
    window.hide();
    // Showing accounts for Remember and then Activate, in that order, as after activation the
    // earlier window could no longer be found. Hiding adds Restore.
    EXPECT_EQ(activation.calls(), (QList<FakeWindowActivation::Call>{FakeWindowActivation::Call::Remember, FakeWindowActivation::Call::Activate, FakeWindowActivation::Call::Restore}));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
}

TEST_F(PPWindowDesktopTest, AfterAClickElsewhereHidingLeavesTheUsersChoice)
{
    showPopup();
    // The middle of the other window, which is 300 by 200.
    clickAt(other, QPoint(150, 100));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other)) << "the click did not move the activation";
    window.hide();
    // The popup was no longer active when it was hidden, so restoring would override the window
    // the user clicked.
    EXPECT_EQ(activation.count(FakeWindowActivation::Call::Restore), 0);
}

TEST_F(PPWindowDesktopTest, OptionDownIsTheAltKeyAtTheMomentOfAsking)
{
    PPWindowController controller(window);
    showPopup();
    EXPECT_FALSE(controller.optionDown());
    // Pressed without a release, so Alt stays down until the keyup further on.
    xdotool({QStringLiteral("keydown"), QStringLiteral("Alt_L")});
    EXPECT_TRUE(QTest::qWaitFor([&controller] { return controller.optionDown(); }, 5000));

    // The user goes to another window and lets Alt go there: the popup never
    // sees the release, the next paste must not be inverted.
    window.hide();
    // Alt has to be let go while the other window is active, so that the release goes there and
    // not to the popup.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    xdotool({QStringLiteral("keyup"), QStringLiteral("Alt_L")});
    // Turns false with the popup hidden, so the answer cannot come from key events the popup has
    // collected.
    EXPECT_TRUE(QTest::qWaitFor([&controller] { return !controller.optionDown(); }, 5000));
    showPopup();
    // Asked once more after the popup is back, in case showing it brought an old state of the key
    // along.
    EXPECT_FALSE(controller.optionDown());
}

} // namespace
