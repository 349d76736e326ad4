/*
 * Runs a real PPWindow with three child widgets and sends it keys, clicks and wheel events to see
 * which of them arrive at its delegate and in what state. The recording delegate keeps what it
 * gets in order, so the tests can compare whole sequences. A fake activation object takes the
 * place of the desktop layer and logs the Remember, Activate and Restore calls the popup makes as
 * it shows and hides. Tests that depend on focus or activation wait until the window is active
 * before they go on.
 */
#include "support/FakeWindowActivation.h"
#include "support/RecordingWindowEventDelegate.h"
#include "widgets/PPWindow.h"
#include "widgets/PPWindowController.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Received = RecordingWindowEventDelegate::Received;

// The popup with a little of what the main view puts in it: a search field,
// a button and a label.
class PPWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake can be told about the popup only now, because the window's constructor already
        // needed the fake.
        activation.setOurs(&window);
        window.setWindowEventDelegate(delegate.get());
        auto* layout = new QVBoxLayout(&window);
        search = new QLineEdit(&window);
        button = new QPushButton(QStringLiteral("row"), &window);
        label = new QLabel(QStringLiteral("info"), &window);
        layout->addWidget(search);
        layout->addWidget(button);
        layout->addWidget(label);
        window.resize(300, 200);
    }

    void TearDown() override
    {
        // Both windows are hidden while all members still exist. Members are destroyed in reverse
        // order, so without this the popup would still be visible when other and the delegate are
        // already gone.
        window.hide();
        other.hide();
    }

    void showActive()
    {
        window.showActivated();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    FakeWindowActivation activation;
    // Built from activation, so it must be declared after it; reverse destruction then removes the
    // window before the object it refers to.
    PPWindow window{activation};
    std::unique_ptr<RecordingWindowEventDelegate> delegate = std::make_unique<RecordingWindowEventDelegate>();
    QLineEdit* search = nullptr;
    QPushButton* button = nullptr;
    QLabel* label = nullptr;
    QWidget other; // another window of the desktop
};

TEST_F(PPWindowTest, IsAFramelessToolWindowKeptOnTopThatSurvivesClosing)
{
    const Qt::WindowFlags flags = window.windowFlags();
    // The mask strips the hint bits and leaves the window type. Qt::Tool shares bits with other
    // types, so comparing the masked value is stricter than testing a flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    // QPointer turns null when its object is destroyed, so a value that is still set after close()
    // shows the window object lived on.
    QPointer<PPWindow> alive(&window);
    window.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive);
}

TEST_F(PPWindowTest, EveryKeyThatReachesTheWindowGoesToTheDelegateAlone)
{
    showActive();
    // With the field disabled, the button is the next widget that Tab could move to, which gives
    // the focus check at the end something to detect.
    search->setEnabled(false);
    window.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &window);

    QTest::keyClick(&window, Qt::Key_Tab);
    QTest::keyClick(&window, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);

    // Modifier keys are key presses too; the delegate's key map skips them.
    EXPECT_EQ(delegate->keys(), (QList<int>{Qt::Key_Tab, Qt::Key_Shift, Qt::Key_Backtab, Qt::Key_Control, Qt::Key_A,
                                            Qt::Key_Escape, Qt::Key_Return}));
    // Index 4 is the A key: Tab, Shift, Backtab and Control come before it, since a click with a
    // modifier also presses the modifier key.
    EXPECT_EQ(delegate->received.at(4).modifiers, Qt::ControlModifier);
    // The window's own Tab handling would have moved the focus to the button.
    EXPECT_EQ(QApplication::focusWidget(), &window);
    // Escape was among the keys, so the window does not hide on it by itself.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(PPWindowTest, KeysTheFocusedFieldTakesNeverReachTheDelegate)
{
    showActive();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("ab"));
    EXPECT_EQ(search->text(), QStringLiteral("ab"));
    EXPECT_TRUE(delegate->received.isEmpty());

    // The field passes Down on, and the window hands it over.
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(delegate->keys(), QList<int>{Qt::Key_Down});
}

TEST_F(PPWindowTest, WithoutADelegateKeysAreDropped)
{
    showActive();
    window.setFocus();
    // The delegate is destroyed without being unset first. The window has to report null
    // afterwards, or the key clicks below would go to a deleted object.
    delegate.reset();
    EXPECT_EQ(window.windowEventDelegate(), nullptr);

    QTest::keyClick(&window, Qt::Key_Tab);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &window) << "Tab was not handled by the window either";
    EXPECT_TRUE(window.isVisible());

    // Mouse presses still get the window's own handling, and nothing more.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 195));
}

TEST_F(PPWindowTest, ClearingTheDelegateStopsForwarding)
{
    showActive();
    window.setFocus();
    // Here the delegate stays alive, so its empty record proves that the window let go of it.
    window.setWindowEventDelegate(nullptr);
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_TRUE(delegate->received.isEmpty());
}

TEST_F(PPWindowTest, MousePressesReachTheDelegateAfterTheWindowsOwnHandling)
{
    showActive();
    // Five pixels from the left and bottom edges of the 300x200 window, in the layout's margin, so
    // no child gets the press.
    const QPoint blank(5, 195);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ShiftModifier, blank);

    // A press on the disabled search field is the window's too, at its place
    // in the window.
    search->setEnabled(false);
    const QPoint onSearch(10, 5);
    QTest::mouseClick(search, Qt::LeftButton, {}, onSearch);

    ASSERT_EQ(delegate->received.size(), 2);
    const Received& first = delegate->received.at(0);
    EXPECT_EQ(first.kind, Received::Mouse);
    EXPECT_EQ(first.position, QPointF(blank));
    EXPECT_EQ(first.modifiers, Qt::ShiftModifier);
    // QWidget's own handler has already run: it leaves the press ignored.
    EXPECT_FALSE(first.acceptedOnArrival);
    EXPECT_EQ(delegate->received.at(1).position, QPointF(search->mapTo(&window, onSearch)));
}

TEST_F(PPWindowTest, PressesAChildTakesStayWithTheChild)
{
    showActive();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_TRUE(delegate->received.isEmpty());
}

TEST_F(PPWindowTest, WheelEventsReachTheDelegateAfterTheWindowsOwnHandling)
{
    showActive();
    const QPointF at(20, 190);
    // One wheel notch is 120 in Qt's angle delta, negative when turned towards the user. The sign
    // must reach the delegate unchanged.
    QWheelEvent down(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QWheelEvent up(at, window.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &down);
    QApplication::sendEvent(&window, &up);

    ASSERT_EQ(delegate->received.size(), 2);
    EXPECT_EQ(delegate->received.at(0).kind, Received::Wheel);
    EXPECT_EQ(delegate->received.at(0).verticalDelta, -120);
    EXPECT_EQ(delegate->received.at(1).verticalDelta, 120);
    EXPECT_FALSE(delegate->received.at(0).acceptedOnArrival);
}

TEST_F(PPWindowTest, ShowingRemembersTheActiveWindowThenActivatesThePopup)
{
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    window.showActivated();
    // Remember has to come first: once the popup is active, the window that was in front can no
    // longer be found by asking for the active one. The list is compared before any events are
    // processed, so both calls must happen inside showActivated().
    EXPECT_EQ(activation.calls(), (QList<FakeWindowActivation::Call>{FakeWindowActivation::Call::Remember, FakeWindowActivation::Call::Activate}));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(activation.remembered(), &other);
}

TEST_F(PPWindowTest, HidingWhileActiveHandsActivationBack)
{
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    showActive();

    window.hide();
    // Checked right after hide() returns, so the hand back is part of hiding and not of a later
    // event.
    EXPECT_EQ(activation.calls().last(), FakeWindowActivation::Call::Restore);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
}

TEST_F(PPWindowTest, HidingAfterTheUserWentElsewhereLeavesActivationAlone)
{
    showActive();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    window.hide();
    EXPECT_EQ(activation.count(FakeWindowActivation::Call::Restore), 0);
    window.hide();
    EXPECT_EQ(activation.count(FakeWindowActivation::Call::Restore), 0) << "hiding a hidden popup";
}

TEST_F(PPWindowTest, ShowingAVisiblePopupBringsItForwardAgain)
{
    showActive();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    window.showActivated();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // One call comes from showActive() and one from the second show, so being visible already does
    // not skip the activation.
    EXPECT_EQ(activation.count(FakeWindowActivation::Call::Activate), 2);
}

TEST_F(PPWindowTest, OptionDownFollowsTheAltKeyAsItIsNow)
{
    PPWindowController controller(window);
    EXPECT_EQ(&controller.window(), &window);
    showActive();
    EXPECT_FALSE(controller.optionDown());
    // The press carries the Alt flag and the release does not, so each event gives the keyboard
    // state that holds after it.
    QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(controller.optionDown());
    QTest::keyRelease(&window, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(controller.optionDown());
}

} // namespace
