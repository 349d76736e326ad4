/*
 * Checks the paste logic against fakes for the pasteboard, the keystroke and the window
 * activation, so each step can be counted and timed. A paste writes the text and notes the write
 * at once; the keystroke follows from the event loop, so tests first look at the immediate effects
 * and then wait for the post. Alerts are answered by a stub that records them. The hand-back tests
 * use real Qt windows and compare which one has the focus at the moment of the post.
 */
#include "engine/PasteService.h"
#include "support/DesktopInput.h"
#include "support/FakeKeyStroker.h"
#include "support/FakePasteboard.h"
#include "support/FakeWindowActivation.h"
#include "support/RecordingOwnWrites.h"
#include "widgets/Alerts.h"
#include "widgets/PPWindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr int kDeadline = 5000;

class PasteServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stub returns at once, so an alert cannot block the test in a modal loop. It captures
        // the fixture, which is why TearDown has to remove it before the fixture is destroyed.
        alerts::setModalRunnerForTesting([this](const AlertSpec& spec) {
            alerts.append(spec);
            return alertAnswer;
        });
        service.setOwnWrites(&ownWrites);
    }
    void TearDown() override { alerts::setModalRunnerForTesting({}); }

    // Compares for equality and returns at the first match: posted(1) does not notice a second
    // keystroke that comes later, and a count already passed runs into the deadline.
    bool posted(int count)
    {
        return QTest::qWaitFor([&] { return keyStroker.posts() == count; }, kDeadline);
    }

    FakePasteboard pasteboard;
    FakeKeyStroker keyStroker;
    FakeWindowActivation activation;
    RecordingOwnWrites ownWrites;
    // Declared after the fakes it is built from, so it is destroyed before them.
    PasteService service{pasteboard, keyStroker, activation};
    QList<AlertSpec> alerts;
    // What the stubbed alert returns: 0 for the first button, 1 for the second, -1 for an alert
    // closed without an answer.
    int alertAnswer = 0;
};

class PasteServiceWriteOnly : public PasteServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PasteServiceWriteOnly, WritesAndNotesTheOwnWriteOnly)
{
    const bool ignoreChangeEvent = GetParam();
    // This copy does not show up in writes(), so the list checked below holds the service's text
    // alone.
    pasteboard.copy(QStringLiteral("from another application"));

    service.paste(QStringLiteral("ours"), false, ignoreChangeEvent, 200ms);

    EXPECT_EQ(pasteboard.writes(), QStringList{QStringLiteral("ours")});
    EXPECT_EQ(pasteboard.string(), QStringLiteral("ours"));
    // The capture is told of exactly the change our write made.
    EXPECT_EQ(ownWrites.writes(),
              (QList<RecordingOwnWrites::Write>{{pasteboard.changeCount(), ignoreChangeEvent}}));
    ASSERT_TRUE(desktop::drainPostedEvents());
    // With no keystroke wanted, the permission is not even asked for, so a plain copy cannot raise
    // the alert.
    EXPECT_EQ(keyStroker.trustQueries(), 0);
    EXPECT_EQ(keyStroker.posts(), 0);
    EXPECT_TRUE(alerts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Flags, PasteServiceWriteOnly, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "IgnoringTheChange" : "RecordingTheChange";
                         });

TEST_F(PasteServiceTest, WithoutTheCaptureServiceTheWriteStillHappens)
{
    // This instance gets no setOwnWrites call, unlike the fixture's own service.
    PasteService alone{pasteboard, keyStroker, activation};
    alone.paste(QStringLiteral("text"), true, true, 0ms);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("text"));
    EXPECT_TRUE(posted(1));
}

TEST_F(PasteServiceTest, PostsTheKeystrokeAfterTheDelay)
{
    QElapsedTimer clock;
    qint64 postedAfter = -1;
    // Takes the time inside the post itself, so the polling interval of the wait is not counted.
    // The initial -1 fails the check below if the callback never runs.
    keyStroker.onPost = [&] { postedAfter = clock.elapsed(); };

    clock.start();
    service.paste(QStringLiteral("history entry"), true, false, 200ms);
    EXPECT_EQ(keyStroker.posts(), 0);
    ASSERT_TRUE(posted(1));
    // A precise timer; the elapsed milliseconds may round one down.
    EXPECT_GE(postedAfter, 199);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("history entry"));
    EXPECT_EQ(ownWrites.writes().size(), 1);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(PasteServiceTest, ZeroDelayPostsOnALaterTurnAfterTheCallerReturned)
{
    service.paste(QStringLiteral("queue head"), true, true, 0ms);
    EXPECT_EQ(keyStroker.posts(), 0) << "posted before the caller returned";
    EXPECT_TRUE(posted(1));
}

TEST_F(PasteServiceTest, ANegativeDelayCountsAsNone)
{
    service.paste(QStringLiteral("text"), true, false, -5ms);
    EXPECT_TRUE(posted(1));
}

TEST_F(PasteServiceTest, EveryPasteSchedulesItsOwnKeystroke)
{
    // The event loop does not run between the two calls, so both keystrokes are pending together;
    // a single restarted timer would give one post instead of two.
    service.paste(QStringLiteral("one"), true, false, 0ms);
    service.paste(QStringLiteral("two"), true, false, 0ms);
    EXPECT_TRUE(posted(2));
    EXPECT_EQ(pasteboard.writes(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

class PasteServiceUntrusted : public PasteServiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(PasteServiceUntrusted, ShowsWhyAndPostsNothing)
{
    keyStroker.setTrusted(false);
    alertAnswer = GetParam();

    service.paste(QStringLiteral("left on the clipboard"), true, true, 0ms);

    // Checked without running the event loop: the alert is raised inside paste(), not on a later
    // turn.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().message, qtTrId("msg.accessibility-check"));
    // qtTrId returns the id itself when no translation is found, so the comparison above would
    // pass even with the text missing.
    EXPECT_NE(alerts.first().message, QStringLiteral("msg.accessibility-check")) << "no English text";
    EXPECT_EQ(alerts.first().buttons, (QStringList{qtTrId("button.ok"), qtTrId("button.cancel")}));
    EXPECT_FALSE(alerts.first().critical);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("left on the clipboard"));
    // The missing permission stops only the keystroke; the text is still written and noted, so the
    // user can paste it by hand.
    EXPECT_EQ(ownWrites.writes(), (QList<RecordingOwnWrites::Write>{{pasteboard.changeCount(), true}}));
    ASSERT_TRUE(desktop::drainPostedEvents());
    EXPECT_EQ(keyStroker.posts(), 0);
}

// OK (which has nothing to open here), Cancel, and the alert closed without
// an answer.
INSTANTIATE_TEST_SUITE_P(Answers, PasteServiceUntrusted, ::testing::Values(0, 1, -1),
                         [](const auto& info) {
                             return info.param == 0 ? "Ok" : info.param == 1 ? "Cancel" : "Dismissed";
                         });

// Windows of the test program: "ours" (the popup), "before" (the window that
// was active when the popup came up) and a dialog of ours.
class PasteServiceHandBack : public PasteServiceTest {
protected:
    void SetUp() override
    {
        PasteServiceTest::SetUp();
        before.setWindowTitle(QStringLiteral("before"));
        ours.setWindowTitle(QStringLiteral("ours"));
        dialog.setWindowTitle(QStringLiteral("dialog"));
        before.resize(200, 100);
        ours.resize(200, 100);
        dialog.resize(200, 100);
        activation.setOurs(&ours);
        // The focus is sampled at the instant of the post, since it may move again before the test
        // gets to look.
        keyStroker.onPost = [this] { focusAtPost = QGuiApplication::focusWindow(); };
    }

    // The order is essential: the previous window is remembered before ours is activated, or ours
    // would be the one remembered. The call count is taken last, so pasteCalls() leaves out the
    // calls made here. With a null previous, no window is activated first.
    bool showOursOver(QWidget* previous)
    {
        if (previous && !desktop::activate(previous))
            return false;
        activation.rememberActiveWindow();
        activation.activate(&ours);
        callsBefore = activation.calls().size();
        return QTest::qWaitForWindowActive(&ours);
    }

    // The calls the paste made.
    QList<FakeWindowActivation::Call> pasteCalls() const { return activation.calls().mid(callsBefore); }

    QWidget before;
    PPWindow ours{activation};
    QWidget dialog;
    QPointer<QWindow> focusAtPost;
    qsizetype callsBefore = 0;
};

TEST_F(PasteServiceHandBack, GivesTheKeyboardBackBeforeTheKeystroke)
{
    ASSERT_TRUE(showOursOver(&before));

    service.paste(QStringLiteral("text"), true, false, 0ms);

    ASSERT_TRUE(posted(1));
    EXPECT_EQ(pasteCalls(), QList{FakeWindowActivation::Call::Restore});
    // A Restore call alone would not prove the order; the focus seen at the post shows that the
    // hand-back had finished by then.
    EXPECT_EQ(focusAtPost, before.windowHandle()) << "posted while ours still had the keyboard";
}

TEST_F(PasteServiceHandBack, LeavesTheKeyboardWithADialogOfOurs)
{
    // The popup came up over "before" and hid; then a dialog took the
    // keyboard, and the queue's Ctrl+V was typed in it.
    ASSERT_TRUE(showOursOver(&before));
    ours.hide();
    ASSERT_TRUE(desktop::activate(&dialog));
    // Counted anew, so that calls recorded while the popup hid and the dialog came up are not
    // taken for the paste's.
    callsBefore = activation.calls().size();

    service.paste(QStringLiteral("text"), true, true, 0ms);

    ASSERT_TRUE(posted(1));
    EXPECT_TRUE(pasteCalls().isEmpty());
    EXPECT_EQ(focusAtPost, dialog.windowHandle());
}

TEST_F(PasteServiceHandBack, LeavesTheActivationAloneWhenNoneOfOursIsActive)
{
    // The precondition of this case: no window has been shown, so there is no focus to hand back.
    // Without showOursOver the whole call list has to be empty.
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
    service.paste(QStringLiteral("text"), true, false, 0ms);
    ASSERT_TRUE(posted(1));
    EXPECT_TRUE(activation.calls().isEmpty());
}

TEST_F(PasteServiceHandBack, PostsAllTheSameWhenNoWindowTakesTheKeyboard)
{
    // Nothing to go back to: the keystroke is not lost, it comes once the
    // wait for the hand-back is over.
    ASSERT_TRUE(showOursOver(nullptr));

    service.paste(QStringLiteral("text"), true, false, 0ms);
    ASSERT_TRUE(desktop::drainPostedEvents());
    // Even with a zero delay nothing is posted yet, because the service is still waiting for ours
    // to lose the focus.
    EXPECT_EQ(keyStroker.posts(), 0);
    EXPECT_EQ(pasteCalls(), QList{FakeWindowActivation::Call::Restore});
    EXPECT_TRUE(posted(1));
    // The focus never moved, so the late keystroke goes out while ours still has it.
    EXPECT_EQ(focusAtPost, ours.windowHandle());
}

} // namespace
