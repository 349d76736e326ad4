/*
 * Opens the preferences window inside the test process and checks what its opening and closing do,
 * and how the result of an update check reaches it. The first two tests use the harness alone: one
 * looks at the tabs, the other fires hot keys at a counting main view while dialogs open and
 * close. The rest share a fixture that joins the real update service to a local server, with a
 * fixed clock and version. They start a check, wait for checkFinished, and then read the window's
 * model and version page, so the spy has to exist before the check starts.
 */
#include "preferences/PreferencesViewLogic.h"

#include "persistence/Settings.h"
#include "preferences/PreferencesView.h"
#include "preferences/PreferencesViewObsModel.h"
#include "preferences/TabVersionView.h"
#include "support/FakeMainViewPort.h"
#include "support/LocalHttpServer.h"
#include "support/PreferencesHarness.h"
#include "support/QtPrinters.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Another dialog, opened over the preferences window and closed again.
class NestedDialog final : public ModalViewLogicBase {
public:
    // Only builds the window, with no content, and returns at once, so the test can close it in
    // its next statement.
    void showWindow() override { buildWindow("button.ok"); }
};

// The program's version for the length of a test.
class RunningVersion final {
public:
    // The version belongs to the whole process. The old one is read before the new one is set and
    // put back by the destructor, so later tests in the same program do not see it.
    explicit RunningVersion(const QString& version)
        : m_previous(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(version);
    }
    ~RunningVersion() { QCoreApplication::setApplicationVersion(m_previous); }

private:
    QString m_previous;
};

QStringList tabLabels(const PreferencesViewLogic& logic)
{
    QStringList labels;
    const QTabWidget* tabs = logic.contentView()->tabView();
    for (int i = 0; i < tabs->count(); ++i)
        labels.append(tabs->tabText(i));
    return labels;
}

TEST(PreferencesViewLogicTest, ShowsItsFiveTabsInOrderAndGeneralFirstAtEveryOpening)
{
    PreferencesHarness h;
    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    ASSERT_NE(logic->window(), nullptr);
    ASSERT_NE(logic->contentView(), nullptr);
    EXPECT_EQ(logic->window()->windowTitle(), qtTrId("preferences"));
    EXPECT_EQ(logic->window()->contentView(), logic->contentView());
    EXPECT_EQ(logic->contentView()->size(), QSize(PreferencesView::Width, PreferencesView::Height));
    // The labels are in index order, the same order in which PreferencesView's page values count.
    EXPECT_EQ(tabLabels(*logic), (QStringList{qtTrId("general"), qtTrId("screen"), qtTrId("color-scheme"),
                                              qtTrId("hotkey"), qtTrId("version")}));
    EXPECT_EQ(logic->contentView()->tabView()->currentIndex(), PreferencesView::General);

    // Leaves the window on another page, so a page remembered from the last opening would show up
    // below.
    logic->contentView()->tabView()->setCurrentIndex(PreferencesView::HotKey);
    logic->window()->close();
    // The new window is opened before the assignment destroys the old logic, so both exist for a
    // moment, the old one already closed.
    logic = h.openWindow();
    EXPECT_EQ(logic->contentView()->tabView()->currentIndex(), PreferencesView::General);
}

TEST(PreferencesViewLogicTest, HotKeysStaySuspendedWhileItIsOpenAlsoAfterANestedDialogCloses)
{
    PreferencesHarness h;
    FakeMainViewPort mainView;
    h.services->attachControllers(&mainView, nullptr);
    HotKeyService& hotKeys = h.services->hotKeyService;
    hotKeys.registAll();
    const QString mainScreen(Settings::HOT_KEY_MAIN_SCREEN);

    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    EXPECT_TRUE(hotKeys.disabledAllFlg());
    // Stands for a press of the key; the suspended service must not pass it on to the main view.
    h.platform.hotKeyCenter.fire(mainScreen);
    EXPECT_EQ(mainView.shows(), 0);

    // Suspension goes by the number of open dialogs: one, then two, then one again. It is lifted
    // at none, not at the first closing.
    NestedDialog nested;
    nested.showWindow();
    nested.window()->close();
    EXPECT_TRUE(hotKeys.disabledAllFlg()) << "the preferences window is still open";
    h.platform.hotKeyCenter.fire(mainScreen);
    EXPECT_EQ(mainView.shows(), 0);

    logic->window()->close();
    EXPECT_FALSE(hotKeys.disabledAllFlg());
    // The same call now gets through, which shows that the zeros above came from the suspension
    // and not from a key that was never registered.
    h.platform.hotKeyCenter.fire(mainScreen);
    EXPECT_EQ(mainView.shows(), 1);
    // mainView is declared after h and so destroyed before it; the services must not keep its
    // address until then.
    h.services->attachControllers(nullptr, nullptr);
}

// ---- the update check's result ----

class PreferencesVersionInfoTest : public ::testing::Test {
protected:
    PreferencesVersionInfoTest()
    {
        // EXPECT and not ASSERT, because a constructor cannot hold gtest's fatal assertions. The
        // server has to listen before its address is read below.
        EXPECT_TRUE(server.listen());
        AppService::Options options;
        options.baseAddress = server.baseAddress();
        // Older than the answer's 1.10 when the parts are compared as numbers, 9 against 10;
        // compared as text, "1.10" would come before "1.9".
        options.currentVersion = QStringLiteral("1.9");
        options.now = [this] { return clock; };
        options.openUrl = [](const QUrl&) { return false; };
        options.sslConfiguration = LocalHttpServer::clientConfiguration();
        // Shorter than the 15 seconds the tests wait for the signal, so a stalled transfer ends
        // before the wait does.
        options.transferTimeout = 10s;
        harness = std::make_unique<PreferencesHarness>(std::move(options));
        HttpAnswer answer;
        answer.body = R"({"id":"com.morvane.Tovaly","version":"1.10"})";
        server.setAnswer(answer);
    }

    AppService& appService() { return harness->services->appService; }

    static PreferencesViewObsModel& model(const PreferencesViewLogic& logic)
    {
        return logic.contentView()->obsModel();
    }

    static TabVersionView* versionTab(const PreferencesViewLogic& logic)
    {
        return PreferencesHarness::page<TabVersionView>(logic, PreferencesView::Version);
    }

    // Members are built in this order and destroyed in reverse: the version is set before the
    // services exist, and the harness goes first, while the server and the clock its options refer
    // to are still there.
    RunningVersion version{QStringLiteral("1.9")};
    LocalHttpServer server;
    // Single digits in month, day, hour, minute and second, so the expected "2024/03/04 09:05:03"
    // also checks the leading zeros.
    QDateTime clock{QDate(2024, 3, 4), QTime(9, 5, 3)};
    std::unique_ptr<PreferencesHarness> harness;
};

TEST_F(PreferencesVersionInfoTest, WithoutACheckTheTabShowsADashAndNoNotice)
{
    std::unique_ptr<PreferencesViewLogic> logic = harness->openWindow();
    EXPECT_EQ(model(*logic).lastConfirmDate(), QStringLiteral("-"));
    EXPECT_EQ(model(*logic).newAppVersion(), QString());
    TabVersionView* tab = versionTab(*logic);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->lastCheckText()->text(), qtTrId("conf.check-update-date").arg(QStringLiteral("-")));
    // isHidden() asks for the notice's own state; isVisible() would also be false because its page
    // is not the current one.
    EXPECT_TRUE(tab->newVersionNotice()->isHidden());
}

TEST_F(PreferencesVersionInfoTest, CheckNowShowsTheAlertThenTheTimeAndTheNotice)
{
    std::unique_ptr<PreferencesViewLogic> logic = harness->openWindow();
    TabVersionView* tab = versionTab(*logic);
    ASSERT_NE(tab, nullptr);
    QSignalSpy finished(&appService(), &AppService::checkFinished);

    QTest::mouseClick(tab->checkUpdateButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(15000));

    // No further wait is needed: the alert has been answered and the model updated by the time the
    // signal has arrived.
    EXPECT_EQ(harness->modalAlerts, QStringList{qtTrId("msg.new-version-download")});
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(model(*logic).lastConfirmDate(), QStringLiteral("2024/03/04 09:05:03"));
    EXPECT_EQ(model(*logic).newAppVersion(), QStringLiteral("1.10"));
    EXPECT_EQ(tab->lastCheckText()->text(),
              qtTrId("conf.check-update-date").arg(QStringLiteral("2024/03/04 09:05:03")));
    EXPECT_FALSE(tab->newVersionNotice()->isHidden());
}

TEST_F(PreferencesVersionInfoTest, AnAnswerAfterTheWindowHasGoneIsReadByTheNextOpening)
{
    HttpAnswer slow;
    slow.body = R"({"id":"com.morvane.Tovaly","version":"1.10"})";
    // Keeps the answer back for 200 ms, so the window is closed and its logic destroyed while the
    // request is still under way.
    slow.delayMs = 200;
    server.setAnswer(slow);
    QSignalSpy finished(&appService(), &AppService::checkFinished);
    {
        std::unique_ptr<PreferencesViewLogic> logic = harness->openWindow();
        versionTab(*logic)->checkUpdateNow();
        logic->window()->close();
    }
    ASSERT_TRUE(finished.wait(15000));

    // A new window that saw nothing of the check: the result must have been kept outside the one
    // that asked for it.
    std::unique_ptr<PreferencesViewLogic> logic = harness->openWindow();
    EXPECT_EQ(model(*logic).lastConfirmDate(), QStringLiteral("2024/03/04 09:05:03"));
    EXPECT_EQ(model(*logic).newAppVersion(), QStringLiteral("1.10"));
}

TEST_F(PreferencesVersionInfoTest, AnUnreadableAnswerBringsTheDashBack)
{
    std::unique_ptr<PreferencesViewLogic> logic = harness->openWindow();
    QSignalSpy finished(&appService(), &AppService::checkFinished);
    versionTab(*logic)->checkUpdateNow();
    ASSERT_TRUE(finished.wait(15000));
    // Makes sure there is a result to lose; otherwise the dash below would prove nothing.
    ASSERT_EQ(model(*logic).newAppVersion(), QStringLiteral("1.10"));

    HttpAnswer page;
    page.body = "<html>not the update information</html>";
    server.setAnswer(page);
    versionTab(*logic)->checkUpdateNow();
    ASSERT_TRUE(finished.wait(15000));
    // A failed check does not keep the earlier result: date and version are both cleared.
    EXPECT_EQ(model(*logic).lastConfirmDate(), QStringLiteral("-"));
    EXPECT_EQ(model(*logic).newAppVersion(), QString());
    EXPECT_TRUE(versionTab(*logic)->newVersionNotice()->isHidden());
}

} // namespace
