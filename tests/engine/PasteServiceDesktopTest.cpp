// A paste through the real layers: the clipboard, the XTest keystroke and the
// hand-back of activation through openbox, into a window of another process.
#include "engine/PasteService.h"
#include "platform/QtPasteboard.h"
#include "platform/X11HotKeyCenter.h"
#include "platform/X11WindowActivation.h"
#include "platform/XTestKeyStroker.h"
#include "platform/XkbKeyboardLayout.h"
#include "support/PasteTarget.h"
#include "support/RecordingOwnWrites.h"
#include "support/X11TestClient.h"
#include "support/X11TestKeyboard.h"
#include "widgets/PPWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Milliseconds, an upper bound: each wait ends as soon as its condition holds, so only a failing
// run takes this long.
constexpr int kDeadline = 5000;
// The umlaut, the arrow and the check mark lie outside ASCII, so a lossy conversion on the way to
// the other process makes the comparison fail.
const QString kText = QStringLiteral("pasted by Tovaly: größer → ✓");

enum class Keyboard { AsItIs, NumLockOn, ShiftHeld };

const char* name(Keyboard keyboard)
{
    switch (keyboard) {
    case Keyboard::AsItIs:
        return "AsItIs";
    case Keyboard::NumLockOn:
        return "NumLockOn";
    case Keyboard::ShiftHeld:
        return "ShiftHeld";
    }
    return "";
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the enum.
void PrintTo(Keyboard keyboard, std::ostream* out)
{
    *out << name(keyboard);
}

// The other application is in front; our popup (a window with a text field
// of its own) comes up over it, as the popup does before a history paste.
class PasteServiceDesktop : public ::testing::TestWithParam<Keyboard> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stroker.isTrusted());
        ASSERT_TRUE(client.isOpen());
        QString error;
        ASSERT_TRUE(target.start(&error)) << error.toStdString();
        // The target has to be in front before a test shows the popup, because the paste is
        // expected to return to the window that was active then.
        ASSERT_TRUE(client.bringToFront(target.windowId()));

        service.setOwnWrites(&ownWrites);
        (new QVBoxLayout(&popup))->addWidget(field);
        popup.resize(300, 40);
    }

    // Runs even when a test stops at a fatal assertion, which matters because the key state
    // belongs to the X server and outlives the test.
    void TearDown() override { X11TestKeyboard::reset(); }

    bool showPopup()
    {
        popup.showActivated();
        field->setFocus();
        // Both views have to agree: the X server names the active window, while Qt learns of the
        // change later, from events that this wait processes.
        return QTest::qWaitFor(
            [&] { return client.activeWindow() == popup.winId() && popup.isActiveWindow(); },
            kDeadline);
    }

    // Declaration order matters: the layout precedes the centre and the stroker built from it, and
    // the service and the popup follow what they are given.
    XkbKeyboardLayout layout;
    X11HotKeyCenter centre{layout};
    XTestKeyStroker stroker{layout, &centre};
    QtPasteboard pasteboard;
    X11WindowActivation activation;
    RecordingOwnWrites ownWrites;
    PasteService service{pasteboard, stroker, activation};
    X11TestClient client;
    PasteTarget target;
    PPWindow popup{activation};
    QLineEdit* field = new QLineEdit(&popup);
};

TEST_P(PasteServiceDesktop, LandsInTheWindowThatWasActiveBeforeOurs)
{
    ASSERT_TRUE(showPopup());
    switch (GetParam()) {
    case Keyboard::AsItIs:
        break;
    case Keyboard::NumLockOn:
        // The key toggles, so waiting for the lock to be on relies on it having been off before.
        ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "Num_Lock"}));
        ASSERT_TRUE(QTest::qWaitFor([] { return X11TestKeyboard::numLockOn(); }, kDeadline));
        break;
    case Keyboard::ShiftHeld:
        // There is no matching keyup, so Shift stays down through the whole paste.
        ASSERT_TRUE(X11TestKeyboard::xdotool({"keydown", "Shift_L"}));
        ASSERT_TRUE(QTest::qWaitFor([] { return X11TestKeyboard::isDown("Shift_L"); }, kDeadline));
        break;
    }

    service.paste(kText, true, false, 200ms);

    // The wait also runs the event loop, without which the keystroke due after 200 ms would not be
    // sent.
    EXPECT_TRUE(target.waitForText(kText))
        << "the target holds \"" << target.text().toStdString() << '"';
    EXPECT_EQ(client.activeWindow(), target.windowId());
    EXPECT_TRUE(field->text().isEmpty()) << "pasted into our own window";
    EXPECT_EQ(QApplication::clipboard()->text(), kText);
    EXPECT_EQ(ownWrites.writes().size(), 1);
    if (GetParam() == Keyboard::ShiftHeld) {
        EXPECT_TRUE(X11TestKeyboard::isDown("Shift_L")) << "the user's Shift is given back";
    }
}

// The generator's strings become part of the test names, so they have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Keyboards, PasteServiceDesktop,
                         ::testing::Values(Keyboard::AsItIs, Keyboard::NumLockOn, Keyboard::ShiftHeld),
                         [](const auto& info) { return std::string(name(info.param)); });

} // namespace
