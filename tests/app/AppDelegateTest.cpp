// The start-up sequence over fakes of the platform layers and a fresh
// encrypted database in a temporary folder.
#include "app/AppDelegate.h"

#include "app/AppControllers.h"
#include "engine/AppServices.h"
#include "engine/FIFOService.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseSetup.h"
#include "persistence/Settings.h"
#include "persistence/SharedDatabase.h"
#include "persistence/SnippetGroupDao.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "support/FakePlatform.h"
#include "support/ModalSteps.h"
#include "support/QtPrinters.h"
#include "support/TestSettings.h"
#include "tray/StatusBarLogic.h"
#include "widgets/Alerts.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Platform layers that note in one log when the start step reaches them,
// and hand the work to the fakes.
class LoggingKeychain final : public Keychain {
public:
    LoggingKeychain(Keychain& inner, std::function<void()> onFind) : m_inner(inner), m_onFind(std::move(onFind)) {}
    Lookup findSecret(const QString& service, const QString& account) override
    {
        // Called before the lookup, so a hook sees the state as it was when the start first needed
        // the key.
        m_onFind();
        return m_inner.findSecret(service, account);
    }
    // Not logged here; the tests read the number of adds from the fake's own counter.
    bool addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                   QString* errorDescription) override
    {
        return m_inner.addSecret(service, account, secret, errorDescription);
    }

private:
    // Held by reference, so the wrapped fake must outlive this object.
    Keychain& m_inner;
    std::function<void()> m_onFind;
};

class LoggingHotKeyCenter final : public HotKeyCenter {
public:
    LoggingHotKeyCenter(HotKeyCenter& inner, std::function<void(const HotKey&)> onRegister)
        : m_inner(inner), m_onRegister(std::move(onRegister))
    {
    }
    bool registerHotKey(std::shared_ptr<HotKey> hotKey) override
    {
        // Must come before the next line, which moves the pointer away and would leave nothing to
        // dereference.
        m_onRegister(*hotKey);
        return m_inner.registerHotKey(std::move(hotKey));
    }
    void unregisterHotKey(const std::shared_ptr<HotKey>& hotKey) override { m_inner.unregisterHotKey(hotKey); }
    void unregisterHotKey(const QString& identifier) override { m_inner.unregisterHotKey(identifier); }
    bool canRegister(const HotKeyCombination& combination) const override { return m_inner.canRegister(combination); }

private:
    HotKeyCenter& m_inner;
    std::function<void(const HotKey&)> m_onRegister;
};

// Unlike the two wrappers above it has no fake behind it: it notes the question, answers yes
// itself and drops paste key strokes.
class LoggingKeyStroker final : public KeyStroker {
public:
    explicit LoggingKeyStroker(std::function<void()> onTrustQuery) : m_onTrustQuery(std::move(onTrustQuery)) {}
    bool isTrusted() const override
    {
        m_onTrustQuery();
        return true;
    }
    void postPasteKeyStroke() override {}

private:
    std::function<void()> m_onTrustQuery;
};

// The clipboard poll's timer, once the capture service has one.
QTimer* pollTimer(AppServices& services)
{
    // A timer that exists but is stopped does not count, so null also means that polling has not
    // begun.
    for (QTimer* timer : services.clipBoardService.findChildren<QTimer*>()) {
        if (timer->isActive())
            return timer;
    }
    return nullptr;
}

qint64 historyCount()
{
    return ClipBoardDao::shared().findAll().count();
}

// Launches the delegate over fakes and gathers what happens in steps and alertsShown. A test sets
// its hooks first, then calls launch(); the hooks run in the middle of the start and can look at
// what exists at that moment.
class AppDelegateTest : public ::testing::Test {
protected:
    AppDelegateTest()
    {
        // Takes the place of the modal alert, which would wait for a user. The alert is noted and
        // answered with 0 at once.
        alerts::setModalRunnerForTesting([this](const AlertSpec& spec) {
            alertsShown.push_back(spec);
            return 0;
        });
    }

    ~AppDelegateTest() override
    {
        // The delegate goes before the database it works on. The alert runner goes back to the
        // default because the one set in the constructor captures this fixture.
        delegate.reset();
        SharedDatabase::reset();
        alerts::setModalRunnerForTesting({});
    }

    // The delegate over the fakes, with the step log's layers.
    AppServices::Configuration configuration()
    {
        AppServices::Configuration configuration = platform.configuration();
        // The wrappers replace the fakes they refer to, so the calls are logged first and then
        // still reach the fakes. The tests also call this function just to learn the database
        // options.
        configuration.platform.keychain = &keychain;
        configuration.platform.hotKeyCenter = &hotKeyCenter;
        configuration.platform.keyStroker = &keyStroker;
        AppService::Options update = std::move(*configuration.appService);
        // The update service's clock doubles as the sign of a check: being asked for the time is
        // what puts "update check" into the log. The time returned is the real one.
        update.now = [this] {
            steps.append(QStringLiteral("update check"));
            if (onUpdateCheck)
                onUpdateCheck();
            return QDateTime::currentDateTimeUtc();
        };
        configuration.appService = std::move(update);
        return configuration;
    }

    bool launch()
    {
        // The assignment builds the new delegate before it destroys an old one, so a test that
        // launches twice takes the first down beforehand.
        delegate = std::make_unique<AppDelegate>(configuration());
        return delegate->applicationDidFinishLaunching();
    }

    AppServices& services() { return AppServices::shared(); }

    // The order matters: the platform and the log are built before the wrappers below, which refer
    // to them, and are destroyed after them.
    TestSettings settings;
    FakePlatform platform;
    QStringList steps;
    // Hooks for single tests, empty by default. They run after their step has been added to the
    // log.
    std::function<void()> onFind;
    std::function<void(const HotKey&)> onRegister;
    std::function<void()> onUpdateCheck;
    std::function<void()> onTrustQuery;
    LoggingKeychain keychain{platform.keychain, [this] {
                                 steps.append(QStringLiteral("database"));
                                 if (onFind)
                                     onFind();
                             }};
    LoggingHotKeyCenter hotKeyCenter{platform.hotKeyCenter, [this](const HotKey& hotKey) {
                                         steps.append(QStringLiteral("hot key ") + hotKey.identifier);
                                         if (onRegister)
                                             onRegister(hotKey);
                                     }};
    LoggingKeyStroker keyStroker{[this] {
        steps.append(QStringLiteral("trust"));
        if (onTrustQuery)
            onTrustQuery();
    }};
    std::unique_ptr<AppDelegate> delegate;
    std::vector<AlertSpec> alertsShown;
};

TEST_F(AppDelegateTest, StartStepRunsInOrderThenTheControllersAreMade)
{
    // Of the fixed hot keys only the main one has a default.
    onFind = [&] {
        // The key is looked up before the database is opened and before any controller is made.
        EXPECT_FALSE(AppControllers::exists());
        EXPECT_EQ(SharedDatabase::connection(), nullptr);
    };
    onRegister = [&](const HotKey&) {
        EXPECT_NE(SharedDatabase::connection(), nullptr) << "hot keys read the snippets from the database";
        // Hot keys are registered before the clipboard poll starts.
        EXPECT_EQ(pollTimer(services()), nullptr);
    };
    // On the next turn of the event loop, once the tray icon is up.
    onUpdateCheck = [&] {
        EXPECT_TRUE(AppControllers::exists());
        EXPECT_TRUE(StatusBarLogic::shared().statusBarItem()->isVisible());
    };
    onTrustQuery = [&] {
        // At the trust question both timers already run, but the default data and the controllers
        // are still to come. A failed assertion here leaves just the hook, which spares the next
        // line a null timer.
        ASSERT_NE(pollTimer(services()), nullptr);
        EXPECT_EQ(pollTimer(services())->interval(), 500);
        EXPECT_TRUE(services().updateTimer().isActive());
        // The interval is in milliseconds: 600 * 1000 makes ten minutes.
        EXPECT_EQ(services().updateTimer().interval(), 600 * 1000);
        EXPECT_EQ(SnippetGroupDao::shared().findAll().count(), 0);
        EXPECT_EQ(TextFormattingDao::shared().findAll().count(), 0);
        EXPECT_FALSE(AppControllers::exists());
    };

    ASSERT_TRUE(launch());

    // Compared before the event loop runs again, so the update check cannot be in the list yet; it
    // arrives as the fourth step during the wait below.
    EXPECT_EQ(steps, QStringList({QStringLiteral("database"), QStringLiteral("hot key hotKeyMainScreen"),
                                  QStringLiteral("trust")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.size() == 4; }, 5000));
    EXPECT_EQ(steps.last(), QStringLiteral("update check"));
    // Both counts were 0 at the trust question, so the defaults were added after it.
    EXPECT_EQ(SnippetGroupDao::shared().findAll().count(), 2);
    EXPECT_EQ(TextFormattingDao::shared().findAll().count(), 3);
    EXPECT_TRUE(services().isStarted());
    EXPECT_TRUE(alertsShown.empty());

    ASSERT_TRUE(AppControllers::exists());
    EXPECT_EQ(&MainViewLogic::shared(), &AppControllers::shared().mainViewLogic());
    ASSERT_NE(MainViewLogic::shared().window(), nullptr);
    EXPECT_FALSE(MainViewLogic::shared().isWindowVisible());
    EXPECT_TRUE(StatusBarLogic::shared().statusBarItem()->isVisible());
    // Otherwise closing the last window would end a program that lives in the tray.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

TEST_F(AppDelegateTest, ServicesReachTheControllersOnceTheyExist)
{
    ASSERT_TRUE(launch());
    // The main hot key opens the popup.
    EXPECT_EQ(platform.hotKeyCenter.fire(QString(Settings::HOT_KEY_MAIN_SCREEN)), 1);
    EXPECT_TRUE(MainViewLogic::shared().isWindowVisible());
    // Hidden again so that the captures below run without the popup open.
    MainViewLogic::shared().hideWindow();

    platform.pasteboard.copy(QStringLiteral("copied"));
    // The poll interval is 500 ms, so this limit leaves room for several polls.
    ASSERT_TRUE(QTest::qWaitFor([] { return historyCount() == 1; }, 3000));

    // Paused capture consumes a copy without recording it.
    StatusBarLogic::shared().switchStopMonitoring();
    ASSERT_NE(pollTimer(services()), nullptr);
    // The copy is placed before the wait begins, so the next timeout is a poll that can see it.
    // The unchanged count then means that it was passed over.
    QSignalSpy ticks(pollTimer(services()), &QTimer::timeout);
    platform.pasteboard.copy(QStringLiteral("while paused"));
    ASSERT_TRUE(ticks.wait(3000));
    EXPECT_EQ(historyCount(), 1);

    // The queue collects captures only once the tray switched it on.
    StatusBarLogic::shared().switchStopMonitoring();
    // The second switch above resumes capture; without it nothing would reach the queue that is
    // turned on here.
    StatusBarLogic::shared().changeFIFOMode();
    platform.pasteboard.copy(QStringLiteral("queued"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !services().fifoService.FIFODatas.isEmpty(); }, 3000));
    EXPECT_EQ(services().fifoService.FIFODatas[0].value, QStringLiteral("queued"));
}

TEST_F(AppDelegateTest, TheTrayOpensTheSnippetAndHistoryDialogs)
{
    ASSERT_TRUE(launch());
    using Item = StatusBarLogic::DialogItem;
    const std::pair<Item, QString> dialogs[] = {
        {Item::clipDataMultiSelect, QStringLiteral("History Entries")},
        {Item::snippetGroup, QStringLiteral("Snippet group")},
        {Item::snippet, QStringLiteral("Snippet")},
        {Item::snippetCsv, QStringLiteral("Snippets as CSV")},
    };
    for (const auto& [item, title] : dialogs) {
        QAction* action = StatusBarLogic::shared().dialogItem(item);
        ASSERT_TRUE(action->isEnabled()) << title.toStdString();
        QString shown;
        bool ran = false;
        // Has to be arranged before the trigger, because the dialog runs modally and the trigger
        // returns once it is closed. The flag shows that a dialog really opened.
        whenDialogOpens(
            [&](ModalWindow* window) {
                shown = window->windowTitle();
                window->close();
            },
            &ran);
        action->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(shown, title);
        // Checked after each dialog, so that none leaves the hot keys switched off behind it.
        EXPECT_FALSE(services().hotKeyService.disabledAllFlg());
    }
}

TEST_F(AppDelegateTest, CapturesReadTheChosenRuleAfreshAndForgetItOnceDeleted)
{
    ASSERT_TRUE(launch());
    StatusBarLogic& statusBar = StatusBarLogic::shared();
    statusBar.buildTextFormattingMenu();
    // The first default rule quotes each line with "> ".
    QAction* quote = statusBar.textFormattingMenu()->actions().value(1);
    ASSERT_NE(quote, nullptr);
    quote->trigger();
    const std::optional<QString> key = statusBar.selectedTextFormattingKey();
    ASSERT_TRUE(key.has_value());

    platform.pasteboard.copy(QStringLiteral("line"));
    ASSERT_TRUE(QTest::qWaitFor([] { return historyCount() == 1; }, 3000));
    // The chosen rule turns "line" into "> line" and ends it with a line break.
    EXPECT_EQ(ClipBoardDao::shared().findAll().first()->clipData, QStringLiteral("> line\n"));

    // Deleted directly through the DAO, without telling the tray. The next capture therefore has
    // to look the rule up again, find it gone, keep the text as it is and drop the selected key.
    ASSERT_TRUE(TextFormattingDao::shared().deleteObject(TextFormattingDao::shared().findByKey(*key)));
    platform.pasteboard.copy(QStringLiteral("plain"));
    ASSERT_TRUE(QTest::qWaitFor([] { return historyCount() == 2; }, 3000));
    // Two entries exist by now, so the newest has to be asked for by date.
    EXPECT_EQ(ClipBoardDao::shared().findAllSorted(u"createDate", false).first()->clipData, QStringLiteral("plain"));
    EXPECT_EQ(statusBar.selectedTextFormattingKey(), std::nullopt);
}

TEST_F(AppDelegateTest, TextOnTheClipboardAtLaunchIsNotRecordedTheFirstCopyAfterIs)
{
    platform.pasteboard.copy(QStringLiteral("there before"));
    ASSERT_TRUE(launch());
    ASSERT_NE(pollTimer(services()), nullptr);
    QSignalSpy ticks(pollTimer(services()), &QTimer::timeout);
    // One poll must pass first; an empty history straight after the launch would prove nothing.
    ASSERT_TRUE(ticks.wait(3000));
    EXPECT_EQ(historyCount(), 0);

    platform.pasteboard.copy(QStringLiteral("copied after"));
    ASSERT_TRUE(QTest::qWaitFor([] { return historyCount() == 1; }, 3000));
    EXPECT_EQ(ClipBoardDao::shared().findAll().first()->clipData, QStringLiteral("copied after"));
}

TEST_F(AppDelegateTest, ALaterLaunchMakesNoNewKeyAndNoNewDefaults)
{
    ASSERT_TRUE(launch());
    // The first launch finds no key and stores a new one.
    EXPECT_EQ(platform.keychain.addCalls, 1);
    // Delegate first, then the connection, as at the end of a program run. The database file and
    // the fake keychain stay for the second launch.
    delegate.reset();
    SharedDatabase::reset();

    ASSERT_TRUE(launch());
    // The count is still 1, so the stored key was found and used again.
    EXPECT_EQ(platform.keychain.addCalls, 1);
    EXPECT_EQ(SnippetGroupDao::shared().findAll().count(), 2);
    EXPECT_EQ(TextFormattingDao::shared().findAll().count(), 3);
}

TEST_F(AppDelegateTest, TheAutomaticUpdateCheckRunsAtLaunchOnlyWhenSwitchedOn)
{
    settings.store()->setValue(Settings::CONF_AUTO_CHECK_UPDATE.key, false);
    ASSERT_TRUE(launch());
    // The check would run on the next turn of the event loop, so without this turn its absence
    // would mean nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(steps.contains(QStringLiteral("update check")));
    // The timer runs even with the switch off.
    EXPECT_TRUE(services().updateTimer().isActive());
    delegate.reset();
    SharedDatabase::reset();

    settings.store()->setValue(Settings::CONF_AUTO_CHECK_UPDATE.key, true);
    // Clears the first launch's steps, so the count below belongs to the second launch alone.
    steps.clear();
    ASSERT_TRUE(launch());
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.contains(QStringLiteral("update check")); }, 5000));
    // One more turn, so that a second check waiting in the loop would show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(steps.count(QStringLiteral("update check")), 1);
    EXPECT_TRUE(services().appService.checkTimerIntervalDate().has_value());
}

TEST_F(AppDelegateTest, TerminatingTakesEverythingDownAndClosesTheDatabase)
{
    ASSERT_TRUE(launch());
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = QStringLiteral("kept");
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    const QString path = databaseFilePath(configuration().database);
    // SQLite keeps its write-ahead log in this file while the database is open. Seeing it here
    // gives its absence after the shutdown a meaning.
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));

    delegate->applicationWillTerminate();
    EXPECT_FALSE(AppControllers::exists());
    EXPECT_EQ(SharedDatabase::connection(), nullptr);
    // The log is folded into the file, and both side files are gone.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));

    ASSERT_TRUE(launch());
    // Reading the row back after a new launch shows that the shutdown lost nothing and that the
    // stored key still opens the file.
    EXPECT_EQ(ClipBoardDao::shared().findByKey(entry->key)->clipData, QStringLiteral("kept"));
}

// One way for the start to fail: arrange sets up the fault before the launch, and the two keys
// name the translated texts that the alert must contain. The name becomes part of the test's name,
// so it may hold just ASCII letters and digits.
struct FatalCase {
    const char* name;
    std::function<void(FakeKeychain&, const DatabaseSetupOptions&)> arrange;
    const char* whatKey;
    const char* causeKey;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FatalCase& c, std::ostream* out)
{
    *out << c.name;
}

// A file where the history should be, which is no database.
void writeForeignFile(const DatabaseSetupOptions& database)
{
    QFile file(databaseFilePath(database));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file object closes at the end of the function, so the bytes are on disk before the
    // launch reads them.
    file.write(QByteArray(4096, 'x'));
}

// Adds the parameter to the existing fixture, so the fatal cases use the same fakes, log and alert
// runner as the other tests.
class FatalStart : public AppDelegateTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalStart, ShowsTheFatalAlertAndStartsNothingElse)
{
    // The fault has to be in place before launch(), which looks up the key and opens the file.
    GetParam().arrange(platform.keychain, configuration().database);

    EXPECT_FALSE(launch());

    ASSERT_EQ(alertsShown.size(), 1u);
    EXPECT_TRUE(alertsShown[0].critical);
    EXPECT_TRUE(alertsShown[0].message.contains(qtTrId(GetParam().whatKey)));
    const QString cause = qtTrId(GetParam().causeKey).arg(databaseFilePath(configuration().database));
    EXPECT_TRUE(alertsShown[0].message.contains(cause)) << alertsShown[0].message.toStdString();

    // The whole log is compared: the start stops at the database, with no hot key, trust question
    // or update check after it.
    EXPECT_EQ(steps, QStringList{QStringLiteral("database")});
    EXPECT_EQ(platform.hotKeyCenter.registerCalls(), 0);
    // A fatal start must not store a new key, which could not open the file that is already there.
    EXPECT_EQ(platform.keychain.addCalls, 0);
    EXPECT_FALSE(AppControllers::exists()) << "no popup, no tray icon";
    EXPECT_FALSE(services().isStarted());
    EXPECT_EQ(pollTimer(services()), nullptr);
    EXPECT_FALSE(services().updateTimer().isActive());
    EXPECT_EQ(SharedDatabase::connection(), nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Failures, FatalStart, ::testing::Values(
    FatalCase{"KeyringFailed", [](FakeKeychain& keychain, const DatabaseSetupOptions&) { keychain.failFinds = true; },
              "msg.error-read-db-key", "msg.error-read-db-key.keyring-failed"},
    // The key is gone while the file stays.
    FatalCase{"KeyMissing", [](FakeKeychain&, const DatabaseSetupOptions& database) { writeForeignFile(database); },
              "msg.error-read-db-key", "msg.error-read-db-key.missing"},
    // The key is there; the file is no database.
    FatalCase{"NotReadable", [](FakeKeychain& keychain, const DatabaseSetupOptions& database) {
                  // Stored under the service and account that the setup looks up, so the lookup
                  // succeeds and the failure comes from the file.
                  keychain.setItem(database.service, database.account, QByteArray(64, 'k'));
                  writeForeignFile(database);
              }, "msg.error-read-db", "msg.error-read-db.not-readable"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
