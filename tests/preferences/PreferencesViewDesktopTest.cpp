// The preferences window of the program on the test desktop, over every real
// layer: opened from the tray, driven by xdotool, closed through openbox.
// Also takes the screenshots of its tabs (build/screenshots).
#include "engine/AppServices.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/Settings.h"
#include "platform/HotKeyCenter.h"
#include "platform/HotKeyCombination.h"
#include "preferences/PreferencesView.h"
#include "preferences/TabHotKeyView.h"
#include "preferences/TabVersionView.h"
#include "support/DesktopInput.h"
#include "support/DesktopProgram.h"
#include "support/LocalHttpServer.h"
#include "support/TestSettings.h"
#include "support/TrayDesktop.h"
#include "support/X11TestKeyboard.h"
#include "tray/StatusBarLogic.h"
#include "widgets/Alerts.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"
#include "widgets/ShortcutRecorderView.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr int kDeadline = 5000;
const HotKeyCombination CtrlAltP = *HotKeyCombination::withKey(Qt::Key_P, HotKeyCombination::Command | HotKeyCombination::Option);

// Runs the steps inside the modal run of the next dialog that opens, once it
// is active. A dialog the steps leave open is closed afterwards, so that a
// failed step cannot leave the test waiting for ever. *ran tells whether the
// steps ran.
void whenDialogOpens(std::function<void(ModalWindow*)> steps, bool* ran)
{
    auto* poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(10s);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, steps = std::move(steps), ran] {
        auto* window = qobject_cast<ModalWindow*>(QApplication::activeModalWidget());
        if (!window && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!window)
            return;
        *ran = true;
        if (QTest::qWaitForWindowActive(window))
            steps(window);
        else
            ADD_FAILURE() << "the dialog did not become active";
        if (window->isVisible()) {
            ADD_FAILURE() << "the steps left the dialog open";
            window->close();
        }
    });
    poll->start(20);
}

class PreferencesViewDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        settings.store()->setValue(Settings::CONF_AUTO_CHECK_UPDATE.key, false);
    }

    void TearDown() override
    {
        alerts::setModalRunnerForTesting({});
        program.quit();
        X11TestKeyboard::reset();
    }

    // The program's start-up, with the update check sent to updateServer
    // when there is one.
    bool launch()
    {
        std::optional<AppService::Options> update;
        if (updateServer) {
            update = AppService::Options::standard();
            update->baseAddress = updateServer->baseAddress();
            update->sslConfiguration = LocalHttpServer::clientConfiguration();
            update->openUrl = [](const QUrl&) { return false; };
        }
        if (!program.launch(std::move(update)))
            return false;
        // Pressed after the keys under test: once its action has run, the
        // program has handled every earlier press.
        return AppServices::shared().hotKeyCenter().registerHotKey(std::make_shared<HotKey>(
            HotKey{QStringLiteral("sentinel"), *HotKeyCombination::withKey(Qt::Key_F12, HotKeyCombination::Option),
                   [this](const HotKey&) { ++sentinelPresses; }}));
    }

    // Each argument one key or combination, pressed in turn.
    bool press(const QStringList& keys)
    {
        QString error;
        const bool pressed = desktop::xdotool(QStringList{QStringLiteral("key")} + keys, &error);
        if (!pressed)
            ADD_FAILURE() << error.toStdString();
        return pressed;
    }

    bool settle()
    {
        const int before = sentinelPresses;
        return press({QStringLiteral("alt+F12")})
            && QTest::qWaitFor([&] { return sentinelPresses > before; }, kDeadline);
    }

    static bool click(QWidget* widget, const QPoint& at)
    {
        QString error;
        const bool clicked = desktop::movePointer(widget->mapToGlobal(at), &error)
            && desktop::xdotool({QStringLiteral("click"), QStringLiteral("1")}, &error);
        if (!clicked)
            ADD_FAILURE() << error.toStdString();
        return clicked;
    }

    static bool showPage(PreferencesView* view, PreferencesView::Page page)
    {
        QTabBar* bar = view->tabView()->tabBar();
        return click(bar, bar->tabRect(page).center())
            && QTest::qWaitFor([&] { return view->tabView()->currentIndex() == page; }, kDeadline);
    }

    // The window as the X server shows it, frame included.
    static void screenshot(QWidget* window, const QString& name)
    {
        ASSERT_TRUE(desktop::drainPostedEvents());
        const QRect frame = window->frameGeometry();
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                                          frame.height());
        const QString folder = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }

    static PPWindow* popup() { return MainViewLogic::shared().window(); }

    TestSettings settings;
    DesktopProgram program;
    std::unique_ptr<LocalHttpServer> updateServer;
    int sentinelPresses = 0;
};

TEST_F(PreferencesViewDesktopTest, AHotKeyRecordedInTheWindowActsOnceItHasClosedAndAfterARestart)
{
    ASSERT_TRUE(launch());
    StatusBarLogic& statusBar = StatusBarLogic::shared();
    QString error;
    ASSERT_TRUE(desktop::openTrayMenu(statusBar.rightClickMenu(), &error)) << error.toStdString();

    bool ran = false;
    whenDialogOpens(
        [&](ModalWindow* window) {
            auto* view = qobject_cast<PreferencesView*>(window->contentView());
            ASSERT_NE(view, nullptr);
            ASSERT_TRUE(showPage(view, PreferencesView::HotKey));
            auto* tab = qobject_cast<TabHotKeyView*>(view->tabView()->currentWidget());
            ShortcutRecorderView* recorder = tab->recorder(TabHotKeyView::MainScreen);
            auto* face = recorder->findChild<QPushButton*>();
            ASSERT_TRUE(click(face, face->rect().center()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->isRecording(); }, kDeadline));
            ASSERT_TRUE(press({QStringLiteral("ctrl+alt+p")}));
            ASSERT_TRUE(QTest::qWaitFor([] { return Settings::hotKeyMainScreen() == CtrlAltP; }, kDeadline));
            EXPECT_EQ(recorder->combination(), CtrlAltP);

            ASSERT_TRUE(press({QStringLiteral("ctrl+alt+p")}));
            ASSERT_TRUE(settle());
            EXPECT_FALSE(popup()->isVisible()) << "hot keys are suspended while the window is open";

            ASSERT_TRUE(press({QStringLiteral("alt+F4")}));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kDeadline)) << "openbox closes it";
        },
        &ran);
    ASSERT_TRUE(desktop::clickMenuItem(statusBar.rightClickMenu(),
                                       statusBar.dialogItem(StatusBarLogic::DialogItem::preferences), &error))
        << error.toStdString();
    ASSERT_TRUE(ran) << "the preferences window did not open";
    EXPECT_FALSE(AppServices::shared().hotKeyService.disabledAllFlg());

    ASSERT_TRUE(press({QStringLiteral("ctrl+alt+p")}));
    ASSERT_TRUE(QTest::qWaitFor([] { return popup()->isVisible(); }, kDeadline));
    MainViewLogic::shared().hideWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return !popup()->isVisible(); }, kDeadline));
    ASSERT_TRUE(press({QStringLiteral("Control_L"), QStringLiteral("Control_L")}));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(popup()->isVisible()) << "the double tap of Ctrl is no longer the popup's";

    program.quit();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(press({QStringLiteral("ctrl+alt+p")}));
    EXPECT_TRUE(QTest::qWaitFor([] { return popup()->isVisible(); }, kDeadline)) << "after a restart";
}

TEST_F(PreferencesViewDesktopTest, EveryTabAsTheDesktopShowsIt)
{
    updateServer = std::make_unique<LocalHttpServer>();
    ASSERT_TRUE(updateServer->listen());
    HttpAnswer answer;
    answer.body = R"({"id":"com.morvane.Tovaly","version":"99.0"})";
    updateServer->setAnswer(answer);
    QStringList modalAlerts;
    alerts::setModalRunnerForTesting([&modalAlerts](const AlertSpec& spec) {
        modalAlerts.append(spec.message);
        return 1; // "button.cancel": no download page
    });
    ASSERT_TRUE(launch());

    bool ran = false;
    whenDialogOpens(
        [&](ModalWindow* window) {
            auto* view = qobject_cast<PreferencesView*>(window->contentView());
            ASSERT_NE(view, nullptr);
            screenshot(window, QStringLiteral("preferences-general"));
            ASSERT_TRUE(showPage(view, PreferencesView::Screen));
            screenshot(window, QStringLiteral("preferences-screen"));

            ASSERT_TRUE(showPage(view, PreferencesView::Version));
            screenshot(window, QStringLiteral("preferences-version"));
            auto* version = qobject_cast<TabVersionView*>(view->tabView()->currentWidget());
            QPushButton* checkNow = version->checkUpdateButton();
            ASSERT_TRUE(click(checkNow, checkNow->rect().center()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return version->newVersionNotice()->isVisible(); }, 15000));
            EXPECT_EQ(modalAlerts, QStringList{qtTrId("msg.new-version-download")});
            screenshot(window, QStringLiteral("preferences-version-newer"));

            ASSERT_TRUE(showPage(view, PreferencesView::HotKey));
            screenshot(window, QStringLiteral("preferences-hotkey"));
            auto* hotKeys = qobject_cast<TabHotKeyView*>(view->tabView()->currentWidget());
            ShortcutRecorderView* fifo = hotKeys->recorder(TabHotKeyView::FIFO);
            auto* face = fifo->findChild<QPushButton*>();
            ASSERT_TRUE(click(face, face->rect().center()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return fifo->isRecording(); }, kDeadline));
            ASSERT_TRUE(press({QStringLiteral("ctrl+v")}));
            QMessageBox* sheet = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (sheet = window->findChild<QMessageBox*>()) && sheet->isVisible(); }, kDeadline));
            EXPECT_EQ(sheet->text(), qtTrId("msg.hotkey-regist-error"));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
            screenshot(window, QStringLiteral("preferences-hotkey-refused"));
            ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
            ASSERT_TRUE(press({QStringLiteral("Return")}));
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<QMessageBox*>() == nullptr; }, kDeadline));
            EXPECT_EQ(fifo->combination(), std::nullopt);
            window->close();
        },
        &ran);
    StatusBarLogic::shared().showPreferencesWindow();
    EXPECT_TRUE(ran) << "the preferences window did not open";
}

} // namespace
