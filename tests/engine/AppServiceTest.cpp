/*
 * Drives AppService against a local HTTPS server and checks what an update check shows, records
 * and requests. The fixture hands the service callbacks that read its own clock, automatic-check
 * switch and alert answer at the moment of use, so a test steers a living service by changing
 * those members. Most tests set the server's answer, run check() or gate(), which wait for
 * checkFinished, and then look at the recorded alerts and dates. The parameterized suites cover
 * readable, unreadable and absent answers; the tests after them cover redirects, plain HTTP and
 * the daily gate.
 */
#include "engine/AppService.h"
#include "support/LocalHttpServer.h"
#include "widgets/Alerts.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace std::chrono_literals;

// The version is pasted in without escaping, so a quote or backslash in it would break the JSON.
// "1.10" gives an object whose "version" is the text "1.10".
QByteArray versionAnswer(const QByteArray& version)
{
    return R"({"id":"com.morvane.Tovaly","version":")" + version + R"("})";
}

HttpAnswer answerWith(const QByteArray& version)
{
    HttpAnswer answer;
    answer.body = versionAnswer(version);
    return answer;
}

enum class Alert { None, Download, Using };

// GoogleTest prints values through this operator, so a failed comparison names the alert instead
// of showing a number. It has to share the enum's namespace to be found.
std::ostream& operator<<(std::ostream& os, Alert alert)
{
    switch (alert) {
    case Alert::None: return os << "no alert";
    case Alert::Download: return os << "download alert";
    case Alert::Using: return os << "latest-version alert";
    }
    return os;
}

// A port nothing listens on.
quint16 closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port. The number has to be read before close(), because a
    // closed QTcpServer reports port 0.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

class AppServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listening comes first because options() builds the base address from the server. A fatal
        // failure in SetUp() also keeps the test body from running.
        ASSERT_TRUE(server.listen());
        // Stands in for the modal dialog: it records the alert and answers at once. alertAnswer is
        // read for each alert, so a test can set it after the service is built.
        alerts::setModalRunnerForTesting([this](const AlertSpec& spec) {
            alertsShown.append(spec);
            return alertAnswer;
        });
    }

    // The runner captures this fixture and is held outside it, so it has to be dropped before the
    // fixture is destroyed.
    void TearDown() override { alerts::setModalRunnerForTesting({}); }

    AppService::Options options(const QString& currentVersion = QStringLiteral("1.9"))
    {
        AppService::Options o;
        o.baseAddress = server.baseAddress();
        o.currentVersion = currentVersion;
        // Reads the member on each call, so moving clock changes the time for a service that
        // already exists.
        o.now = [this] { return clock; };
        o.openUrl = [this](const QUrl& url) {
            opened.append(url);
            return true;
        };
        o.sslConfiguration = LocalHttpServer::clientConfiguration();
        // Shorter than the 15 s that check() and gate() wait, so a stalled transfer can still end
        // as a timeout within the wait.
        o.transferTimeout = 10s;
        return o;
    }

    std::unique_ptr<AppService> makeService(AppService::Options o)
    {
        // The callback and the options point back into the fixture, so the service must not
        // outlive it. Tests keep it in a local variable, which is gone before the fixture is.
        return std::make_unique<AppService>([this] { return autoCheck; }, std::move(o));
    }

    std::unique_ptr<AppService> makeService() { return makeService(options()); }

    // Runs one check to its end; true when its completion was called.
    bool check(AppService& service, bool isAuto)
    {
        // The spy must exist before the check starts. wait() only counts signals that arrive while
        // it is waiting, so this relies on the check ending from the event loop and not inside
        // checkAppUpdate().
        QSignalSpy finished(&service, &AppService::checkFinished);
        int completions = 0;
        service.checkAppUpdate(isAuto, [&completions] { ++completions; });
        EXPECT_TRUE(finished.wait(15000)) << "the check did not end";
        // Zero completions is a legal result: the check ended without an answer, and the caller
        // sees false. Two would be an error in every test.
        EXPECT_LE(completions, 1);
        return completions == 1;
    }

    // Runs the gate and waits for the check it starts, if any; true when a
    // request went out.
    bool gate(AppService& service)
    {
        QSignalSpy finished(&service, &AppService::checkFinished);
        const qsizetype before = server.requests().size();
        service.checkAppUpdateIntervals();
        // The service stamps this date with the current time when it starts a check, so equality
        // with clock means one is running and must be awaited. Move clock between two calls of
        // gate(): with an unchanged clock, a held-off gate would look started and wait in vain.
        if (service.checkTimerIntervalDate() == clock && !finished.wait(15000))
            ADD_FAILURE() << "the automatic check did not end";
        return server.requests().size() > before;
    }

    Alert lastAlert() const
    {
        if (alertsShown.isEmpty())
            return Alert::None;
        // Both sides use translation ids, so the comparison does not depend on the wording or
        // language. A message that matches neither id fails the test instead of passing as no
        // alert.
        const QString message = alertsShown.last().message;
        if (message == qtTrId("msg.new-version-download"))
            return Alert::Download;
        if (message == qtTrId("msg.new-version-using"))
            return Alert::Using;
        ADD_FAILURE() << "unexpected alert " << message.toStdString();
        return Alert::None;
    }

    LocalHttpServer server;
    QList<AlertSpec> alertsShown;
    // Index into the alert's buttons, where 0 is OK. Declining by default keeps opened empty
    // unless a test chooses otherwise.
    int alertAnswer = 1; // "button.cancel"
    QList<QUrl> opened;
    bool autoCheck = true;
    // Stands still until a test moves it, which lets dates be compared for exact equality.
    QDateTime clock{QDate(2024, 3, 1), QTime(9, 30), Qt::UTC};
};

// ---- the outcome table ----

struct OutcomeCase {
    // Becomes part of the test's name, so only letters, digits and underscores will do.
    const char* name;
    bool isAuto;
    // The version the service takes itself to be, as opposed to the one the server offers.
    QByteArray current;
    QByteArray readBefore; // empty: no earlier answer
    QByteArray server;
    Alert alert;
};

void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppServiceOutcomeTest : public AppServiceTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AppServiceOutcomeTest, AlertsAndRecordsAsTheTableSays)
{
    const OutcomeCase& c = GetParam();
    auto service = makeService(options(QString::fromLatin1(c.current)));
    // A manual check makes the service remember readBefore. The alert it raised is cleared so that
    // only the second check is judged.
    if (!c.readBefore.isEmpty()) {
        server.setAnswer(answerWith(c.readBefore));
        ASSERT_TRUE(check(*service, false));
        alertsShown.clear();
    }
    // Moves on an hour so that a lastConfirmDate equal to clock can only come from the second
    // check.
    clock = clock.addSecs(3600);
    server.setAnswer(answerWith(c.server));

    EXPECT_TRUE(check(*service, c.isAuto));

    EXPECT_LE(alertsShown.size(), 1);
    EXPECT_EQ(lastAlert(), c.alert);
    EXPECT_EQ(service->lastConfirmDate(), clock);
    EXPECT_EQ(service->lastConfirmVersion(), QString::fromLatin1(c.server));
    EXPECT_TRUE(opened.isEmpty()) << "the download alert was declined";
}

// Versions compare by number: 1.10 is newer than 1.9, though as text it would sort before it. An
// automatic check speaks only of a newer version that was not the last one read, so 1.10 after
// 1.10 is silent and 1.11 after 1.10 is not. A manual check speaks in every row.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AppServiceOutcomeTest,
    ::testing::Values(
        OutcomeCase{"AutoNewer", true, "1.9", "", "1.10", Alert::Download},
        OutcomeCase{"ManualNewer", false, "1.9", "", "1.10", Alert::Download},
        OutcomeCase{"AutoNewerAlreadyRead", true, "1.9", "1.10", "1.10", Alert::None},
        OutcomeCase{"ManualNewerAlreadyRead", false, "1.9", "1.10", "1.10", Alert::Download},
        OutcomeCase{"AutoNewerThanTheOneRead", true, "1.9", "1.10", "1.11", Alert::Download},
        OutcomeCase{"AutoSame", true, "1.9", "", "1.9", Alert::None},
        OutcomeCase{"ManualSame", false, "1.9", "", "1.9", Alert::Using},
        OutcomeCase{"AutoOlder", true, "1.10", "", "1.9", Alert::None},
        OutcomeCase{"ManualOlder", false, "1.10", "", "1.9", Alert::Using}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppServiceTest, SendsOneGetForTheUpdateInformation)
{
    auto service = makeService();
    server.setAnswer(answerWith("1.9"));
    check(*service, false);
    // Comparing the whole list also catches a second request, not just a wrong path.
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("GET /appinfo/tovaly-for-mac.json?type=en")});
}

TEST_F(AppServiceTest, DownloadAlertOffersOkAndCancelAndOkOpensTheDownloadPage)
{
    auto service = makeService();
    server.setAnswer(answerWith("2.0"));
    alertAnswer = 0; // "button.ok"
    check(*service, true);

    ASSERT_EQ(alertsShown.size(), 1);
    // The order matters, because the runner's answer is a position in this list.
    EXPECT_EQ(alertsShown.first().buttons, (QStringList{qtTrId("button.ok"), qtTrId("button.cancel")}));
    EXPECT_FALSE(alertsShown.first().critical);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(qtTrId("site-url.top") + QStringLiteral("download/")));
}

TEST_F(AppServiceTest, TheCompletionRunsAfterTheAlertHasBeenAnswered)
{
    auto service = makeService();
    server.setAnswer(answerWith("2.0"));
    QStringList order;
    // Replaces the fixture's runner, so alertsShown stays empty here. TearDown() clears this one
    // as well.
    alerts::setModalRunnerForTesting([&order](const AlertSpec&) {
        order.append(QStringLiteral("alert"));
        return 1;
    });
    QSignalSpy finished(service.get(), &AppService::checkFinished);
    // check() only counts completions, so this test passes its own. Reading the version inside it
    // shows that the answer is already recorded when the completion runs.
    service->checkAppUpdate(false, [&order, &service] {
        order.append(QStringLiteral("completion ") + service->lastConfirmVersion());
    });
    ASSERT_TRUE(finished.wait(15000));
    EXPECT_EQ(order, (QStringList{QStringLiteral("alert"), QStringLiteral("completion 2.0")}));
}

// ---- unreadable answers ----

struct UnreadableCase {
    const char* name;
    HttpAnswer answer;
};

void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppServiceUnreadableTest : public AppServiceTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(AppServiceUnreadableTest, ForgetsTheLastAnswerSilently)
{
    auto service = makeService();
    // Gives the service a date and version to lose; without them the empty values below would
    // prove nothing.
    server.setAnswer(answerWith("1.10"));
    ASSERT_TRUE(check(*service, false));
    alertsShown.clear();

    // The manual check has to erase the record, and the automatic one that follows has to leave it
    // empty.
    for (const bool isAuto : {false, true}) {
        server.setAnswer(GetParam().answer);
        EXPECT_TRUE(check(*service, isAuto)) << "the completion is called for an unreadable answer";
        EXPECT_TRUE(alertsShown.isEmpty()) << "not even a manual check speaks";
        EXPECT_FALSE(service->lastConfirmDate());
        EXPECT_TRUE(service->lastConfirmVersion().isEmpty());
    }
}

HttpAnswer withStatus(int status, const QByteArray& body)
{
    HttpAnswer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

// Works on its own copy, so it can wrap withStatus() inside the table.
HttpAnswer withoutLength(HttpAnswer answer)
{
    answer.withoutLength = true;
    return answer;
}

// Trailing spaces leave the JSON valid, so size is the only reason to refuse it.
const QByteArray hugeAnswer = versionAnswer("9.9") + QByteArray(1024 * 1024, ' ');
// The padding fills up to 65,537 bytes in total, one more than 64 KiB, whatever the length of the
// JSON itself.
const QByteArray justOver = versionAnswer("9.9") + QByteArray(64 * 1024 + 1 - versionAnswer("9.9").size(), ' ');

// The rows go from bodies that are not JSON, through JSON of the wrong shape and refused version
// texts, to bodies that are too long. The last two send the same body with and without its length,
// so a limit based on the announced length alone would not pass.
INSTANTIATE_TEST_SUITE_P(
    Answers, AppServiceUnreadableTest,
    ::testing::Values(UnreadableCase{"HtmlPage", withStatus(200, "<html><body>Maintenance</body></html>")},
                      UnreadableCase{"NotFoundPage", withStatus(404, "<html>Not Found</html>")},
                      UnreadableCase{"EmptyBody", withStatus(200, "")},
                      UnreadableCase{"JsonArray", withStatus(200, R"(["1.10"])")},
                      UnreadableCase{"VersionMissing", withStatus(200, R"({"id":"x"})")},
                      UnreadableCase{"VersionNotText", withStatus(200, R"({"id":"x","version":2})")},
                      UnreadableCase{"MarkupInVersion", withStatus(200, versionAnswer("9<b>new</b>"))},
                      UnreadableCase{"VersionTooLong", withStatus(200, versionAnswer(QByteArray(65, '9')))},
                      UnreadableCase{"JustOver64KiB", withStatus(200, justOver)},
                      UnreadableCase{"HugeAnnounced", withStatus(200, hugeAnswer)},
                      UnreadableCase{"HugeUnannounced", withoutLength(withStatus(200, hugeAnswer))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppServiceTest, AHugeAnswerIsNotReadToItsEnd)
{
    auto service = makeService();
    server.setAnswer(answerWith("1.10"));
    ASSERT_TRUE(check(*service, false));
    // An answer that never ends: the check ends only by giving up on it.
    HttpAnswer endless;
    endless.trickle = 32 * 1024 * 1024;
    server.setAnswer(endless);
    QSignalSpy finished(service.get(), &AppService::checkFinished);
    int completions = 0;
    service->checkAppUpdate(false, [&completions] { ++completions; });
    // Waits less than the 10 s transfer timeout, so passing means the service gave up because of
    // the amount of data. The completion still runs, as for other unreadable answers.
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(service->lastConfirmDate());
}

TEST_F(AppServiceTest, ASlowAnswerWithinTheTimeoutIsRead)
{
    auto service = makeService();
    HttpAnswer slow = answerWith("1.9");
    slow.delayMs = 300;
    server.setAnswer(slow);
    EXPECT_TRUE(check(*service, false));
    EXPECT_EQ(service->lastConfirmVersion(), QStringLiteral("1.9"));
}

// ---- no answer ----

struct NoAnswerCase {
    const char* name;
    // Turns the server into one that gives no answer.
    std::function<void(LocalHttpServer& server, const LocalHttpServer& plain)> arrange;
    // The same as the fixture's value; a row that has to run into the timeout sets a shorter one.
    std::chrono::milliseconds timeout = 10s;
};

void PrintTo(const NoAnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppServiceNoAnswerTest : public AppServiceTest, public ::testing::WithParamInterface<NoAnswerCase> {};

TEST_P(AppServiceNoAnswerTest, ChangesNothingAndCallsNoCompletion)
{
    // Only the redirect row points at this second server, but each row checks that nothing
    // connected to it.
    LocalHttpServer plain(LocalHttpServer::Transport::Plain);
    ASSERT_TRUE(plain.listen());
    plain.setAnswer(answerWith("5.0"));
    AppService::Options o = options();
    o.transferTimeout = GetParam().timeout;
    auto service = makeService(o);
    server.setAnswer(answerWith("1.10"));
    // One good answer first, so that "nothing changed" means 1.10 and its date are kept, unlike an
    // unreadable answer, which erases them.
    ASSERT_TRUE(check(*service, false));
    alertsShown.clear();
    const QDateTime confirmedAt = clock;

    // Comes after the good check, which needs the server still working.
    GetParam().arrange(server, plain);
    // With the clock a minute on, a date wrongly stamped by a failed check would differ from
    // confirmedAt.
    clock = clock.addSecs(60);
    for (const bool isAuto : {false, true}) {
        EXPECT_FALSE(check(*service, isAuto));
        EXPECT_TRUE(alertsShown.isEmpty());
        EXPECT_EQ(service->lastConfirmDate(), confirmedAt);
        EXPECT_EQ(service->lastConfirmVersion(), QStringLiteral("1.10"));
    }
    EXPECT_EQ(plain.connectionCount(), 0) << "nothing goes out in the clear";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AppServiceNoAnswerTest,
    ::testing::Values(
        NoAnswerCase{"NoServer", [](LocalHttpServer& server, const LocalHttpServer&) { server.close(); }},
        NoAnswerCase{"SilentServerTimesOut",
                     [](LocalHttpServer& server, const LocalHttpServer&) {
                         HttpAnswer silent;
                         silent.silent = true;
                         server.setAnswer(silent);
                     },
                     1s},
        NoAnswerCase{"UntrustedCertificate",
                     [](LocalHttpServer& server, const LocalHttpServer&) { server.presentUntrustedCertificate(); }},
        NoAnswerCase{"RedirectToPlainHttp",
                     [](LocalHttpServer& server, const LocalHttpServer& plain) {
                         HttpAnswer moved;
                         moved.status = 302;
                         // The target would answer with 5.0, so following the redirect would show
                         // up both as a connection and as a changed version.
                         moved.headers.append({"Location", plain.baseAddress().toLatin1() + "/appinfo/x.json"});
                         server.setAnswer(moved);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppServiceTest, FollowsARedirectThatStaysOnHttps)
{
    auto service = makeService();
    const QByteArray moved = server.baseAddress().toLatin1() + "/appinfo/moved.json";
    server.setHandler([moved](const QByteArray& target) {
        // Matches by prefix, so a query after the path does no harm. Any other path is sent here,
        // which makes two requests in total.
        if (target.startsWith("/appinfo/moved.json"))
            return answerWith("1.9");
        HttpAnswer redirect;
        redirect.status = 301;
        redirect.headers.append({"Location", moved});
        return redirect;
    });
    EXPECT_TRUE(check(*service, false));
    EXPECT_EQ(service->lastConfirmVersion(), QStringLiteral("1.9"));
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(AppServiceTest, APlainHttpBaseAddressSendsNothing)
{
    LocalHttpServer plain(LocalHttpServer::Transport::Plain);
    ASSERT_TRUE(plain.listen());
    plain.setAnswer(answerWith("5.0"));
    AppService::Options o = options();
    o.baseAddress = plain.baseAddress();
    auto service = makeService(o);
    int completions = 0;
    service->checkAppUpdate(false, [&completions] { ++completions; });

    // A later check that does go out has ended; the first one never started.
    auto other = makeService();
    server.setAnswer(answerWith("1.9"));
    // Waiting for this exchange keeps the event loop turning, which gives anything the first call
    // might have queued a chance to show up.
    check(*other, false);
    EXPECT_EQ(plain.connectionCount(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(service->lastConfirmDate());
}

// ---- the gate of the automatic check ----

TEST_F(AppServiceTest, GateChecksAtOnceThenOnlyAfterMoreThanADay)
{
    auto service = makeService();
    server.setAnswer(answerWith("1.9"));
    const QDateTime start = clock;

    EXPECT_TRUE(gate(*service)) << "the first automatic check runs at once";
    EXPECT_EQ(service->checkTimerIntervalDate(), start);

    clock = start.addSecs(600);
    EXPECT_FALSE(gate(*service));
    clock = start.addSecs(AppService::updateCheckTimerInterval);
    EXPECT_FALSE(gate(*service)) << "exactly 86,400 s is not yet due";
    // A refused gate leaves the date alone. The day is counted from the last check started, not
    // from the last time the gate was asked.
    EXPECT_EQ(service->checkTimerIntervalDate(), start);

    clock = start.addSecs(AppService::updateCheckTimerInterval + 1);
    EXPECT_TRUE(gate(*service));
    EXPECT_EQ(service->checkTimerIntervalDate(), clock);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(AppServiceTest, GateMeasuresTheDistanceEitherWayInTime)
{
    auto service = makeService();
    server.setAnswer(answerWith("1.9"));
    const QDateTime start = clock;
    EXPECT_TRUE(gate(*service));
    // The clock was set back.
    clock = start.addSecs(-AppService::updateCheckTimerInterval);
    EXPECT_FALSE(gate(*service));
    // One second beyond a day in the past is due as well. With a signed difference, no check would
    // run until the clock had caught up with the old date and passed it by a day.
    clock = start.addSecs(-AppService::updateCheckTimerInterval - 1);
    EXPECT_TRUE(gate(*service));
}

TEST_F(AppServiceTest, GateRecordsTheAttemptEvenWhenNoAnswerComes)
{
    AppService::Options o = options();
    // Nothing answers on this port, so the check starts and fails.
    o.baseAddress = QStringLiteral("https://127.0.0.1:%1").arg(closedPort());
    auto service = makeService(o);
    const QDateTime start = clock;
    QSignalSpy finished(service.get(), &AppService::checkFinished);
    // Called directly because gate() reports requests on the fixture's server, which this service
    // does not contact.
    service->checkAppUpdateIntervals();
    ASSERT_TRUE(finished.wait(15000));
    EXPECT_EQ(service->checkTimerIntervalDate(), start);

    clock = start.addSecs(3600);
    service->checkAppUpdateIntervals();
    EXPECT_EQ(service->checkTimerIntervalDate(), start) << "not tried again before a day has passed";
}

TEST_F(AppServiceTest, GateDoesNothingWhileTheAutomaticCheckIsOffButManualChecksRun)
{
    autoCheck = false;
    auto service = makeService();
    server.setAnswer(answerWith("1.9"));
    service->checkAppUpdateIntervals();
    // Ten days on, so only the switch can be holding the check back.
    clock = clock.addSecs(10 * AppService::updateCheckTimerInterval);
    service->checkAppUpdateIntervals();
    // A switched-off gate leaves the date unset, so the first gate after switching on below is due
    // at once.
    EXPECT_FALSE(service->checkTimerIntervalDate());

    EXPECT_TRUE(check(*service, false));
    EXPECT_EQ(server.requests().size(), 1) << "only the manual check went out";
    EXPECT_EQ(lastAlert(), Alert::Using);

    autoCheck = true;
    EXPECT_TRUE(gate(*service)) << "the switch is read at every gate";
}

TEST_F(AppServiceTest, TwoAutomaticChecksFindingTheSameNewerVersionAlertOnce)
{
    auto service = makeService();
    server.setAnswer(answerWith("1.10"));
    EXPECT_TRUE(gate(*service));
    // Ten minutes past a day, so the second check does go out. It finds 1.10 again, the version
    // already read, and adds no alert even though the first one was declined.
    clock = clock.addSecs(AppService::updateCheckTimerInterval + 600);
    EXPECT_TRUE(gate(*service));
    EXPECT_EQ(alertsShown.size(), 1);
    EXPECT_EQ(lastAlert(), Alert::Download);
}

} // namespace
