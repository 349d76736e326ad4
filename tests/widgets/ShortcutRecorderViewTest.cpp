/*
 * Tests the recorder with made up key events and a fake keyboard layout, so results do not depend
 * on the keyboard of the machine. A test starts recording with a click on the button, plays a list
 * of key steps and then compares the binding, the button's text, the signal count and the
 * callback's record. While recording, the button grabs the keyboard, and events built by hand are
 * sent to that grabber. The tests also pin down the order of a change: first the binding, then the
 * signal, then the callback.
 */
#include "platform/HotKeyCombination.h"
#include "support/FakeKeyboardLayout.h"
#include "widgets/ShortcutRecorderView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyleHints>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>
#include <optional>
#include <vector>

namespace {

using HK = HotKeyCombination;
using Combination = std::optional<HotKeyCombination>;

// One step of what the user does on the keyboard while recording.
struct Key {
    // Click stands for a press and a release. Press and Release stand for one event each, which
    // the double tap cases need in order to set the state of every event.
    enum Action { Click, Press, Release } action;
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    quint32 keycode = 0; // the X keycode, for a click
};

// X keycodes of a US layout, and the keys they type without Shift.
constexpr quint32 KEYCODE_1 = 10;
// The layout is asked with these codes, so a "+" typed with Shift can be traced back to the "="
// key.
constexpr quint32 KEYCODE_EQUAL = 21;
constexpr quint32 KEYCODE_Q = 24;

class RecorderTest : public ::testing::Test {
public:
    void SetUp() override { make(std::nullopt, true); }

    // Can be called again within a test: assigning the new window deletes the old one together
    // with its recorder. Without withOnChange the callback stays empty, which the recorder has to
    // accept.
    void make(const Combination& initial, bool withOnChange)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        ShortcutRecorderView::OnChange onChange;
        if (withOnChange) {
            onChange = [this](const Combination& c) {
                changes.push_back(c);
                // Taken inside the callback, these two values show what was already done when it
                // ran. A count of -1 would mean that the callback came before the spy was
                // attached.
                bindingDuringOnChange = recorder->combination();
                signalsBeforeOnChange = edits ? edits->size() : -1;
            };
        }
        recorder = new ShortcutRecorderView(initial, onChange);
        // Replaces the layout before any key is sent. The keyboard member is declared before the
        // window, so it is destroyed after the recorder that uses it.
        recorder->setKeyboardLayout(keyboard);
        layout->addWidget(recorder);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edits = std::make_unique<QSignalSpy>(recorder, &ShortcutRecorderView::combinationEdited);
    }

    // The two buttons are told apart by class alone, so a second QPushButton in the recorder could
    // make this find the wrong one.
    QPushButton* face() const { return recorder->findChild<QPushButton*>(); }
    QToolButton* clearButton() const { return recorder->findChild<QToolButton*>(); }

    void startRecording()
    {
        QTest::mouseClick(face(), Qt::LeftButton);
        ASSERT_TRUE(recorder->isRecording());
    }

    // Through the window, the way the system delivers keys.
    void perform(const std::vector<Key>& keys)
    {
        QWindow* w = window->windowHandle();
        for (const Key& k : keys) {
            switch (k.action) {
            case Key::Click:
                if (k.keycode == 0) {
                    // This path goes through the native window, so window shortcuts get their
                    // chance at the key, unlike with the events sent directly below.
                    QTest::keyClick(w, Qt::Key(k.key), k.modifiers);
                    break;
                }
                // What X delivers: the key Qt names with the keycode it came from.
                for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    QKeyEvent event(type, k.key, k.modifiers, k.keycode, 0, 0);
                    // A direct event skips Qt's choice of receiver, so the grabber is looked up
                    // here. It is looked up for each event, because the press may end the
                    // recording and release the grab before the key comes up.
                    QWidget* receiver = QWidget::keyboardGrabber();
                    QCoreApplication::sendEvent(receiver ? receiver : window.get(), &event);
                }
                break;
            case Key::Press:
            case Key::Release: {
                // One event with exactly this state, as X gives it: a
                // modifier's own flag is absent when it goes down and present
                // when it comes up.
                QKeyEvent event(k.action == Key::Press ? QEvent::KeyPress : QEvent::KeyRelease,
                                k.key, k.modifiers);
                QWidget* receiver = QWidget::keyboardGrabber();
                QCoreApplication::sendEvent(receiver ? receiver : window.get(), &event);
                break;
            }
            }
        }
    }

    // Knows just the three keys the cases use. Q is included so that a case can show the layout
    // being left alone when Shift is not held.
    FakeKeyboardLayout keyboard = [] {
        FakeKeyboardLayout us;
        us.setUnshiftedKey(KEYCODE_1, Qt::Key_1);
        us.setUnshiftedKey(KEYCODE_EQUAL, Qt::Key_Equal);
        us.setUnshiftedKey(KEYCODE_Q, Qt::Key_Q);
        return us;
    }();
    std::unique_ptr<QWidget> window;
    ShortcutRecorderView* recorder = nullptr;
    std::unique_ptr<QSignalSpy> edits;
    std::vector<Combination> changes;
    Combination bindingDuringOnChange;
    qsizetype signalsBeforeOnChange = -1;
};

// Press and release carry the same state, and held names other modifiers that are down meanwhile.
// The modifier's own flag is absent from both; the ReleaseStateCarriesTheModifier case covers the
// form where the release has it.
std::vector<Key> tap(int key, Qt::KeyboardModifiers held = Qt::NoModifier)
{
    return {{Key::Press, key, held}, {Key::Release, key, held}};
}
// Joins key steps so that cases read as a sequence: two taps added together give four events.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct RecordCase {
    const char* name;
    std::vector<Key> keys;
    Combination recorded; // none: nothing recorded, still recording
    QString shown;
};

void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecorderKeys : public RecorderTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecorderKeys, RecordsWhatTheKeysMake)
{
    const RecordCase& c = GetParam();
    startRecording();
    perform(c.keys);
    // A case without a combination expects the recorder to go on waiting, with nothing reported
    // and the prompt still on the button. Its shown text is not looked at.
    if (c.recorded) {
        EXPECT_FALSE(recorder->isRecording());
        EXPECT_EQ(recorder->combination(), c.recorded);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.at(0), c.recorded);
        EXPECT_EQ(recorder->faceText(), c.shown);
        EXPECT_EQ(face()->text(), c.shown);
    } else {
        EXPECT_TRUE(recorder->isRecording());
        EXPECT_EQ(recorder->combination(), std::nullopt);
        EXPECT_TRUE(changes.empty());
        EXPECT_EQ(edits->size(), 0);
        EXPECT_EQ(recorder->faceText(), QStringLiteral("Type a shortcut…"));
    }
}

const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// With Shift held, the key is looked up by keycode: Key_Exclam from keycode 10 becomes Key_1.
// Without Shift the typed key stays, so "@" from the Q key remains "@". A double tap needs both
// taps complete, of the same modifier, with no other key between them and no other modifier held.
// In the last case X arrives while Ctrl is down for the second time, so the result is Ctrl+X and
// not a double tap.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderKeys,
    ::testing::Values(
        RecordCase{"CtrlShiftV", {{Key::Click, Qt::Key_V, CtrlShift}},
                   HK::withKey(Qt::Key_V, HK::Command | HK::Shift), "Ctrl+Shift+V"},
        RecordCase{"AltF4", {{Key::Click, Qt::Key_F4, Qt::AltModifier}},
                   HK::withKey(Qt::Key_F4, HK::Option), "Alt+F4"},
        RecordCase{"SuperE", {{Key::Click, Qt::Key_E, Qt::MetaModifier}},
                   HK::withKey(Qt::Key_E, HK::Control), "Super+E"},
        RecordCase{"FunctionKeyAlone", {{Key::Click, Qt::Key_F5}}, HK::withKey(Qt::Key_F5, 0),
                   "F5"},
        RecordCase{"ShiftedDigitIsTheDigitKey", {{Key::Click, Qt::Key_Exclam, CtrlShift, KEYCODE_1}},
                   HK::withKey(Qt::Key_1, HK::Command | HK::Shift), "Ctrl+Shift+1"},
        RecordCase{"ShiftedEqualIsTheEqualKey", {{Key::Click, Qt::Key_Plus, CtrlShift, KEYCODE_EQUAL}},
                   HK::withKey(Qt::Key_Equal, HK::Command | HK::Shift), "Ctrl+Shift+="},
        RecordCase{"WithoutShiftTheKeyIsWhatItTypes", {{Key::Click, Qt::Key_At, Qt::ControlModifier, KEYCODE_Q}},
                   HK::withKey(Qt::Key_At, HK::Command), "Ctrl+@"},
        RecordCase{"ShiftedDigitAloneIsNotAHotKey", {{Key::Click, Qt::Key_Exclam, Qt::ShiftModifier, KEYCODE_1}},
                   std::nullopt, ""},
        RecordCase{"KeypadFlagIsNoModifier",
                   {{Key::Click, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier}},
                   HK::withKey(Qt::Key_1, HK::Command), "Ctrl+1"},
        RecordCase{"CtrlDoubleTap", tap(Qt::Key_Control) + tap(Qt::Key_Control),
                   HK::doubledModifier(HK::Command), "Ctrl double tap"},
        RecordCase{"ShiftDoubleTap", tap(Qt::Key_Shift) + tap(Qt::Key_Shift),
                   HK::doubledModifier(HK::Shift), "Shift double tap"},
        RecordCase{"SuperDoubleTap", tap(Qt::Key_Super_L) + tap(Qt::Key_Super_L),
                   HK::doubledModifier(HK::Control), "Super double tap"},
        RecordCase{"ReleaseStateCarriesTheModifier",
                   std::vector<Key>{{Key::Press, Qt::Key_Alt},
                                    {Key::Release, Qt::Key_Alt, Qt::AltModifier},
                                    {Key::Press, Qt::Key_Alt},
                                    {Key::Release, Qt::Key_Alt, Qt::AltModifier}},
                   HK::doubledModifier(HK::Option), "Alt double tap"},
        RecordCase{"PlainLetterIsNotAHotKey", {{Key::Click, Qt::Key_A}}, std::nullopt, ""},
        RecordCase{"ShiftLetterIsNotAHotKey", {{Key::Click, Qt::Key_A, Qt::ShiftModifier}},
                   std::nullopt, ""},
        RecordCase{"OneTapIsNothing", tap(Qt::Key_Control), std::nullopt, ""},
        RecordCase{"TwoDifferentModifiers", tap(Qt::Key_Control) + tap(Qt::Key_Alt),
                   std::nullopt, ""},
        RecordCase{"KeyBetweenTheTaps",
                   tap(Qt::Key_Control) + tap(Qt::Key_A) + tap(Qt::Key_Control), std::nullopt,
                   ""},
        RecordCase{"TapsWithAnotherModifierHeld",
                   tap(Qt::Key_Control, Qt::ShiftModifier) + tap(Qt::Key_Control, Qt::ShiftModifier),
                   std::nullopt, ""},
        RecordCase{"SecondTapNotReleasedYet",
                   tap(Qt::Key_Control) + std::vector<Key>{{Key::Press, Qt::Key_Control}},
                   std::nullopt, ""},
        RecordCase{"HeldModifierThenKeyIsTheKey",
                   tap(Qt::Key_Control)
                       + std::vector<Key>{{Key::Press, Qt::Key_Control},
                                          {Key::Click, Qt::Key_X, Qt::ControlModifier}},
                   HK::withKey(Qt::Key_X, HK::Command), "Ctrl+X"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecorderTest, DoubleTapCountsTheTimeBetweenThePressesAsTheEventsGiveIt)
{
    const auto tapAt = [&](quint64 time) {
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_Control, Qt::NoModifier);
            // The timestamps are set by hand, so the test needs no real waiting and does not
            // depend on how fast it runs.
            event.setTimestamp(time);
            QCoreApplication::sendEvent(QWidget::keyboardGrabber(), &event);
        }
    };
    const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    startRecording();
    tapAt(1000);
    // With an interval of 400 the taps fall at 1000, 1401 and 1801. The first gap of 401 is too
    // long, but the late tap counts as a new first tap. The second gap is exactly 400 and is
    // accepted, so the limit itself still belongs to a double tap.
    tapAt(1000 + interval + 1);
    EXPECT_TRUE(changes.empty()) << "too slow for a double tap";
    tapAt(1000 + 2 * interval + 1);
    ASSERT_EQ(changes.size(), 1u) << "the last two taps were quick enough";
    EXPECT_EQ(changes.at(0), HK::doubledModifier(HK::Command));
}

TEST_F(RecorderTest, RecordingSetsTheBindingFirstThenCallsOnChangeOnce)
{
    startRecording();
    perform({{Key::Click, Qt::Key_V, CtrlShift}});
    const Combination expected = HK::withKey(Qt::Key_V, HK::Command | HK::Shift);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(bindingDuringOnChange, expected);
    // One signal had been sent by the time the callback ran, so listeners of the signal hear of
    // the change first.
    EXPECT_EQ(signalsBeforeOnChange, 1);
    ASSERT_EQ(edits->size(), 1);
}

TEST_F(RecorderTest, RecordingTheSameCombinationAgainIsStillReported)
{
    // The recorder already holds F6, so the report below shows that the new combination is not
    // compared with the old one. The setCombination() call itself adds nothing to the changes.
    recorder->setCombination(HK::withKey(Qt::Key_F6, 0));
    startRecording();
    perform({{Key::Click, Qt::Key_F6}});
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(RecorderTest, EscapeCancelsWithoutChange)
{
    recorder->setCombination(HK::withKey(Qt::Key_F6, 0));
    startRecording();
    // The button holds the grab while recording, so keys reach it even if another widget has the
    // focus.
    EXPECT_EQ(QWidget::keyboardGrabber(), face());
    perform({{Key::Click, Qt::Key_Escape}});
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(recorder->combination(), HK::withKey(Qt::Key_F6, 0));
    EXPECT_TRUE(changes.empty());
    // The prompt has to give way to the binding that was there before.
    EXPECT_EQ(face()->text(), QStringLiteral("F6"));
}

TEST_F(RecorderTest, SecondClickCancels)
{
    startRecording();
    QTest::mouseClick(face(), Qt::LeftButton);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    // There was no binding before the recording, so the button returns to its idle text and not to
    // a key name.
    EXPECT_EQ(face()->text(), QStringLiteral("Click to record"));
}

TEST_F(RecorderTest, ClearGivesNone)
{
    recorder->setCombination(HK::doubledModifier(HK::Command));
    EXPECT_TRUE(clearButton()->isEnabled());
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    EXPECT_EQ(recorder->combination(), std::nullopt);
    ASSERT_EQ(changes.size(), 1u);
    // Clearing is reported like any other change, with an empty optional as the value.
    EXPECT_EQ(changes.at(0), std::nullopt);
    EXPECT_EQ(bindingDuringOnChange, std::nullopt);
    EXPECT_EQ(edits->size(), 1);
    EXPECT_FALSE(clearButton()->isEnabled()) << "nothing left to clear";
    EXPECT_EQ(face()->text(), QStringLiteral("Click to record"));
}

TEST_F(RecorderTest, ClearWhileRecordingStopsTheRecording)
{
    recorder->setCombination(HK::withKey(Qt::Key_F6, 0));
    startRecording();
    // The clear button ends the recording and removes the binding too. Cancelling alone would have
    // left F6 in place.
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_EQ(recorder->combination(), std::nullopt);
}

TEST_F(RecorderTest, ProgramChangesAreShownButNotReported)
{
    // Setting a binding and removing one both update the button, yet neither the signal nor the
    // callback may fire, or program code that reacts to them would hear its own changes.
    recorder->setCombination(HK::doubledModifier(HK::Command));
    EXPECT_EQ(face()->text(), QStringLiteral("Ctrl double tap"));
    recorder->setCombination(std::nullopt);
    EXPECT_EQ(face()->text(), QStringLiteral("Click to record"));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(edits->size(), 0);
}

TEST_F(RecorderTest, WithoutOnChangeOnlyTheBindingChanges)
{
    // Builds the recorder a second time, now with an empty callback. The signal must still be
    // sent, as it does not depend on the callback.
    make(std::nullopt, false);
    startRecording();
    perform({{Key::Click, Qt::Key_K, Qt::ControlModifier}});
    EXPECT_EQ(recorder->combination(), HK::withKey(Qt::Key_K, HK::Command));
    EXPECT_EQ(edits->size(), 1);
}

TEST_F(RecorderTest, TheWindowsShortcutsDoNotFireWhileRecording)
{
    int fired = 0;
    // The shortcut belongs to the same window and uses the very keys that are recorded next, so
    // both compete for one key press.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window.get());
    QObject::connect(shortcut, &QShortcut::activated, window.get(), [&] { ++fired; });
    startRecording();
    perform({{Key::Click, Qt::Key_S, Qt::ControlModifier}});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(recorder->combination(), HK::withKey(Qt::Key_S, HK::Command));
    // And the shortcut works again afterwards.
    perform({{Key::Click, Qt::Key_S, Qt::ControlModifier}});
    // The first Ctrl+S ended the recording and the grab, so the second goes to the shortcut and
    // raises the count from 0 to 1.
    EXPECT_EQ(fired, 1);
}

TEST_F(RecorderTest, LosingTheWindowCancels)
{
    startRecording();
    QWidget other;
    other.show();
    other.activateWindow();
    // Once the other window is active, the recorder must have given up the keyboard, or it would
    // keep taking keys meant for that window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

} // namespace
