/*
 * Runs HotKeyService on the real X11 hot-key centre, with key presses sent by xdotool and a fake
 * popup that records how it was shown. A press travels through the X server to the centre, which
 * runs the action the service registered, unless an open dialog has suspended it. Since a press
 * arrives some time later, the fixture sends a sentinel key after it to prove that something did
 * not happen. Validation is checked against a grab held by a foreign client and against the
 * service's own grab.
 */
#include "engine/HotKeyService.h"
#include "engine/MainViewPort.h"
#include "persistence/HotKeyArchive.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "platform/HotKeyCombination.h"
#include "platform/X11HotKeyCenter.h"
#include "platform/XkbKeyboardLayout.h"
#include "support/ForeignKeyGrab.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"
#include "support/X11TestKeyboard.h"
#include "widgets/Alerts.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"

#include <QList>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include "support/FakeMainViewPort.h"

#include <memory>

namespace {

constexpr quint32 Ctrl = HotKeyCombination::Command;
constexpr quint32 Alt = HotKeyCombination::Option;
constexpr quint32 Shift = HotKeyCombination::Shift;
// The modifier bits of the X protocol, needed because the foreign grab below speaks to X directly:
// Ctrl+Shift is 0x04 | 0x01 = 0x05.
constexpr unsigned ControlMask = 0x04;
constexpr unsigned ShiftMask = 0x01;
constexpr int kDeadline = 5000;

// Unwraps the optional without a check, so pass just a key and modifiers that form a valid
// combination.
HotKeyCombination withKey(int key, quint32 modifiers)
{
    return *HotKeyCombination::withKey(key, modifiers);
}

class CountedDialog final : public ModalViewLogicBase {
public:
    void showWindow() override { buildWindow("hotkey"); }
};

class HotKeyServiceDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.isOpen());
        ASSERT_TRUE(centre.isAvailable());
        service.setMainView(&mainView);
        // The pointer is shared by all dialogs of the process, and it is set back to null in
        // TearDown because the service it points into goes with the fixture.
        ModalViewLogicBase::setHotKeySuspension(&service.suspension());
        // Pressed after the keys under test: once its action has run, every
        // earlier press has been handled too.
        ASSERT_TRUE(centre.registerHotKey(std::make_shared<HotKey>(
            HotKey{QStringLiteral("sentinel"), withKey(Qt::Key_F12, Alt),
                   [this](const HotKey&) { ++sentinelCount; }})));
    }

    void TearDown() override
    {
        ModalViewLogicBase::setHotKeySuspension(nullptr);
        alerts::setSheetRunnerForTesting({});
        X11TestKeyboard::reset();
    }

    static bool press(const QStringList& keys)
    {
        return X11TestKeyboard::xdotool(QStringList{QStringLiteral("key")} + keys);
    }

    // Compares with the count from before the press, so it can be called repeatedly in one test.
    // False means that xdotool failed or the sentinel did not arrive within the deadline.
    bool settle()
    {
        const int before = sentinelCount;
        return press({QStringLiteral("alt+F12")})
            && QTest::qWaitFor([&] { return sentinelCount > before; }, kDeadline);
    }

    bool waitForShows(qsizetype count)
    {
        return QTest::qWaitFor([&] { return mainView.shows() >= count; }, kDeadline);
    }

    TestSettings settings;
    TemporaryDatabase database;
    XkbKeyboardLayout layout;
    // Needs the layout above it and is needed by the service below it, so the service is destroyed
    // while the centre still exists.
    X11HotKeyCenter centre{layout};
    FakeMainViewPort mainView;
    HotKeyService service{centre};
    int sentinelCount = 0;
};

TEST_F(HotKeyServiceDesktop, TheStoredMainScreenKeyShowsThePopupUnlessADialogIsOpen)
{
    Settings::setHotKeyMainScreen(withKey(Qt::Key_F8, Ctrl | Shift));
    service.registAll();

    ASSERT_TRUE(press({QStringLiteral("ctrl+shift+F8")}));
    ASSERT_TRUE(waitForShows(1));
    const FakeMainViewPort::ShowCall call = mainView.showCalls().at(0);
    EXPECT_TRUE(call.reload && call.reset && call.setMode && call.atMouse);
    EXPECT_FALSE(call.otherTab);

    {
        CountedDialog dialog;
        dialog.showWindow();
        // The combination is still pressed for real while the dialog is open. After settle() the
        // press has been handled, so an unchanged count means it was suppressed, not late.
        ASSERT_TRUE(press({QStringLiteral("ctrl+shift+F8")}));
        ASSERT_TRUE(settle());
        EXPECT_EQ(mainView.shows(), 1) << "suspended while the dialog is open";
        dialog.window()->close();
    }
    ASSERT_TRUE(press({QStringLiteral("ctrl+shift+F8")}));
    EXPECT_TRUE(waitForShows(2));
}

TEST_F(HotKeyServiceDesktop, ADoubleTapOfCtrlShowsThePopupByDefault)
{
    ASSERT_TRUE(centre.seesDoubleTaps());
    service.registAll();

    ASSERT_TRUE(press({QStringLiteral("Control_L")}));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(mainView.shows() == 0) << "a single press";

    ASSERT_TRUE(press({QStringLiteral("Control_L"), QStringLiteral("Control_L")}));
    EXPECT_TRUE(waitForShows(1));
}

TEST_F(HotKeyServiceDesktop, ValidationRefusesWhatAnotherProgramHolds)
{
    QStringList messages;
    alerts::setSheetRunnerForTesting(
        [&messages](QWidget*, const AlertSpec& spec, std::function<void(int)>) {
            // Keeps the message and gives no answer; validateHotKey() returns its result without
            // waiting for one.
            messages.append(spec.message);
        });
    QWidget window;
    const HotKeyCombination combination = withKey(Qt::Key_F9, Ctrl | Shift);
    const QList<int> keycodes = layout.keycodesForKey(Qt::Key_F9);
    // The foreign client grabs a single keycode, so F9 must not sit on a second one that would
    // stay free.
    ASSERT_EQ(keycodes.size(), 1);
    {
        // The grab lasts for this block. Once it is released, the same combination passes
        // validation below.
        ForeignKeyGrab other(keycodes.constFirst(), ControlMask | ShiftMask);
        ASSERT_TRUE(other.isHeld());
        EXPECT_FALSE(service.validateHotKey(combination, &window, std::nullopt));
        EXPECT_EQ(messages, QStringList{qtTrId("msg.hotkey-regist-error")});
    }
    messages.clear();
    EXPECT_TRUE(service.validateHotKey(combination, &window, std::nullopt));

    // A snippet re-stored with its own combination: our own grab is no refusal.
    auto snippet = std::make_shared<Snippet>();
    snippet->hotkey = HotKeyArchive::archive(combination);
    ASSERT_TRUE(SnippetDao::shared().add(snippet));
    service.registAll();
    ASSERT_TRUE(centre.canRegister(combination));
    // Two rules have to let this through: the snippet's stored combination is skipped because its
    // key is passed as the exception, and the centre does not count its own grab as taken.
    EXPECT_TRUE(service.validateHotKey(combination, &window, snippet->key));
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
