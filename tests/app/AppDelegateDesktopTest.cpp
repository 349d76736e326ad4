// The tray program on the test desktop, over every real layer: trayer holds
// its icon, xclip copies, xdotool clicks the icon and the menu and presses
// the hot keys, and the queue pastes into another program's window.
#include "app/AppControllers.h"
#include "engine/AppServices.h"
#include "engine/FIFOService.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "platform/HotKeyCombination.h"
#include "support/ClipboardDesktop.h"
#include "support/DesktopInput.h"
#include "support/DesktopProgram.h"
#include "support/PasteTarget.h"
#include "support/QtPrinters.h"
#include "support/TestSettings.h"
#include "support/TrayDesktop.h"
#include "support/XclipClipboard.h"
#include "support/X11TestClient.h"
#include "support/X11TestKeyboard.h"
#include "tray/StatusBarLogic.h"
#include "widgets/PPWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Upper bound in milliseconds for the waits that take it. They return as soon as their condition
// holds, so it costs time only when something fails.
constexpr int kDeadline = 5000;

// A failed run is recorded without stopping the test, and the text gathered so far, possibly none,
// is returned, so callers must cope with empty output.
QString toolOutput(const QString& program, const QStringList& arguments)
{
    QString output;
    QString error;
    if (!desktop::runTool(program, arguments, &output, &error))
        ADD_FAILURE() << error.toStdString();
    return output;
}

QString hex(quint64 window)
{
    return QStringLiteral("0x") + QString::number(window, 16);
}

// The X window that holds the window, as xwininfo tells it; 0 for the root.
quint64 parentWindow(quint64 window)
{
    const QString tree = toolOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hex(window), QStringLiteral("-tree")});
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral("Root window id: (0x[0-9a-f]+)")).match(tree);
    const QRegularExpressionMatch parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(tree);
    // A parent equal to the root ends the climb with 0, and so does output without a parent line,
    // which keeps a failed xwininfo call from sending the caller round for ever.
    if (!parent.hasMatch() || (root.hasMatch() && root.captured(1) == parent.captured(1)))
        return 0;
    // Base 16 accepts the 0x prefix that the pattern captured.
    return parent.captured(1).toULongLong(nullptr, 16);
}

QString wmClass(quint64 window)
{
    return toolOutput(QStringLiteral("xprop"), {QStringLiteral("-id"), hex(window), QStringLiteral("WM_CLASS")});
}

// Runs the real program inside the test process. A test calls launch() itself, so that it can
// first prepare the clipboard or wait for the tray, and then drives the program through outside
// tools while reading its state directly.
class AppDelegateDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        // Both queue keys are set before launch(), because the start registers the hot keys from
        // the settings.
        Settings::setHotKeyFIFO(HotKeyCombination::withKey(Qt::Key_F, HotKeyCombination::Command | HotKeyCombination::Shift));
        Settings::setHotKeyLIFO(HotKeyCombination::withKey(Qt::Key_L, HotKeyCombination::Command | HotKeyCombination::Shift));
        // With the automatic check off, launching does not run an update check.
        settings.store()->setValue(Settings::CONF_AUTO_CHECK_UPDATE.key, false);
    }

    void TearDown() override
    {
        // The menu is hidden before the program quits, while its controllers still exist. A test
        // that failed before launching has no controllers, hence the question first.
        if (auto* menu = AppControllers::exists() ? StatusBarLogic::shared().rightClickMenu() : nullptr)
            menu->hide();
        program.quit();
        X11TestKeyboard::reset();
    }

    bool launch() { return program.launch(); }

    StatusBarLogic& statusBar() { return StatusBarLogic::shared(); }
    AppServices& services() { return AppServices::shared(); }

    // Another application copies the text and keeps the selection.
    void copyWithXclip(const QString& text) { ASSERT_TRUE(copies.copy(text)); }

    // Waits for a poll of the clipboard that comes after now.
    bool waitForPoll()
    {
        // The poll timer is recognised as the running QTimer among the clipboard service's
        // children; without one there is no poll to wait for.
        QTimer* poll = nullptr;
        for (QTimer* timer : services().clipBoardService.findChildren<QTimer*>()) {
            if (timer->isActive())
                poll = timer;
        }
        if (!poll)
            return false;
        QSignalSpy ticks(poll, &QTimer::timeout);
        // Two timeouts are needed, because the first may already be due when the wait begins; the
        // second comes after a full interval. If both arrive during the first wait, the second
        // wait is skipped.
        return ticks.wait(kDeadline) && (ticks.count() > 1 || ticks.wait(kDeadline));
    }

    // Newest first. Being static, it can be called from the waiting lambdas that capture nothing.
    static QStringList history()
    {
        QStringList texts;
        for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
            texts.append(entry->clipData);
        return texts;
    }

    // The null point (0, 0) stands for failure, so a caller has to test for it before moving the
    // pointer there.
    QPoint trayIconCentre()
    {
        QString error;
        const QPoint centre = desktop::trayIconCentre(&error);
        if (centre.isNull())
            ADD_FAILURE() << error.toStdString();
        return centre;
    }

    // Records the tool's own message and also returns the result, because a failure recorded here
    // does not end the test; callers wrap the call in ASSERT_TRUE to stop. The two helpers below
    // work the same way.
    bool openMenuByRightClick()
    {
        QString error;
        const bool opened = desktop::openTrayMenu(statusBar().rightClickMenu(), &error);
        if (!opened)
            ADD_FAILURE() << error.toStdString();
        return opened;
    }

    bool clickMenuItem(QAction* item)
    {
        QString error;
        const bool clicked = desktop::clickMenuItem(statusBar().rightClickMenu(), item, &error);
        if (!clicked)
            ADD_FAILURE() << error.toStdString();
        return clicked;
    }

    bool pressKeys(const QString& keys)
    {
        QString error;
        const bool pressed = desktop::xdotool({QStringLiteral("key"), keys}, &error);
        if (!pressed)
            ADD_FAILURE() << error.toStdString();
        return pressed;
    }

    // Members are destroyed in reverse order, so the settings outlive the program that reads them.
    TestSettings settings;
    DesktopProgram program;
    XclipClipboard copies;
};

TEST_F(AppDelegateDesktopTest, TrayIconIsDockedInTheTray)
{
    // The tray may still be coming up, so the launch waits until Qt can see one.
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, kDeadline));
    ASSERT_TRUE(launch());
    EXPECT_TRUE(statusBar().statusBarItem()->isVisible());
    QWidget* icon = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (icon = desktop::trayIconWidget()) != nullptr; }, kDeadline));

    // trayer has taken our icon's window into its panel.
    bool docked = false;
    QStringList classes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            classes.clear();
            // The icon's window can lie several levels below the panel, so the climb goes on until
            // a class names trayer or the root is reached. It starts afresh on each retry, since
            // the tray takes the window over in its own time, and the classes met are kept for the
            // failure message.
            for (quint64 window = parentWindow(icon->winId()); window != 0 && !docked; window = parentWindow(window)) {
                classes.append(wmClass(window).trimmed());
                docked = classes.last().contains(QStringLiteral("\"trayer\""));
            }
            return docked;
        },
        kDeadline))
        << "ancestors: " << classes.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GT(desktop::absoluteGeometry(icon->winId()).width(), 0);
}

TEST_F(AppDelegateDesktopTest, RecordsCopiesMadeAfterTheStartOnly)
{
    // The copy is made, and Qt has heard of it, before the start.
    QSignalSpy changes(QApplication::clipboard(), &QClipboard::changed);
    copyWithXclip(QStringLiteral("on the clipboard at start"));
    ASSERT_TRUE(desktop::clipboardHolds(QStringLiteral("on the clipboard at start")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, kDeadline));
    ASSERT_TRUE(launch());
    // An empty history proves something only after a poll has had the chance to record the old
    // text.
    ASSERT_TRUE(waitForPoll());
    EXPECT_TRUE(history().isEmpty());

    // The check mark lies outside ASCII, so this also shows that such text survives the way from
    // xclip into the history.
    copyWithXclip(QStringLiteral("copied after the start ✓"));
    EXPECT_TRUE(QTest::qWaitFor([] { return history().size() == 1; }, kDeadline));
    EXPECT_EQ(history(), QStringList{QStringLiteral("copied after the start ✓")});
}

TEST_F(AppDelegateDesktopTest, MenuSwitchesChangeTheIconAndTheCapture)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(openMenuByRightClick());

    // A look at the open menu and its submenu, for the eye; not compared.
    QMenu* menu = statusBar().rightClickMenu();
    const QPoint automatic = menu->mapToGlobal(menu->actionGeometry(statusBar().menuTextFormatting()).center());
    // Moving one pixel off and back gives the menu a pointer movement inside the item even if the
    // pointer was already at its centre.
    ASSERT_TRUE(desktop::movePointer(automatic + QPoint(0, 1)));
    ASSERT_TRUE(desktop::movePointer(automatic));
    // A plain condition instead of an assertion: a submenu that stays closed is recorded as a
    // failure, and the switches below are still tested.
    if (QTest::qWaitFor([&] { return statusBar().textFormattingMenu()->isVisible(); }, kDeadline)) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(statusBar().textFormattingMenu()));
        EXPECT_TRUE(desktop::drainPostedEvents());
        // Window 0 means the whole screen, so the menu and its submenu are both in the picture,
        // which is saved beside the test executable.
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tray-menu.png"));
        EXPECT_TRUE(shot.save(path)) << path.toStdString();

        // The menu's key equivalents work while the submenu has the keyboard.
        ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+h")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return statusBar().menuStopHotyKey()->isChecked(); }, kDeadline));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, kDeadline));
        // The key equivalent closed the menu, so it is opened again for the click below. The
        // hot-key switch stays on from here; the rest needs just menu clicks and menu keys.
        ASSERT_TRUE(openMenuByRightClick());
    } else {
        ADD_FAILURE() << "the automatic-formatting submenu did not open";
    }

    ASSERT_TRUE(clickMenuItem(statusBar().menuStopMonitoring()));
    EXPECT_TRUE(statusBar().menuStopMonitoring()->isChecked());
    EXPECT_EQ(statusBar().statusIconName(), StatusBarLogic::ICON_STOP);
    copyWithXclip(QStringLiteral("while paused"));
    // The poll has to pass while capture is paused; otherwise the empty history could merely mean
    // that the copy had not been seen yet.
    ASSERT_TRUE(waitForPoll());
    EXPECT_TRUE(history().isEmpty());

    // The menu's key equivalent works while it is open.
    ASSERT_TRUE(openMenuByRightClick());
    ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+c")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !statusBar().menuStopMonitoring()->isChecked(); }, kDeadline));
    EXPECT_EQ(statusBar().statusIconName(), StatusBarLogic::ICON_DEFAULT);
    copyWithXclip(QStringLiteral("recorded again"));
    // Comparing the whole list also shows that the text copied during the pause is not picked up
    // late.
    EXPECT_TRUE(QTest::qWaitFor([] { return history() == QStringList{QStringLiteral("recorded again")}; }, kDeadline));

    ASSERT_TRUE(openMenuByRightClick());
    ASSERT_TRUE(clickMenuItem(statusBar().menuLIFO()));
    EXPECT_TRUE(statusBar().menuLIFO()->isChecked());
    EXPECT_EQ(statusBar().statusIconName(), StatusBarLogic::ICON_LIFO);
    // The click must reach the queue service too, not just the check mark and the icon.
    EXPECT_EQ(services().fifoService.mode, FIFOModeTypes::lifo);
}

TEST_F(AppDelegateDesktopTest, LeftClickOpensThePopupAtTheMouse)
{
    ASSERT_TRUE(launch());
    const QPoint centre = trayIconCentre();
    ASSERT_FALSE(centre.isNull());
    ASSERT_TRUE(desktop::movePointer(centre));
    ASSERT_TRUE(desktop::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    PPWindow* popup = MainViewLogic::shared().window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, kDeadline));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    // At the mouse, moved left and kept on the screen's visible part, and
    // moved down off the tray icon, whose next click it would take.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect icon = desktop::absoluteGeometry(desktop::trayIconWidget()->winId());
    // The window's final place may come some time after it is shown, so the frame is polled.
    // QRect::right() is the last pixel inside, hence the <=, while y + height is the first row
    // below the icon: an icon at y 0, 24 high, puts the frame's top at 24.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect frame = popup->frameGeometry();
            return frame.right() <= available.right() && frame.top() == icon.y() + icon.height();
        },
        kDeadline))
        << "popup at " << popup->frameGeometry().x() << "," << popup->frameGeometry().y();
}

TEST_F(AppDelegateDesktopTest, QueueModesByHotKeyPasteTheQueueIntoAnotherWindowInOrder)
{
    ASSERT_TRUE(launch());
    X11TestClient client;
    ASSERT_TRUE(client.isOpen());
    PasteTarget target;
    QString error;
    ASSERT_TRUE(target.start(&error)) << error.toStdString();

    // Copies the texts in turn, then pastes them one key press at a time. It counts from an empty
    // queue, and an assertion that fails in here leaves the lambda, not the test.
    const auto fillAndPaste = [&](const QStringList& texts, const QString& expectedAfter) {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            copyWithXclip(texts[i]);
            // Each text must be queued before the next is copied, because a later copy replaces
            // the clipboard and a poll would miss the earlier one.
            ASSERT_TRUE(QTest::qWaitFor([&] { return services().fifoService.FIFODatas.size() == i + 1; }, kDeadline))
                << "queued " << services().fifoService.FIFODatas.size();
        }
        // The paste key goes to the window that has the keyboard, so the target comes to the front
        // first.
        ASSERT_TRUE(client.bringToFront(target.windowId()));
        const QString before = target.text();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+v")));
            // Takes one more text's share of the expected result per key press, which needs texts
            // of equal length. In the second run, with "ABC" already there, i = 1 gives 2 * 3 / 3
            // = 2 letters of "FED", so "ABCFE" is expected.
            const QString expected = before + expectedAfter.left((i + 1) * expectedAfter.size() / texts.size());
            ASSERT_TRUE(target.waitForText(expected)) << "the target holds \"" << target.text().toStdString() << '"';
        }
    };

    ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+shift+f")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusBar().menuFIFO()->isChecked(); }, kDeadline));
    EXPECT_EQ(statusBar().statusIconName(), StatusBarLogic::ICON_FIFO);
    fillAndPaste({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, QStringLiteral("ABC"));
    // The last text ended the mode.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !statusBar().menuFIFO()->isChecked(); }, kDeadline));
    // The service and the icon must follow the menu back to normal, or the next hot key would not
    // start from an idle queue.
    EXPECT_EQ(services().fifoService.mode, FIFOModeTypes::none);
    EXPECT_EQ(statusBar().statusIconName(), StatusBarLogic::ICON_DEFAULT);

    ASSERT_TRUE(pressKeys(QStringLiteral("ctrl+shift+l")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusBar().menuLIFO()->isChecked(); }, kDeadline));
    EXPECT_EQ(statusBar().statusIconName(), StatusBarLogic::ICON_LIFO);
    // The same steps with the newest copy first: D, E, F come out as F, E, D behind the text
    // already in the target.
    fillAndPaste({QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")}, QStringLiteral("FED"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !statusBar().menuLIFO()->isChecked(); }, kDeadline));
    EXPECT_EQ(target.text(), QStringLiteral("ABCFED"));
    // Queue pastes are never recorded; the copies are.
    EXPECT_EQ(history().size(), 6);
}

} // namespace
