// The queue paste on the test desktop: the user's Ctrl+V, taken by the real
// hot-key centre while a queue mode is on, pastes the queue's head into
// another application's window.
#include "engine/FIFOService.h"
#include "engine/PasteService.h"
#include "engine/StatusBarPort.h"
#include "platform/HotKeyCombination.h"
#include "platform/QtPasteboard.h"
#include "platform/X11HotKeyCenter.h"
#include "platform/X11WindowActivation.h"
#include "platform/XTestKeyStroker.h"
#include "platform/XkbKeyboardLayout.h"
#include "support/ModalRun.h"
#include "support/PasteTarget.h"
#include "support/RecordingOwnWrites.h"
#include "support/X11TestClient.h"
#include "support/X11TestKeyboard.h"
#include "widgets/ModalWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kDeadline = 5000;

// The FIFO switch as the status bar works it: the mode, an empty queue and
// the "FIFO_PASTE" Ctrl+V hot key change together.
class FifoSwitch final : public StatusBarPort {
public:
    FifoSwitch(FIFOService& queue, HotKeyCenter& centre) : m_queue(queue), m_centre(centre) {}

    bool isMonitoringStopped() const override { return false; }
    std::optional<QString> selectedTextFormattingKey() const override { return std::nullopt; }
    void clearSelectedTextFormatting() override {}
    void highlightStatusBarButton() override {}
    std::optional<QRect> statusItemGeometry() const override { return std::nullopt; }

    void changeFIFOMode() override
    {
        m_queue.FIFODatas.clear();
        if (m_queue.mode == FIFOModeTypes::fifo) {
            m_queue.mode = FIFOModeTypes::none;
            m_centre.unregisterHotKey(FIFOService::HOTKEY_ID_PASTE);
            return;
        }
        m_queue.mode = FIFOModeTypes::fifo;
        registered = m_centre.registerHotKey(std::make_shared<HotKey>(
            HotKey{FIFOService::HOTKEY_ID_PASTE,
                   *HotKeyCombination::withKey(Qt::Key_V, HotKeyCombination::Command),
                   [this](const HotKey&) {
                       ++queuePastes;
                       m_queue.fifo();
                   }}));
    }
    void changeLIFOMode() override {}
    void stopFIFOMode() override {}
    void switchForeground() override {}

    bool registered = false;
    int queuePastes = 0;

private:
    FIFOService& m_queue;
    HotKeyCenter& m_centre;
};

class FIFOServiceDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stroker.isTrusted());
        ASSERT_TRUE(client.isOpen());
        QString error;
        ASSERT_TRUE(target.start(&error)) << error.toStdString();
        ASSERT_TRUE(client.bringToFront(target.windowId()));

        paste.setOwnWrites(&ownWrites);
        queue.setStatusBar(&fifoSwitch);
        ASSERT_TRUE(centre.registerHotKey(std::make_shared<HotKey>(
            HotKey{"sentinel", *HotKeyCombination::withKey(Qt::Key_F12, HotKeyCombination::Option),
                   [this](const HotKey&) { ++sentinel; }})));
    }

    void TearDown() override { X11TestKeyboard::reset(); }

    // Returns once every key press before it has been handled: the X server
    // delivers our sentinel hot key after them.
    bool settle()
    {
        const int before = sentinel;
        return X11TestKeyboard::xdotool({"key", "alt+F12"})
            && QTest::qWaitFor([&] { return sentinel > before; }, kDeadline);
    }

    XkbKeyboardLayout layout;
    X11HotKeyCenter centre{layout};
    XTestKeyStroker stroker{layout, &centre};
    QtPasteboard pasteboard;
    X11WindowActivation activation;
    RecordingOwnWrites ownWrites;
    PasteService paste{pasteboard, stroker, activation};
    FIFOService queue{paste};
    FifoSwitch fifoSwitch{queue, centre};
    X11TestClient client;
    PasteTarget target;
    int sentinel = 0;
};

TEST_F(FIFOServiceDesktop, CtrlVPastesTheQueueInOrderThenTheClipboardAgain)
{
    fifoSwitch.changeFIFOMode();
    ASSERT_TRUE(fifoSwitch.registered);
    queue.add(QStringLiteral("first "));
    queue.add(QStringLiteral("second "));

    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "ctrl+v"}));
    EXPECT_TRUE(target.waitForText(QStringLiteral("first "))) << target.text().toStdString();
    ASSERT_TRUE(settle());
    // Our own Ctrl+V went to the target, not to the queue's hot key.
    EXPECT_EQ(fifoSwitch.queuePastes, 1);
    ASSERT_EQ(queue.FIFODatas.size(), 1);
    EXPECT_EQ(target.text(), QStringLiteral("first "));

    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "ctrl+v"}));
    EXPECT_TRUE(target.waitForText(QStringLiteral("first second "))) << target.text().toStdString();
    ASSERT_TRUE(settle());
    EXPECT_EQ(fifoSwitch.queuePastes, 2);
    EXPECT_EQ(queue.mode, FIFOModeTypes::none);
    EXPECT_EQ(ownWrites.writes().size(), 2);
    EXPECT_TRUE(ownWrites.writes().constLast().ignoreChangeEvent);

    // The mode is off and the hot key gone: the target pastes the clipboard
    // itself, which holds the last queued text.
    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "ctrl+v"}));
    EXPECT_TRUE(target.waitForText(QStringLiteral("first second second "))) << target.text().toStdString();
    ASSERT_TRUE(settle());
    EXPECT_EQ(fifoSwitch.queuePastes, 2);
}

TEST_F(FIFOServiceDesktop, CtrlVWithAnEmptyQueuePastesNothing)
{
    fifoSwitch.changeFIFOMode();
    ASSERT_TRUE(fifoSwitch.registered);
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));

    ASSERT_TRUE(X11TestKeyboard::xdotool({"key", "ctrl+v"}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fifoSwitch.queuePastes, 1);
    EXPECT_TRUE(target.text().isEmpty());
    EXPECT_EQ(queue.mode, FIFOModeTypes::fifo);
}

// Ctrl+V typed in one of our dialogs while a queue mode is on pastes the
// queue's head into the dialog: no window from before is brought back over it.
TEST_F(FIFOServiceDesktop, CtrlVInOneOfOurDialogsPastesIntoTheDialog)
{
    // As the popup does when it comes up over the other application.
    activation.rememberActiveWindow();
    fifoSwitch.changeFIFOMode();
    ASSERT_TRUE(fifoSwitch.registered);
    const QString text = QStringLiteral("into the dialog");
    queue.add(text);

    ModalWindow dialog;
    auto* field = new QLineEdit;
    dialog.setContentView(field);
    bool pasted = false;
    X11TestClient::WindowId activeAfter = 0;
    X11TestClient::WindowId dialogWindow = 0;
    const bool ended = runModalWithStep(&dialog, &activation, [&] {
        field->setFocus();
        if (X11TestKeyboard::xdotool({"key", "ctrl+v"}))
            pasted = QTest::qWaitFor([&] { return field->text() == text; }, kDeadline);
        EXPECT_TRUE(settle());
        activeAfter = client.activeWindow();
        dialogWindow = dialog.winId(); // the native window goes with the close
        dialog.close();
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(pasted) << "the dialog's field holds \"" << field->text().toStdString() << '"';
    EXPECT_EQ(fifoSwitch.queuePastes, 1);
    EXPECT_EQ(activeAfter, dialogWindow) << "another window came up over the dialog";
    EXPECT_TRUE(target.text().isEmpty()) << "pasted into " << target.text().toStdString();
}

} // namespace
