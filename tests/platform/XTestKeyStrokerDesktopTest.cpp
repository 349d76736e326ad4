/*
 * Posts the application's own Ctrl+V to a real text field while the same Ctrl+V, and a double tap
 * of Ctrl, are registered as hot keys. The text that appears in the field shows that the keystroke
 * reached the window in front; the counters show that it did not set off our own hot keys. The
 * stroker is given the hot key centre because the centre's grab would otherwise catch the
 * keystroke. As a press that fires nothing leaves no trace, settle() sends a sentinel hot key and
 * waits for it before the counters are read.
 */
#include "platform/HotKeyCombination.h"
#include "platform/X11HotKeyCenter.h"
#include "platform/XTestKeyStroker.h"
#include "platform/XkbKeyboardLayout.h"
#include "support/X11TestKeyboard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr quint32 Ctrl = HotKeyCombination::Command;
constexpr quint32 Alt = HotKeyCombination::Option;
constexpr int kDeadline = 5000;
const QString kText = QStringLiteral("pasted by Tovaly");

// A small window in front whose text field takes the pastes, with the
// queue's Ctrl+V hot key and the popup's double tap of Ctrl registered.
class XTestKeyStrokerDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_stroker.isTrusted());
        // Makes an action that counts into the member passed to it; the member is captured by
        // reference.
        const auto counter = [](int& count) {
            return [&count](const HotKey&) { ++count; };
        };
        ASSERT_TRUE(m_centre.registerHotKey(std::make_shared<HotKey>(HotKey{
            "FIFO_PASTE", *HotKeyCombination::withKey(Qt::Key_V, Ctrl), counter(m_ctrlV)})));
        ASSERT_TRUE(m_centre.registerHotKey(std::make_shared<HotKey>(
            HotKey{"hotKeyMainScreen", *HotKeyCombination::doubledModifier(Ctrl),
                   counter(m_doubleCtrl)})));
        ASSERT_TRUE(m_centre.registerHotKey(std::make_shared<HotKey>(HotKey{
            "sentinel", *HotKeyCombination::withKey(Qt::Key_F12, Alt), counter(m_sentinel)})));

        QApplication::clipboard()->setText(kText);
        m_field.setWindowTitle(QStringLiteral("paste target"));
        m_field.resize(400, 40);
        m_field.show();
        m_field.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_field));
        // An active window is not enough: the paste goes to the widget with the keyboard focus.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_field.hasFocus(); }, kDeadline));
    }

    void TearDown() override { X11TestKeyboard::reset(); }

    bool settle()
    {
        const int before = m_sentinel;
        return X11TestKeyboard::xdotool({"key", "alt+F12"})
            && QTest::qWaitFor([&] { return m_sentinel > before; }, kDeadline);
    }

    // Compares the whole text, so a missing paste and a doubled one both fail.
    bool pasted(const QString& text)
    {
        return QTest::qWaitFor([&] { return m_field.text() == text; }, kDeadline);
    }

    XkbKeyboardLayout m_layout;
    X11HotKeyCenter m_centre{m_layout};
    // Uses the layout and the centre declared above it, and is destroyed before them.
    XTestKeyStroker m_stroker{m_layout, &m_centre};
    QLineEdit m_field;
    int m_ctrlV = 0;
    int m_doubleCtrl = 0;
    int m_sentinel = 0;
};

TEST_F(XTestKeyStrokerDesktop, PastesIntoTheWindowInFront)
{
    m_stroker.postPasteKeyStroke();
    EXPECT_TRUE(pasted(kText));
    // Two of our keystrokes in a row are no double tap of Ctrl.
    m_stroker.postPasteKeyStroke();
    // The cursor stands behind the first paste, so the second one is appended.
    EXPECT_TRUE(pasted(kText + kText));
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_ctrlV, 0) << "our own Ctrl+V reached our own grab";
    EXPECT_EQ(m_doubleCtrl, 0) << "our own Ctrl counted as a tap";

    // The grab is back afterwards.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "ctrl+v"}));
    // A press from outside must fire the hot key again, and the count of exactly 1 confirms that
    // neither paste was counted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_ctrlV == 1; }, kDeadline));
}

TEST_F(XTestKeyStrokerDesktop, PastesWithNumLockOn)
{
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "Num_Lock"}));
    ASSERT_TRUE(QTest::qWaitFor([] { return X11TestKeyboard::numLockOn(); }, kDeadline));
    m_stroker.postPasteKeyStroke();
    EXPECT_TRUE(pasted(kText));
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_ctrlV, 0);
    // Pressed again to turn the lock off, so that it does not carry over into the next test.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "Num_Lock"}));
    EXPECT_TRUE(QTest::qWaitFor([] { return !X11TestKeyboard::numLockOn(); }, kDeadline));
}

TEST_F(XTestKeyStrokerDesktop, PastesWhileShiftIsHeld)
{
    ASSERT_TRUE(X11TestKeyboard::xdotool({"keydown", "Shift_L"}));
    // Waits until the server itself has Shift down; otherwise the paste could be posted before the
    // case under test exists.
    ASSERT_TRUE(QTest::qWaitFor([] { return X11TestKeyboard::isDown("Shift_L"); }, kDeadline));
    // Ctrl+Shift+V would paste nothing into the field.
    m_stroker.postPasteKeyStroke();
    EXPECT_TRUE(pasted(kText));
    EXPECT_TRUE(X11TestKeyboard::isDown("Shift_L")) << "the user's Shift is given back";
    // Released before settle(), as Alt+Shift+F12 would not be the sentinel.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"keyup", "Shift_L"}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_ctrlV, 0);
    EXPECT_EQ(m_doubleCtrl, 0);
}

TEST_F(XTestKeyStrokerDesktop, TheQueueKeyPastesWhileCtrlStaysHeld)
{
    // As the queue does it: the Ctrl+V hot key's action posts the paste on
    // the next turn, while the user still holds Ctrl (and maybe V).
    m_centre.unregisterHotKey(QStringLiteral("FIFO_PASTE"));
    int queuePastes = 0;
    ASSERT_TRUE(m_centre.registerHotKey(std::make_shared<HotKey>(
        HotKey{"FIFO_PASTE", *HotKeyCombination::withKey(Qt::Key_V, Ctrl), [&](const HotKey&) {
                   ++queuePastes;
                   // The zero timer runs after the action has returned to the event loop. With
                   // m_field as its context, the paste is dropped if the field is gone by then.
                   QTimer::singleShot(0, &m_field, [this] { m_stroker.postPasteKeyStroke(); });
               }})));

    ASSERT_TRUE(X11TestKeyboard::xdotool({"keydown", "Control_L"}));
    // Ctrl is already down, so a bare v makes the hot key's Ctrl+V. The grab keeps that press from
    // the field, so the one copy of the text comes from the posted paste.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "v"}));
    EXPECT_TRUE(pasted(kText));
    EXPECT_TRUE(X11TestKeyboard::isDown("Control_L"));
    // Works only if the grab is back and Ctrl still counts as held after the first paste.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "v"}));
    EXPECT_TRUE(pasted(kText + kText));
    ASSERT_TRUE(X11TestKeyboard::xdotool({"keyup", "Control_L"}));
    ASSERT_TRUE(settle());
    // Two user presses and two posted pastes give 2, not 4: the posted ones did not run the action
    // again.
    EXPECT_EQ(queuePastes, 2);
    EXPECT_EQ(m_doubleCtrl, 0);
}

} // namespace
