/*
 * Feeds timed key events to a DoubleTapDetector and checks which double taps of a modifier it
 * reports. Each sequence runs through a new detector, since keyEvent builds on the events before
 * it and their order and times matter. A non-zero return value is the modifier that was tapped
 * twice, and these are collected and compared with the expected list. The last test changes the
 * interval of an existing detector.
 */
#include "platform/DoubleTapDetector.h"
#include "platform/HotKeyCombination.h"

#include <QList>
#include <gtest/gtest.h>
#include <string>

namespace {

// Command stands for the Ctrl key and Option for Alt in these constants, so the sequences can use
// the names of the keys.
constexpr quint32 Ctrl = HotKeyCombination::Command;
constexpr quint32 Shift = HotKeyCombination::Shift;
constexpr quint32 Alt = HotKeyCombination::Option;
// Zero is also what keyEvent returns when there is no double tap, so a key that is no modifier can
// never appear among the recognised ones.
constexpr quint32 Other = 0; // any key that is no modifier

// The arguments of one keyEvent call, in the same order.
struct Event {
    quint32 modifier;
    bool press;
    quint32 time;
    // Marks an event of the program's own keystroke, as opposed to one of the user's.
    bool own = false;
    bool othersHeld = false; // as the keyboard's state says
};

Event down(quint32 modifier, quint32 time) { return {modifier, true, time}; }
Event up(quint32 modifier, quint32 time) { return {modifier, false, time}; }
Event ownDown(quint32 modifier, quint32 time) { return {modifier, true, time, true}; }
Event ownUp(quint32 modifier, quint32 time) { return {modifier, false, time, true}; }
// The event while the keyboard's state has another modifier down.
Event held(Event event)
{
    event.othersHeld = true;
    return event;
}

struct Sequence {
    std::string name;
    QList<Event> events;
    // Empty if the sequence must not be taken for a double tap.
    QList<quint32> fired; // the double taps recognised, in order
};

void PrintTo(const Sequence& sequence, std::ostream* os) { *os << sequence.name; }

class DoubleTaps : public ::testing::TestWithParam<Sequence> {};

TEST_P(DoubleTaps, AreRecognised)
{
    // All sequences are timed against this interval: 400 is the limit that "TooSlow" and the two
    // "HeldTooLong" cases go beyond.
    DoubleTapDetector detector(400);
    QList<quint32> fired;
    for (const Event& e : GetParam().events) {
        if (const quint32 modifier = detector.keyEvent(e.modifier, e.press, e.time, e.own, e.othersHeld))
            fired.append(modifier);
    }
    // Compares the whole list, so a double tap reported once too often fails as much as a missing
    // one.
    EXPECT_EQ(fired, GetParam().fired);
}

// A complete Ctrl chord marked as the program's own, at four successive times: ownPaste(80) covers
// 80 to 83 and so fits between two taps of the user.
const QList<Event> ownPaste(quint32 from)
{
    return {ownDown(Ctrl, from), ownDown(Other, from + 1), ownUp(Other, from + 2),
            ownUp(Ctrl, from + 3)};
}

// A tap is a press and release with no other key in between, and two of them must follow each
// other quickly. "TooSlow" leaves 450 between the first release and the second press, and
// "FirstTapHeldTooLong" holds the key for 450. A recognised pair is used up: three taps give one
// double tap, four give two. In "ServerTimeWraps" the unsigned difference from 0xffffff00 to 0x60
// is 0x160, or 352, which is still within 400, so times must be subtracted as quint32 and not
// compared by size.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DoubleTaps,
    ::testing::Values(
        Sequence{"TapTap", {down(Ctrl, 0), up(Ctrl, 50), down(Ctrl, 150), up(Ctrl, 200)}, {Ctrl}},
        Sequence{"ReleasesPostedTwice",
                 {down(Ctrl, 0), up(Ctrl, 6), up(Ctrl, 7), down(Ctrl, 12), up(Ctrl, 18),
                  up(Ctrl, 19)},
                 {Ctrl}},
        Sequence{"ShiftTapTap",
                 {down(Shift, 0), up(Shift, 50), down(Shift, 150), up(Shift, 200)},
                 {Shift}},
        Sequence{"SinglePress", {down(Ctrl, 0), up(Ctrl, 50)}, {}},
        Sequence{"CtrlC",
                 {down(Ctrl, 0), down(Other, 20), up(Other, 40), up(Ctrl, 60), down(Ctrl, 150),
                  up(Ctrl, 200)},
                 {}},
        Sequence{"CtrlCOnTheSecondTap",
                 {down(Ctrl, 0), up(Ctrl, 50), down(Ctrl, 150), down(Other, 170), up(Other, 180),
                  up(Ctrl, 200)},
                 {}},
        Sequence{"TooSlow", {down(Ctrl, 0), up(Ctrl, 50), down(Ctrl, 500), up(Ctrl, 550)}, {}},
        Sequence{"FirstTapHeldTooLong",
                 {down(Ctrl, 0), up(Ctrl, 450), down(Ctrl, 500), up(Ctrl, 520)},
                 {}},
        Sequence{"SecondTapHeldTooLong",
                 {down(Ctrl, 0), up(Ctrl, 50), down(Ctrl, 150), up(Ctrl, 700)},
                 {}},
        Sequence{"OtherModifierBetween",
                 {down(Ctrl, 0), up(Ctrl, 50), down(Shift, 80), up(Shift, 100), down(Ctrl, 150),
                  up(Ctrl, 200)},
                 {}},
        Sequence{"ChordIsNoTap",
                 {down(Ctrl, 0), down(Shift, 10), up(Shift, 20), up(Ctrl, 30), down(Ctrl, 100),
                  up(Ctrl, 120)},
                 {}},
        Sequence{"WhileShiftIsHeld",
                 {down(Shift, 0), held(down(Ctrl, 10)), held(up(Ctrl, 50)), held(down(Ctrl, 150)),
                  held(up(Ctrl, 200)), up(Shift, 250)},
                 {}},
        Sequence{"ShiftWhileCtrlIsHeld",
                 {down(Ctrl, 0), held(down(Shift, 10)), held(up(Shift, 50)), held(down(Shift, 100)),
                  held(up(Shift, 150)), up(Ctrl, 200)},
                 {}},
        Sequence{"ShiftPressedInTheFirstTapAndHeld",
                 {down(Ctrl, 0), held(down(Shift, 10)), held(up(Ctrl, 50)), held(down(Ctrl, 150)),
                  held(up(Ctrl, 200)), up(Shift, 250)},
                 {}},
        Sequence{"ShiftReleasedBeforeTheTaps",
                 {down(Shift, 0), held(down(Ctrl, 10)), held(up(Ctrl, 20)), up(Shift, 30), down(Ctrl, 100),
                  up(Ctrl, 120), down(Ctrl, 200), up(Ctrl, 220)},
                 {Ctrl}},
        // The key events of a modifier pressed or released while a grab of
        // ours has the keyboard never arrive; the keyboard's state tells.
        Sequence{"HeldWithoutItsPressSeen",
                 {down(Ctrl, 0), up(Ctrl, 50), held(down(Ctrl, 150)), held(up(Ctrl, 200))},
                 {}},
        Sequence{"ReleasedWithoutItsReleaseSeen",
                 {down(Alt, 0), down(Other, 5), down(Ctrl, 100), up(Ctrl, 120), down(Ctrl, 200),
                  up(Ctrl, 220)},
                 {Ctrl}},
        Sequence{"OwnKeystrokeAloneIsNoTap",
                 ownPaste(0) + ownPaste(50),
                 {}},
        Sequence{"OwnKeystrokeBetweenTwoTaps",
                 QList<Event>{down(Ctrl, 0), up(Ctrl, 50)} + ownPaste(80)
                     + QList<Event>{down(Ctrl, 150), up(Ctrl, 200)},
                 {}},
        Sequence{"OwnKeystrokeThenTheUsersDoubleTap",
                 ownPaste(0) + QList<Event>{down(Ctrl, 100), up(Ctrl, 120), down(Ctrl, 200),
                                            up(Ctrl, 250)},
                 {Ctrl}},
        Sequence{"OtherKeyBefore",
                 {down(Other, 0), up(Other, 10), down(Ctrl, 20), up(Ctrl, 30), down(Ctrl, 40),
                  up(Ctrl, 50)},
                 {Ctrl}},
        Sequence{"RepeatedPressWhileHeld",
                 {down(Ctrl, 0), up(Ctrl, 50), down(Ctrl, 150), down(Ctrl, 180), up(Ctrl, 220)},
                 {Ctrl}},
        Sequence{"TripleTapIsOneDoubleTap",
                 {down(Ctrl, 0), up(Ctrl, 20), down(Ctrl, 40), up(Ctrl, 60), down(Ctrl, 80),
                  up(Ctrl, 100)},
                 {Ctrl}},
        Sequence{"FourTapsAreTwo",
                 {down(Ctrl, 0), up(Ctrl, 20), down(Ctrl, 40), up(Ctrl, 60), down(Ctrl, 80),
                  up(Ctrl, 100), down(Ctrl, 120), up(Ctrl, 140)},
                 {Ctrl, Ctrl}},
        Sequence{"ServerTimeWraps",
                 {down(Ctrl, 0xffffff00u), up(Ctrl, 0xffffff40u), down(Ctrl, 0x20), up(Ctrl, 0x60)},
                 {Ctrl}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

// The new interval has to apply to the taps that follow it. The second press comes 600 after the
// first release, which is too late for the 400 given at construction but within 1000.
TEST(DoubleTapDetector, FollowsAChangedInterval)
{
    DoubleTapDetector detector(400);
    detector.setInterval(1000);
    detector.keyEvent(Ctrl, true, 0);
    detector.keyEvent(Ctrl, false, 100);
    detector.keyEvent(Ctrl, true, 700);
    // The double tap is reported by the second release, not by the second press. How long the
    // second tap was held is not known before that.
    EXPECT_EQ(detector.keyEvent(Ctrl, false, 750), Ctrl);
}

} // namespace
