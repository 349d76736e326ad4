/*
 * Sends real key presses to the X server with xdotool and counts how often the registered hot keys
 * run their actions. A test registers hot keys on the centre, presses keys, and waits in the Qt
 * event loop until a counter moves. To show that something did not fire, it calls settle(), which
 * presses a sentinel hot key and waits for that one instead of sleeping. Tests that change the
 * keyboard layout set m_layoutChanged, so that TearDown() puts the US layout back and waits until
 * the grabs have followed.
 */
#include "platform/HotKeyCombination.h"
#include "platform/X11HotKeyCenter.h"
#include "platform/XkbKeyboardLayout.h"
#include "support/ForeignKeyGrab.h"
#include "support/X11TestKeyboard.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr quint32 Ctrl = HotKeyCombination::Command;
constexpr quint32 Alt = HotKeyCombination::Option;
constexpr quint32 Shift = HotKeyCombination::Shift;
// These are the X protocol's own modifier bits, for grabs made by the foreign client. They are not
// interchangeable with the HotKeyCombination flags above.
constexpr unsigned ControlMask = 0x04;
constexpr unsigned ShiftMask = 0x01;
constexpr unsigned Mod2Mask = 0x10; // NumLock on the test desktop
constexpr int kDeadline = 5000;

// The combination is dereferenced unchecked, so callers must pass a key and modifiers that
// HotKeyCombination accepts.
HotKeyCombination withKey(int key, quint32 modifiers)
{
    return *HotKeyCombination::withKey(key, modifiers);
}

class X11HotKeyCenterDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, so no test goes on without a working layout
        // and centre.
        ASSERT_TRUE(m_layout.isAvailable());
        ASSERT_TRUE(m_centre.isAvailable());
        // Pressed after the keys under test: once its action has run, every
        // earlier press has been handled too (the server keeps the order).
        m_sentinel = hotKey("sentinel", withKey(Qt::Key_F12, Alt), m_sentinelCount);
        ASSERT_TRUE(m_centre.registerHotKey(m_sentinel));
    }

    void TearDown() override
    {
        X11TestKeyboard::reset();
        if (m_layoutChanged) {
            // The spy has to exist before setxkbmap runs, or a renewal that arrives early would go
            // uncounted. Waiting for it keeps the next test from starting in the middle of a
            // layout change.
            QSignalSpy renewed(&m_centre, &X11HotKeyCenter::grabsRenewed);
            EXPECT_TRUE(X11TestKeyboard::setxkbmap({"us"}));
            EXPECT_TRUE(renewed.wait(kDeadline) || renewed.count() > 0);
        }
    }

    // The action keeps a reference to counter, so the counter has to live for as long as the hot
    // key can still fire.
    std::shared_ptr<HotKey> hotKey(const char* identifier, HotKeyCombination combination,
                                   int& counter)
    {
        return std::make_shared<HotKey>(HotKey{QString::fromLatin1(identifier), combination,
                                               [&counter](const HotKey&) { ++counter; }});
    }

    static bool press(const QString& keys) { return X11TestKeyboard::xdotool({"key", keys}); }

    // Presses the sentinel and waits until its action has run.
    bool settle()
    {
        // The count only grows, so the wait compares it with the value from before this press.
        // Held modifiers must be released first: with Shift down the press would be Alt+Shift+F12,
        // and the sentinel would not run.
        const int before = m_sentinelCount;
        return press("alt+F12") && QTest::qWaitFor([&] { return m_sentinelCount > before; },
                                                   kDeadline);
    }

    // A lock key toggles, so it is pressed only when the state differs from the wanted one. The
    // wait then makes sure the server reports the new state before the test presses anything else.
    bool setLock(bool (*isOn)(), const char* key, bool on)
    {
        if (isOn() != on && !press(QString::fromLatin1(key)))
            return false;
        return QTest::qWaitFor([&] { return isOn() == on; }, kDeadline);
    }

    XkbKeyboardLayout m_layout;
    // Built on m_layout, so it must be declared after it: members are constructed in this order
    // and destroyed in reverse.
    X11HotKeyCenter m_centre{m_layout};
    std::shared_ptr<HotKey> m_sentinel;
    int m_sentinelCount = 0;
    bool m_layoutChanged = false;
};

TEST_F(X11HotKeyCenterDesktop, FiresOnceWhateverTheLocks)
{
    int fired = 0;
    ASSERT_TRUE(m_centre.registerHotKey(
        hotKey("ctrl-shift-f9", withKey(Qt::Key_F9, Ctrl | Shift), fired)));

    struct Locks {
        bool numLock;
        bool capsLock;
    };
    int expected = 0;
    // X matches a grab's modifiers exactly and counts the locks among them, so one hot key needs a
    // grab for each of these four states. A missing one shows up as a press that fires nothing.
    for (const Locks locks : {Locks{false, false}, Locks{true, false}, Locks{false, true},
                              Locks{true, true}}) {
        SCOPED_TRACE(testing::Message() << "NumLock " << locks.numLock << ", CapsLock "
                                        << locks.capsLock);
        ASSERT_TRUE(setLock(&X11TestKeyboard::numLockOn, "Num_Lock", locks.numLock));
        ASSERT_TRUE(setLock(&X11TestKeyboard::capsLockOn, "Caps_Lock", locks.capsLock));
        ASSERT_TRUE(press("ctrl+shift+F9"));
        ++expected;
        EXPECT_TRUE(QTest::qWaitFor([&] { return fired == expected; }, kDeadline));
        ASSERT_TRUE(settle());
        // Checked again after the sentinel, because the wait above ends at the first run and would
        // miss a second one from the same press.
        EXPECT_EQ(fired, expected);
    }
    ASSERT_TRUE(setLock(&X11TestKeyboard::numLockOn, "Num_Lock", false));
    ASSERT_TRUE(setLock(&X11TestKeyboard::capsLockOn, "Caps_Lock", false));
}

TEST_F(X11HotKeyCenterDesktop, PassesTheHotKeyItselfToItsAction)
{
    std::shared_ptr<HotKey> seen;
    auto key = std::make_shared<HotKey>(
        HotKey{"snippet-key", withKey(Qt::Key_S, Ctrl | Alt), {}});
    // The action holds a plain pointer to its own hot key; a shared_ptr would keep the object
    // alive through itself. Comparing addresses proves that the action receives the registered
    // object and not a copy.
    key->action = [&seen, self = key.get()](const HotKey& sender) {
        if (&sender == self)
            seen = std::make_shared<HotKey>(sender);
    };
    ASSERT_TRUE(m_centre.registerHotKey(key));
    ASSERT_TRUE(press("ctrl+alt+s"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen != nullptr; }, kDeadline));
    EXPECT_EQ(seen->identifier, QStringLiteral("snippet-key"));
}

TEST_F(X11HotKeyCenterDesktop, AnUnregisteredHotKeyDoesNotFire)
{
    int firedA = 0;
    int firedB = 0;
    auto a = hotKey("a", withKey(Qt::Key_F7, Ctrl | Shift), firedA);
    auto b = hotKey("b", withKey(Qt::Key_F6, Ctrl | Shift), firedB);
    ASSERT_TRUE(m_centre.registerHotKey(a));
    ASSERT_TRUE(m_centre.registerHotKey(b));
    // Both ways of unregistering are used, by object and by identifier. An unknown identifier must
    // be ignored.
    m_centre.unregisterHotKey(a);
    m_centre.unregisterHotKey(QStringLiteral("b"));
    m_centre.unregisterHotKey(QStringLiteral("never-registered"));

    ASSERT_TRUE(press("ctrl+shift+F7"));
    ASSERT_TRUE(press("ctrl+shift+F6"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(firedA, 0);
    EXPECT_EQ(firedB, 0);
}

TEST_F(X11HotKeyCenterDesktop, ReplacesTheHotKeyOfTheSameIdentifier)
{
    int oldFired = 0;
    int newFired = 0;
    ASSERT_TRUE(
        m_centre.registerHotKey(hotKey("same", withKey(Qt::Key_F5, Ctrl | Shift), oldFired)));
    // The identifier decides what is replaced, not the keys: registering "same" on F4 has to
    // release the grab on F5.
    ASSERT_TRUE(
        m_centre.registerHotKey(hotKey("same", withKey(Qt::Key_F4, Ctrl | Shift), newFired)));
    ASSERT_TRUE(press("ctrl+shift+F5"));
    ASSERT_TRUE(press("ctrl+shift+F4"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(oldFired, 0);
    EXPECT_EQ(newFired, 1);
}

TEST_F(X11HotKeyCenterDesktop, AKeyAnotherClientHoldsIsRefused)
{
    const HotKeyCombination combination = withKey(Qt::Key_F10, Ctrl | Shift);
    const QList<int> keycodes = m_layout.keycodesForKey(Qt::Key_F10);
    // The foreign client grabs a single keycode. F10 must sit on just one, or the hot key could
    // have another keycode that the grab does not cover.
    ASSERT_EQ(keycodes.size(), 1);
    int fired = 0;
    {
        // Held only with NumLock on: a hot key that works in one lock state
        // but not another is refused whole.
        ForeignKeyGrab other(keycodes.constFirst(), ControlMask | ShiftMask | Mod2Mask);
        ASSERT_TRUE(other.isHeld());
        EXPECT_FALSE(m_centre.canRegister(combination));
        EXPECT_FALSE(m_centre.registerHotKey(hotKey("taken", combination, fired)));
    }
    // The refusal left no grab behind, and probing takes none either.
    EXPECT_TRUE(m_centre.canRegister(combination));
    {
        // X refuses a grab on a key and modifiers that another client already holds. This one
        // succeeds only if the centre left nothing behind on plain Ctrl+Shift+F10.
        ForeignKeyGrab other(keycodes.constFirst(), ControlMask | ShiftMask);
        EXPECT_TRUE(other.isHeld());
    }
    // The key is free by now, so this press also shows that the refused hot key was not kept for
    // later.
    ASSERT_TRUE(press("ctrl+shift+F10"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fired, 0);

    ASSERT_TRUE(m_centre.registerHotKey(hotKey("free", combination, fired)));
    // Our own hold counts as free for us, but not for the other client.
    EXPECT_TRUE(m_centre.canRegister(combination));
    // The temporary grab ends with this statement, so it cannot get in the way of the press below.
    EXPECT_FALSE(ForeignKeyGrab(keycodes.constFirst(), ControlMask | ShiftMask).isHeld());
    ASSERT_TRUE(press("ctrl+shift+F10"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, kDeadline));
}

TEST_F(X11HotKeyCenterDesktop, DoubleTapOfCtrl)
{
    int fired = 0;
    const auto doubleCtrl = *HotKeyCombination::doubledModifier(Ctrl);
    ASSERT_TRUE(m_centre.seesDoubleTaps());
    EXPECT_TRUE(m_centre.canRegister(doubleCtrl));
    ASSERT_TRUE(m_centre.registerHotKey(hotKey("double-ctrl", doubleCtrl, fired)));

    ASSERT_TRUE(press("Control_L"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fired, 0) << "a single press";

    // Ctrl goes down and up twice here just as in a double tap; only the C in between tells the
    // two apart.
    ASSERT_TRUE(press("ctrl+c"));
    ASSERT_TRUE(press("ctrl+c"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fired, 0) << "Ctrl+C twice";

    // Both taps go into one xdotool call, so that starting a second process does not use up the
    // double tap interval.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "Control_L", "Control_L"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, kDeadline));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fired, 1);
}

TEST_F(X11HotKeyCenterDesktop, ADoubleTapGoesOnThroughANoticeOfTheSameKeyboard)
{
    // The first key typed on another keyboard (xdotool's, after the user's)
    // makes the server announce a new keyboard, with the same keys.
    int fired = 0;
    // Widened because a whole setxkbmap run and the renewal of the grabs lie between the two taps.
    m_centre.setDoubleTapInterval(3000);
    ASSERT_TRUE(m_centre.registerHotKey(hotKey("double-ctrl", *HotKeyCombination::doubledModifier(Ctrl), fired)));
    // The first tap is left half done: Ctrl is down when the keyboard notice arrives and comes up
    // after it. The centre must not drop the tap when it renews its grabs.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"keydown", "Control_L"}));
    QSignalSpy renewed(&m_centre, &X11HotKeyCenter::grabsRenewed);
    m_layoutChanged = true;
    ASSERT_TRUE(X11TestKeyboard::setxkbmap({"us"}));
    ASSERT_TRUE(renewed.wait(kDeadline) || renewed.count() > 0);
    ASSERT_TRUE(X11TestKeyboard::xdotool({"keyup", "Control_L"}));
    ASSERT_TRUE(press("Control_L"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, kDeadline));
}

TEST_F(X11HotKeyCenterDesktop, NoDoubleTapOfCtrlWhileShiftIsHeld)
{
    int fired = 0;
    ASSERT_TRUE(m_centre.registerHotKey(hotKey("double-ctrl", *HotKeyCombination::doubledModifier(Ctrl), fired)));

    ASSERT_TRUE(X11TestKeyboard::xdotool({"keydown", "Shift_L"}));
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "Control_L", "Control_L"}));
    // Shift has to be up before settle(), whose sentinel is Alt+F12 without Shift.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"keyup", "Shift_L"}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fired, 0);

    // Shift is up again: the same taps are a double tap.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "Control_L", "Control_L"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, kDeadline));
}

TEST_F(X11HotKeyCenterDesktop, LetterKeysFollowALayoutChange)
{
    int firedZ = 0;
    int firedY = 0;
    ASSERT_TRUE(m_centre.registerHotKey(hotKey("z", withKey(Qt::Key_Z, Ctrl | Alt), firedZ)));
    ASSERT_TRUE(m_centre.registerHotKey(hotKey("y", withKey(Qt::Key_Y, Ctrl | Alt), firedY)));
    const QList<int> usZ = m_layout.keycodesForKey(Qt::Key_Z);
    const QList<int> usY = m_layout.keycodesForKey(Qt::Key_Y);

    QSignalSpy renewed(&m_centre, &X11HotKeyCenter::grabsRenewed);
    // Set before the layout changes, so that TearDown() restores it even if an ASSERT below ends
    // the test early.
    m_layoutChanged = true;
    ASSERT_TRUE(X11TestKeyboard::setxkbmap({"de"}));
    // wait() notices only signals that arrive after it is called; count() accepts one that came
    // before.
    ASSERT_TRUE(renewed.wait(kDeadline) || renewed.count() > 0);
    // German keyboards swap Y and Z.
    EXPECT_EQ(m_layout.keycodesForKey(Qt::Key_Z), usY);
    EXPECT_EQ(m_layout.keycodesForKey(Qt::Key_Y), usZ);

    // xdotool looks up the key that types z in the current layout, which is now the one that typed
    // y before. Grabs left on the old keycodes would raise firedY here.
    ASSERT_TRUE(press("ctrl+alt+z"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return firedZ == 1; }, kDeadline));
    ASSERT_TRUE(press("ctrl+alt+y"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return firedY == 1; }, kDeadline));
    ASSERT_TRUE(settle());
    EXPECT_EQ(firedZ, 1);
    EXPECT_EQ(firedY, 1);
}

TEST_F(X11HotKeyCenterDesktop, GrabsFollowASwitchOfGroup)
{
    m_layoutChanged = true;
    // Loads both layouts as two groups. Switching groups later changes which keycode types Z
    // without loading a new keymap.
    ASSERT_TRUE(X11TestKeyboard::setxkbmap({"-layout", "us,de"}));
    int fired = 0;
    ASSERT_TRUE(m_centre.registerHotKey(hotKey("z", withKey(Qt::Key_Z, Ctrl | Alt), fired)));
    const QList<int> usZ = m_layout.keycodesForKey(Qt::Key_Z);
    ASSERT_EQ(usZ.size(), 1);
    const QList<int> ctrlAlt{37, 64}; // Control_L, Alt_L

    QSignalSpy renewed(&m_centre, &X11HotKeyCenter::grabsRenewed);
    X11TestKeyboard::lockGroup(1);
    // The layout object must have followed the switch before deZ is read, or it would still hold
    // the US keycode. The renewal signal may already arrive during this wait, which is why count()
    // is checked below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_layout.keycodesForKey(Qt::Key_Z) != usZ; },
                                kDeadline));
    ASSERT_TRUE(renewed.wait(kDeadline) || renewed.count() > 0);
    const QList<int> deZ = m_layout.keycodesForKey(Qt::Key_Z);
    ASSERT_EQ(deZ.size(), 1);
    // Tapped by keycode, so the test itself fixes which physical key goes down and nothing is
    // looked up in a layout.
    X11TestKeyboard::tapKeycodes(ctrlAlt + deZ);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, kDeadline));

    // Forgets the first renewal; otherwise count() would be satisfied before the switch back had
    // any effect.
    renewed.clear();
    X11TestKeyboard::lockGroup(0);
    ASSERT_TRUE(renewed.wait(kDeadline) || renewed.count() > 0);
    X11TestKeyboard::tapKeycodes(ctrlAlt + usZ);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 2; }, kDeadline));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fired, 2);
}

TEST_F(X11HotKeyCenterDesktop, TwoHotKeysOnOneCombination)
{
    int first = 0;
    int second = 0;
    const HotKeyCombination combination = withKey(Qt::Key_F8, Ctrl | Shift);
    auto a = hotKey("first", combination, first);
    ASSERT_TRUE(m_centre.registerHotKey(a));
    ASSERT_TRUE(m_centre.registerHotKey(hotKey("second", combination, second)));
    ASSERT_TRUE(press("ctrl+shift+F8"));
    // One press has to run both actions.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first == 1 && second == 1; }, kDeadline));

    // The grab stays while the other hot key needs it.
    m_centre.unregisterHotKey(a);
    ASSERT_TRUE(press("ctrl+shift+F8"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second == 2; }, kDeadline));
    ASSERT_TRUE(settle());
    EXPECT_EQ(first, 1);
}

TEST_F(X11HotKeyCenterDesktop, AnActionMayUnregisterHotKeys)
{
    const HotKeyCombination combination = withKey(Qt::Key_F3, Ctrl | Shift);
    int selfRuns = 0;
    int otherRuns = 0;
    // The centre holds the only reference: the action unregisters the hot
    // key that is running it.
    ASSERT_TRUE(m_centre.registerHotKey(std::make_shared<HotKey>(
        HotKey{"self", combination, [&](const HotKey& sender) {
                   ++selfRuns;
                   m_centre.unregisterHotKey(sender.identifier);
                   // The hot key that is running has just been unregistered, yet this line still
                   // uses its lambda. The centre must keep the object alive until the action
                   // returns.
                   m_centre.unregisterHotKey(QStringLiteral("other"));
               }})));
    // Registered after "self" on the same keys. Its count stays 0 only if "self" runs first and
    // the centre checks, before each action, that the hot key is still registered.
    ASSERT_TRUE(m_centre.registerHotKey(hotKey("other", combination, otherRuns)));

    ASSERT_TRUE(press("ctrl+shift+F3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return selfRuns == 1; }, kDeadline));
    ASSERT_TRUE(press("ctrl+shift+F3"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherRuns, 0) << "unregistered by the first action of the same press";
}

} // namespace
