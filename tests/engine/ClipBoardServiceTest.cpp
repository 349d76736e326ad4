/*
 * Drives the clipboard capture from a fake pasteboard through exclusion, the automatic formatting
 * rule, the history and the paste queue, and checks what each stage leaves behind. A test changes
 * the pasteboard and then polls, either by calling changeClipBoard or, once polling has started,
 * by turning the event loop. The change count ties the steps together: it tells the service
 * whether there is anything new and whether a change was its own write. Later fixtures build on
 * the first one to cover polls on the change, both orders of tick and notice, and the paging of
 * the history.
 */
#include "engine/CaptureExclusion.h"
#include "engine/ClipBoardService.h"
#include "engine/ExcludeAppService.h"
#include "engine/ExcludeTextService.h"
#include "engine/FIFOService.h"
#include "engine/PasteService.h"
#include "engine/TextFormattingService.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "platform/SqlDatabase.h"
#include "support/FakeFrontApplication.h"
#include "support/FakeKeyStroker.h"
#include "support/FakeMainViewPort.h"
#include "support/FakePasteboard.h"
#include "support/FakeStatusBarPort.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/SlowPatterns.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"
#include "widgets/Alerts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// The capture over fake platform layers and a real encrypted database.

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

// Milliseconds, and an upper bound only: a wait ends as soon as its condition holds.
constexpr int kDeadline = 5000;
constexpr qint64 UPPERCASE = 5;
constexpr qint64 REPLACE = 1;

class ClipBoardServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.isOpen());
        // Takes the place of running the alert: the spec is recorded for the test to inspect, and
        // alertAnswer is returned as the button chosen, so nothing waits for a user.
        alerts::setModalRunnerForTesting([this](const AlertSpec& spec) {
            alerts.append(spec);
            return alertAnswer;
        });
        // Gives the paste service the place to announce its own writes. The tests on writes to
        // ignore, or to record without the rule, depend on this link.
        pasteService.setOwnWrites(&service);
        fifoService.setStatusBar(&statusBar);
        service.setStatusBar(&statusBar);
        service.setMainView(&mainView);
    }
    // The runner captures this fixture, so it must be removed before the fixture is destroyed, or
    // a later alert would call into a dead object.
    void TearDown() override { alerts::setModalRunnerForTesting({}); }

    // Another application copies, and the next poll runs. Captures made
    // this way get distinct creation times, so their order is certain.
    void copyAndPoll(const QString& text)
    {
        pasteboard.copy(text);
        poll();
    }
    void poll()
    {
        service.changeClipBoard();
        // Waits until the millisecond has passed, since creation times have no finer step and two
        // captures within one could not be told apart by date.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentMSecsSinceEpoch() > now; }, kDeadline));
    }

    // Newest first.
    QStringList history() const
    {
        QStringList texts;
        for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
            texts.append(entry->clipData);
        return texts;
    }
    // Gives a null pointer when no entry has this text, which the trimming test uses to show that
    // an entry is gone.
    std::shared_ptr<ClipBoard> entryWith(const QString& text) const
    {
        ClipBoardDao& dao = ClipBoardDao::shared();
        return dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text).first();
    }
    // An entry copied some minutes ago.
    std::shared_ptr<ClipBoard> storeOld(const QString& text, int minutesAgo)
    {
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = text;
        // A negative number of minutes gives a date in the future: -60 becomes 3600 seconds from
        // now. The entry goes straight to the DAO, so storing it causes no highlight, no queueing
        // and no trimming.
        entry->createDate = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
        EXPECT_TRUE(ClipBoardDao::shared().add(entry));
        return entry;
    }
    // Stores a rule and selects it as the user would in the status bar. The selection holds just
    // the key, so the rule can be deleted later while the key stays behind.
    std::shared_ptr<TextFormatting> selectRule(qint64 type, const QString& value1 = {}, const QString& value2 = {},
                                               bool useRegex = false)
    {
        const auto rule = formatting.add(u"auto"_s, type, value1, value2, useRegex, false, QString());
        statusBar.selectedKey = rule->key;
        return rule;
    }
    int highlights() const { return statusBar.count(u"highlightStatusBarButton"_s); }

    // Members are built from top to bottom and destroyed in reverse. The database must come first
    // so that it outlives the services, and each service must stand below those it is given
    // references to.
    TemporaryDatabase database;
    TestSettings settings;
    FakePasteboard pasteboard;
    FakeFrontApplication front;
    FakeKeyStroker keyStroker;
    FakeWindowActivation activation;
    FakeStatusBarPort statusBar;
    FakeMainViewPort mainView;
    ExcludeAppService excludeApps;
    ExcludeTextService excludeTexts;
    CaptureExclusion exclusion{front, excludeApps, excludeTexts};
    TextFormattingService formatting;
    PasteService pasteService{pasteboard, keyStroker, activation};
    FIFOService fifoService{pasteService};
    ClipBoardService service{pasteboard, exclusion, formatting, fifoService, pasteService};
    QList<AlertSpec> alerts;
    // Index of the button pressed: for the clear question 0 is OK and 1 is Cancel, while -1 means
    // the alert was dismissed.
    int alertAnswer = 0;
};

TEST_F(ClipBoardServiceTest, WhatIsOnTheClipboardAtStartIsNotRecordedTheNextCopyIs)
{
    // Needs a service of its own, because the text has to be on the pasteboard before the service
    // is constructed and takes over the change count.
    FakePasteboard startPasteboard;
    startPasteboard.copy(u"there before"_s);
    ClipBoardService started{startPasteboard, exclusion, formatting, fifoService, pasteService};
    EXPECT_EQ(started.changeCount(), startPasteboard.changeCount());
    started.changeClipBoard();
    EXPECT_EQ(history(), QStringList());

    startPasteboard.copy(u"first copy"_s);
    started.changeClipBoard();
    EXPECT_EQ(history(), QStringList{u"first copy"_s});
}

TEST_F(ClipBoardServiceTest, AnIdlePollReadsOnlyTheChangeCount)
{
    copyAndPoll(u"a"_s);
    // The count of reads is the evidence here: an unchanged history alone would not show that idle
    // polls leave the clipboard's text alone.
    const int reads = pasteboard.stringReads();
    for (int i = 0; i < 5; ++i)
        service.changeClipBoard();
    EXPECT_EQ(pasteboard.stringReads(), reads);
    EXPECT_EQ(history(), QStringList{u"a"_s});
}

TEST_F(ClipBoardServiceTest, ANewTextGoesOnTopHighlightsOnceAndReloadsOnlyAVisiblePopup)
{
    storeOld(u"old"_s, 5);
    copyAndPoll(u"new ✓ 😀"_s);
    EXPECT_EQ(history(), (QStringList{u"new ✓ 😀"_s, u"old"_s}));
    EXPECT_EQ(highlights(), 1);
    // The popup is hidden so far, so the new entry must not cause a reload. It becomes visible
    // below, and the next capture reloads it once.
    EXPECT_EQ(mainView.reloads(), 0);

    mainView.visible = true;
    copyAndPoll(u"newer"_s);
    EXPECT_EQ(mainView.reloads(), 1);
    EXPECT_EQ(highlights(), 2);
}

TEST_F(ClipBoardServiceTest, CopyingTheNewestTextAgainChangesNothingTheUserSees)
{
    copyAndPoll(u"same"_s);
    const auto before = entryWith(u"same"_s);
    // Drops the calls of the first copy so that the highlight count below belongs to the second
    // one alone.
    statusBar.clearCalls();

    copyAndPoll(u"same"_s);
    EXPECT_EQ(history(), QStringList{u"same"_s});
    EXPECT_EQ(entryWith(u"same"_s)->createDate, before->createDate);
    EXPECT_EQ(highlights(), 0);
    EXPECT_TRUE(fifoService.FIFODatas.isEmpty());
}

TEST_F(ClipBoardServiceTest, InAQueueModeTheNewestTextCopiedAgainIsQueuedAndHighlighted)
{
    copyAndPoll(u"same"_s);
    statusBar.clearCalls();
    fifoService.mode = FIFOModeTypes::fifo;

    // The history already has this text on top and stays as it is, but in a queue mode copying it
    // again is a request to queue it, so it must not be passed over as a repeat.
    copyAndPoll(u"same"_s);
    copyAndPoll(u"other"_s);
    EXPECT_EQ(history(), (QStringList{u"other"_s, u"same"_s}));
    EXPECT_EQ(highlights(), 2);
    // The very first copy was made before the mode was set, so the queue holds two values and not
    // three.
    ASSERT_EQ(fifoService.FIFODatas.size(), 2);
    EXPECT_EQ(fifoService.FIFODatas[0].value, u"same"_s);
    EXPECT_EQ(fifoService.FIFODatas[1].value, u"other"_s);

    // An older text moved to the top in a queue mode highlights once too.
    copyAndPoll(u"same"_s);
    EXPECT_EQ(highlights(), 3);
    EXPECT_EQ(history(), (QStringList{u"same"_s, u"other"_s}));
}

TEST_F(ClipBoardServiceTest, AnOlderTextCopiedAgainMovesItsEntryToTheTop)
{
    const auto old = storeOld(u"old"_s, 10);
    storeOld(u"Old"_s, 5);
    storeOld(u"newest"_s, 1);

    copyAndPoll(u"old"_s);
    // Old differs from old in letter case alone and must keep its place. The match has to be
    // exact, or the wrong entry would move.
    EXPECT_EQ(history(), (QStringList{u"old"_s, u"newest"_s, u"Old"_s}));
    const auto moved = entryWith(u"old"_s);
    // The same key shows that the stored entry was given a later date, not deleted and stored
    // again under a new one.
    EXPECT_EQ(moved->key, old->key);
    EXPECT_GT(moved->createDate, old->createDate);
    EXPECT_EQ(highlights(), 1);

    // Letter case makes a different text.
    copyAndPoll(u"OLD"_s);
    EXPECT_EQ(history().size(), 4);
}

TEST_F(ClipBoardServiceTest, CapturesKeepTheirOrderWhateverTheClockSays)
{
    // An entry dated later than now (a clock set back, or two captures in
    // one millisecond): what is captured next still goes on top.
    storeOld(u"ahead"_s, -60);
    // The entry on top is dated an hour ahead, so the current time would place this capture below
    // it. The order expected at the end needs a date later than the newest entry's.
    copyAndPoll(u"first"_s);
    copyAndPoll(u"second"_s);
    // Dated five minutes ago, so it starts at the bottom. Copying it again must lift it over all
    // three others, the one from the future included.
    storeOld(u"older"_s, 5);
    copyAndPoll(u"older"_s);
    EXPECT_EQ(history(), (QStringList{u"older"_s, u"second"_s, u"first"_s, u"ahead"_s}));
}

TEST_F(ClipBoardServiceTest, ACopyWhileMonitoringIsStoppedIsNeverRecorded)
{
    statusBar.monitoringStopped = true;
    copyAndPoll(u"while paused"_s);
    statusBar.monitoringStopped = false;
    // Monitoring is on again but nothing new was copied. The poll made while it was stopped must
    // have taken note of the change, or the text would be recorded now, after the fact.
    poll();
    EXPECT_EQ(history(), QStringList());
    EXPECT_EQ(highlights(), 0);

    copyAndPoll(u"after"_s);
    EXPECT_EQ(history(), QStringList{u"after"_s});
}

TEST_F(ClipBoardServiceTest, AChangeWithoutPlainTextIsPassedOver)
{
    pasteboard.copyNonText();
    poll();
    EXPECT_EQ(history(), QStringList());
    // The status bar receives no call of any kind, so such a change does not touch the selected
    // rule either.
    EXPECT_EQ(statusBar.calls(), QStringList());
}

struct ExclusionCase {
    const char* name;
    // Takes the base fixture because the derived one is declared further down. The rows cast it
    // back, which is valid as long as they are used with ClipBoardServiceExclusion alone.
    std::function<void(ClipBoardServiceTest&)> arrange;
    QString text;
};

void PrintTo(const ExclusionCase& c, std::ostream* out) { *out << c.name; }

// The arranging methods are public because the lambdas in the table call them from outside the
// class.
class ClipBoardServiceExclusion : public ClipBoardServiceTest, public ::testing::WithParamInterface<ExclusionCase> {
public:
    void arrangeApp() { excludeApps.addExcludeApp(u"KeePassXC"_s, u"KeePassXC"_s); }
    void frontIsKeePass() { front.setIdentity({u"keepassxc"_s, QString()}); }
    void arrangePattern() { excludeTexts.add(u"^secret"_s, QString()); }
    // A pattern that does not finish in time counts as a match: when it cannot be decided whether
    // a text is secret, it is left out of the history.
    void arrangeSlowPattern() { excludeTexts.add(slowPatterns::exclusion, QString()); }
};

TEST_P(ClipBoardServiceExclusion, AnExcludedTextIsNotRecordedNorQueued)
{
    GetParam().arrange(*this);
    // A queue mode and a formatting rule are switched on so that a text slipping past the
    // exclusion would show up in the queue or as a write, and not in the history alone.
    fifoService.mode = FIFOModeTypes::lifo;
    selectRule(UPPERCASE);
    copyAndPoll(GetParam().text);
    EXPECT_EQ(history(), QStringList());
    EXPECT_TRUE(fifoService.FIFODatas.isEmpty());
    EXPECT_EQ(highlights(), 0);
    EXPECT_EQ(pasteboard.writes(), QStringList()); // no formatting either
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, ClipBoardServiceExclusion, ::testing::Values(
    ExclusionCase{"EmptyText", [](ClipBoardServiceTest&) {}, QString()},
    ExclusionCase{"ExcludedApplication", [](ClipBoardServiceTest& t) {
        auto& self = static_cast<ClipBoardServiceExclusion&>(t);
        self.arrangeApp();
        self.frontIsKeePass();
    }, u"hunter2"_s},
    ExclusionCase{"MatchingPattern", [](ClipBoardServiceTest& t) {
        static_cast<ClipBoardServiceExclusion&>(t).arrangePattern();
    }, u"secret: 1234"_s},
    ExclusionCase{"PatternThatRunsOutOfTime", [](ClipBoardServiceTest& t) {
        static_cast<ClipBoardServiceExclusion&>(t).arrangeSlowPattern();
    }, slowPatterns::exclusionText},
    ExclusionCase{"TooLong", [](ClipBoardServiceTest&) {}, QString(CaptureExclusion::MAX_TEXT_LENGTH + 1, u'x')}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ClipBoardServiceTest, AnAutomaticRuleThatRunsOutOfTimeRecordsTheCopyAsItIs)
{
    // Here running out of time goes the other way than for an exclusion pattern: the text is
    // stored and left on the clipboard unformatted, so that the user's copy is not lost.
    selectRule(REPLACE, slowPatterns::replacement, u"X"_s, true);
    copyAndPoll(slowPatterns::replacementText);
    EXPECT_EQ(history(), QStringList{slowPatterns::replacementText});
    EXPECT_EQ(pasteboard.string(), slowPatterns::replacementText);

    // The next copy has a budget of its own.
    copyAndPoll(u"aa"_s);
    EXPECT_EQ(history(), (QStringList{u"X"_s, slowPatterns::replacementText}));
}

TEST_F(ClipBoardServiceTest, TheSameTextCopiedInAnotherApplicationIsRecorded)
{
    excludeApps.addExcludeApp(u"KeePassXC"_s, u"KeePassXC"_s);
    front.setIdentity({u"KeePassXC"_s, QString()});
    copyAndPoll(u"hunter2"_s);
    front.setIdentity({u"Gedit"_s, u"org.gnome.gedit"_s});
    // Exclusion depends on where the copy was made, and the first, excluded copy must not be
    // remembered as already seen. Otherwise the same text would be skipped here as a repeat.
    copyAndPoll(u"hunter2"_s);
    EXPECT_EQ(history(), QStringList{u"hunter2"_s});
}

TEST_F(ClipBoardServiceTest, TheAutomaticRuleRewritesTheClipboardAndItsRewriteIsNotRecordedAgain)
{
    selectRule(UPPERCASE);
    // Upper case turns ß into SS, so the result is longer than the copy and cannot be mistaken for
    // it in the checks on the clipboard and the history.
    copyAndPoll(u"straße"_s);
    EXPECT_EQ(pasteboard.writes(), QStringList{u"STRASSE"_s});
    EXPECT_EQ(pasteboard.string(), u"STRASSE"_s);
    EXPECT_EQ(history(), QStringList{u"STRASSE"_s});
    EXPECT_EQ(highlights(), 1);

    // The rewrite raised the change count like any other write. Were it not known as the service's
    // own, it would be captured and formatted again, poll after poll.
    poll(); // sees the rewrite
    EXPECT_EQ(history(), QStringList{u"STRASSE"_s});
    EXPECT_EQ(highlights(), 1);
    EXPECT_EQ(pasteboard.writes().size(), 1);

    // The next copy is formatted again; a rule that changes nothing still
    // rewrites, and an equal entry moves to the top as usual.
    copyAndPoll(u"ABC"_s);
    EXPECT_EQ(pasteboard.writes(), (QStringList{u"STRASSE"_s, u"ABC"_s}));
    EXPECT_EQ(history(), (QStringList{u"ABC"_s, u"STRASSE"_s}));
}

TEST_F(ClipBoardServiceTest, ARuleDeletedMeanwhileIsClearedAndTheTextStoredAsCopied)
{
    const auto rule = selectRule(UPPERCASE);
    // Removes the rule behind the status bar's back, leaving a selected key that leads nowhere.
    // The capture finds this out, clears the selection and stores the text as it came.
    TextFormattingDao::shared().deleteObject(rule);
    copyAndPoll(u"lower"_s);
    EXPECT_EQ(history(), QStringList{u"lower"_s});
    EXPECT_EQ(statusBar.count(u"clearSelectedTextFormatting"_s), 1);
    EXPECT_FALSE(statusBar.selectedKey);
    EXPECT_EQ(pasteboard.writes(), QStringList());
}

TEST_F(ClipBoardServiceTest, ATextTheRuleEmptiesIsNotStoredAndTheCopyStaysOnTheClipboard)
{
    // Replaces a text made up of blanks with nothing. Three blanks become the empty text, which is
    // neither stored nor written back, while " x " does not match and is recorded unchanged.
    selectRule(REPLACE, u"^\\s+$"_s, QString(), true);
    copyAndPoll(u"   "_s);
    EXPECT_EQ(history(), QStringList());
    EXPECT_EQ(highlights(), 0);
    EXPECT_EQ(pasteboard.writes(), QStringList());
    EXPECT_EQ(pasteboard.string(), u"   "_s);

    copyAndPoll(u" x "_s);
    EXPECT_EQ(history(), QStringList{u" x "_s});
}

TEST_F(ClipBoardServiceTest, AnOwnWriteToIgnoreIsNotRecordedButACopyRightAfterItIs)
{
    copyAndPoll(u"before"_s);
    // With true as the third argument the write is one to ignore; the tests below pass false there
    // for a write that is recorded but not formatted.
    pasteService.paste(u"queued text"_s, false, true, 0ms);
    poll();
    EXPECT_EQ(history(), QStringList{u"before"_s});

    // Both changes between two polls: the user's copy is the one seen.
    pasteService.paste(u"queued again"_s, false, true, 0ms);
    // The poll finds the count raised by two. The mark belongs to the count of the service's own
    // write and not to whatever change is seen next, so the user's copy is still recorded.
    pasteboard.copy(u"user's copy"_s);
    poll();
    EXPECT_EQ(history(), (QStringList{u"user's copy"_s, u"before"_s}));
}

TEST_F(ClipBoardServiceTest, AnOwnWriteToRecordIsStoredWithoutTheAutomaticRule)
{
    selectRule(UPPERCASE);
    pasteService.paste(u"pasted snippet"_s, false, false, 0ms);
    poll();
    EXPECT_EQ(history(), QStringList{u"pasted snippet"_s});
    // The one write listed is the paste itself. A second one would mean that the rule had been
    // applied.
    EXPECT_EQ(pasteboard.writes(), QStringList{u"pasted snippet"_s}); // no rewrite

    // The user's copy right after such a write is formatted.
    pasteService.paste(u"another"_s, false, false, 0ms);
    pasteboard.copy(u"typed"_s);
    poll();
    EXPECT_EQ(history().first(), u"TYPED"_s);
}

TEST_F(ClipBoardServiceTest, AnOwnWriteThatIsNotRecordedLeavesNoMarkForALaterCopy)
{
    selectRule(UPPERCASE);
    statusBar.monitoringStopped = true;
    pasteService.paste(u"pasted"_s, false, false, 0ms);
    poll();
    statusBar.monitoringStopped = false;
    // The write was seen while monitoring was stopped and led to no capture. Its mark has to go
    // all the same, or it would be taken for a later copy, which would then miss its formatting.
    EXPECT_FALSE(service.ignoreTextFormatting());
    EXPECT_FALSE(service.ignoreChangeEvent());

    copyAndPoll(u"later copy"_s);
    EXPECT_EQ(history(), QStringList{u"LATER COPY"_s});

    // Nor does an excluded own write.
    excludeTexts.add(u"^secret"_s, QString());
    // Reaches the exclusion check carrying the mark that skips formatting. The copy that follows
    // must be formatted, which shows that the mark did not outlive the excluded text.
    pasteService.paste(u"secret"_s, false, false, 0ms);
    poll();
    copyAndPoll(u"next"_s);
    EXPECT_EQ(history().first(), u"NEXT"_s);
}

TEST_F(ClipBoardServiceTest, PastingAnEntryWritesItAndTheNextPollMovesItToTheTopUnformatted)
{
    const auto old = storeOld(u"old entry"_s, 10);
    storeOld(u"newest"_s, 1);
    selectRule(UPPERCASE);
    // The keystroke expected below depends on this default, so a changed default fails here and
    // not in a wait that runs out.
    ASSERT_TRUE(Settings::confAutoPaste());

    service.paste(old->key, false);
    EXPECT_EQ(pasteboard.writes(), QStringList{u"old entry"_s});
    EXPECT_EQ(keyStroker.posts(), 0); // 0.2 s later
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyStroker.posts() == 1; }, kDeadline));

    poll();
    // The rule is selected, yet the entry returns to the top in its stored form. Formatting it
    // would have added a second entry, OLD ENTRY, in place of moving the old one.
    EXPECT_EQ(history(), (QStringList{u"old entry"_s, u"newest"_s}));
    EXPECT_EQ(entryWith(u"old entry"_s)->key, old->key);
}

TEST_F(ClipBoardServiceTest, AutomaticPastingIsInvertedWhileAltIsHeld)
{
    const auto entry = storeOld(u"entry"_s, 1);
    settings.store()->setValue(u"confAutoPaste"_s, false);

    service.paste(entry->key, false);
    EXPECT_EQ(pasteboard.writes(), QStringList{u"entry"_s});
    EXPECT_EQ(keyStroker.trustQueries(), 0); // a write only: no keystroke asked for

    // The setting is off and the second argument inverts it, so this call both writes and sends
    // the keystroke. With false, as above, it only writes.
    service.paste(entry->key, true);
    EXPECT_EQ(pasteboard.writes(), (QStringList{u"entry"_s, u"entry"_s}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keyStroker.posts() == 1; }, kDeadline));

    // A key that is not in the history writes nothing, so the count stays at the two writes made
    // before.
    service.paste(u"NO-SUCH-KEY"_s, true);
    EXPECT_EQ(pasteboard.writes().size(), 2);
}

TEST_F(ClipBoardServiceTest, TheHistoryIsTrimmedToItsConfiguredSizeOldestFirst)
{
    settings.store()->setValue(u"numberOfClipboardHistory"_s, 10);
    ASSERT_EQ(Settings::numberOfClipboardHistory(), 10);
    for (int i = 0; i < 10; ++i)
        storeOld(u"entry %1"_s.arg(i), 100 - i);

    // The ten entries are dated 100 to 91 minutes ago, entry 0 being the oldest. The new copy
    // makes eleven, so entry 0 is removed and entry 1 becomes the last.
    copyAndPoll(u"new"_s);
    const QStringList texts = history();
    ASSERT_EQ(texts.size(), 10);
    EXPECT_EQ(texts.first(), u"new"_s);
    EXPECT_EQ(texts.last(), u"entry 1"_s);
    EXPECT_FALSE(entryWith(u"entry 0"_s));

    // A smaller limit takes effect at once.
    settings.store()->setValue(u"numberOfClipboardHistory"_s, 20);
    // These six are older than all the others and bring the total to 16, below the limit of 20, so
    // the first trim removes nothing. Back at 10, exactly these six go and the earlier list is
    // left.
    for (int i = 0; i < 6; ++i)
        storeOld(u"older %1"_s.arg(i), 200 + i);
    service.deleteOverHistory();
    EXPECT_EQ(history().size(), 16);
    settings.store()->setValue(u"numberOfClipboardHistory"_s, 10);
    service.deleteOverHistory();
    EXPECT_EQ(history(), texts);
}

TEST_F(ClipBoardServiceTest, AnEntryThatCannotBeTrimmedKeepsNoneOfTheOthers)
{
    // The database refuses to delete one entry, so the trim's one transaction
    // for all fails; one transaction per entry then deletes the others.
    ASSERT_TRUE(database.connection()->execute(R"(CREATE TEMP TRIGGER "keepStuck" BEFORE DELETE ON "ClipBoard"
        WHEN OLD."clipData" = 'entry 1' BEGIN SELECT RAISE(ABORT, 'kept'); END)"));
    QStringList kept;
    for (int i = 0; i < 13; ++i) {
        storeOld(u"entry %1"_s.arg(i), 100 - i);
        // With 13 entries and a limit of 10, the three oldest, 0 to 2, are due for deletion.
        // Entries 3 to 12 stay, and prepending puts them newest first.
        if (i >= 3)
            kept.prepend(u"entry %1"_s.arg(i));
    }
    settings.store()->setValue(u"numberOfClipboardHistory"_s, 10);

    service.deleteOverHistory();
    // Entries 0 and 2 are gone although entry 1 could not be deleted. It remains as the oldest, so
    // eleven entries are left, one above the limit.
    EXPECT_EQ(history(), kept + QStringList{u"entry 1"_s});
}

TEST_F(ClipBoardServiceTest, AClearThatFailsSaysSoAndKeepsTheHistory)
{
    storeOld(u"a"_s, 2);
    storeOld(u"b"_s, 1);
    // A TEMP trigger exists only on the connection that created it, so the clearing has to run
    // over this same connection to be refused.
    ASSERT_TRUE(database.connection()->execute(
        R"(CREATE TEMP TRIGGER "keepAll" BEFORE DELETE ON "ClipBoard" BEGIN SELECT RAISE(ABORT, 'kept'); END)"));
    alertAnswer = 0;
    service.clearAllHistory();
    // The first alert is the question, answered with OK; the second reports the failure.
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts[1].critical);
    EXPECT_EQ(alerts[1].message, qtTrId("msg.clear-all-history-fail"));
    EXPECT_EQ(history(), (QStringList{u"b"_s, u"a"_s}));
}

TEST_F(ClipBoardServiceTest, ClearingTheHistoryAsksFirst)
{
    storeOld(u"a"_s, 2);
    storeOld(u"b"_s, 1);
    alertAnswer = 1;
    service.clearAllHistory();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, qtTrId("msg.clear-all-history"));
    // qtTrId returns the id when a translation is missing, and the comparison above would then
    // pass with the bare id on both sides.
    EXPECT_NE(alerts[0].message, u"msg.clear-all-history"_s) << "English text missing";
    EXPECT_FALSE(alerts[0].critical);
    EXPECT_EQ(alerts[0].buttons, (QStringList{qtTrId("button.ok"), qtTrId("button.cancel")}));
    EXPECT_EQ(history().size(), 2);

    // Closing the alert without a button must count as Cancel and not as consent.
    alertAnswer = -1; // dismissed
    service.clearAllHistory();
    EXPECT_EQ(history().size(), 2);

    alertAnswer = 0;
    fifoService.mode = FIFOModeTypes::fifo;
    fifoService.add(u"queued"_s);
    service.clearAllHistory();
    EXPECT_EQ(history(), QStringList());
    EXPECT_EQ(fifoService.FIFODatas.size(), 1); // the queue is not touched
}

TEST_F(ClipBoardServiceTest, SetClipDataIsTheEditOfAnEntry)
{
    const auto entry = storeOld(u"before"_s, 3);
    // The edit runs inside the DAO's update, and its result is handed back to it. The creation
    // date is left alone, so an edited entry keeps its place in the history.
    ASSERT_TRUE(ClipBoardDao::shared().update(entry, [](const std::shared_ptr<ClipBoard>& e) {
        return ClipBoardService::setClipData(e, u"after"_s);
    }));
    const auto stored = ClipBoardDao::shared().findByKey(entry->key);
    EXPECT_EQ(stored->clipData, u"after"_s);
    EXPECT_EQ(stored->createDate, entry->createDate);
}

TEST_F(ClipBoardServiceTest, PollsOnItsOwnTimerOnceStarted)
{
    EXPECT_EQ(ClipBoardService::timerInterval, 500ms);
    service.startPolling();
    pasteboard.copy(u"by the timer"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return history() == QStringList{u"by the timer"_s}; }, kDeadline));
}

// Polls on the change ---------------------------------------------------

class ClipBoardServiceOnChange : public ClipBoardServiceTest {
protected:
    void SetUp() override
    {
        // The base fixture connects the ports first, so the status bar and main view are in place
        // before the first poll can run.
        ClipBoardServiceTest::SetUp();
        // The first tick is half a second away: what these tests see in a
        // few milliseconds is the poll on the change.
        service.startPolling();
    }
    // One turn of the event loop, once the clock has moved on, so that
    // each capture gets a creation time of its own.
    void turn()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Spins without handling events on purpose: QTest::qWaitFor would run the event loop
        // meanwhile, and a test could no longer count on exactly one turn.
        while (QDateTime::currentMSecsSinceEpoch() <= now) {
        }
        QCoreApplication::processEvents();
    }
};

TEST_F(ClipBoardServiceOnChange, TwoCopiesBetweenTicksAreEachRecordedOnTheNextTurn)
{
    pasteboard.copy(u"first"_s);
    EXPECT_EQ(history(), QStringList()) << "on the next turn, not inside the change";
    turn();
    EXPECT_EQ(history(), QStringList{u"first"_s});
    pasteboard.copy(u"second"_s);
    turn();
    EXPECT_EQ(history(), (QStringList{u"second"_s, u"first"_s}));
    EXPECT_EQ(highlights(), 2);
}

TEST_F(ClipBoardServiceOnChange, ManyChangesBeforeATurnMakeOnePoll)
{
    pasteboard.copy(u"a"_s);
    pasteboard.copy(u"b"_s);
    pasteboard.copy(u"c"_s);
    // Taken after the three copies, so the difference below counts reads made in the turns. The
    // second turn would expose a further poll left waiting.
    const int reads = pasteboard.stringReads();
    turn();
    turn();
    EXPECT_EQ(pasteboard.stringReads(), reads + 1);
    EXPECT_EQ(history(), QStringList{u"c"_s});
}

// A dialog's modal run is an event loop inside the main one.
TEST_F(ClipBoardServiceOnChange, CopiesWhileADialogRunsAreRecorded)
{
    QDialog dialog;
    QStringList seen;
    // Fires once exec has started its own loop, so the copies happen while the dialog is open. The
    // history is read before reject, which shows they were recorded without waiting for it to
    // close.
    QTimer::singleShot(0, &dialog, [&] {
        for (const QString& text : {u"in the dialog 1"_s, u"in the dialog 2"_s}) {
            pasteboard.copy(text);
            turn();
        }
        seen = history();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(seen, (QStringList{u"in the dialog 2"_s, u"in the dialog 1"_s}));
}

TEST_F(ClipBoardServiceOnChange, APollNeverRunsInsideAnotherAndAChangeMeanwhileGetsItsOwn)
{
    mainView.visible = true;
    QStringList insideReload;
    // The main view is visible, so the capture calls this from the middle of its poll. Everything
    // done here runs nested in that poll.
    mainView.onReload = [&] {
        // The postponed poll reloads the view as well. Without this exit it would copy again and
        // set off yet another capture.
        if (mainView.reloads() > 1)
            return;
        // A loop run from inside the poll (say, a dialog), and a copy meanwhile.
        pasteboard.copy(u"during the poll"_s);
        turn();
        service.changeClipBoard(); // the tick, too
        insideReload = history();
    };
    pasteboard.copy(u"first"_s);
    turn();
    // Neither the nested turn nor the direct call recorded the second copy. It is captured by the
    // turn that follows, after the outer poll has ended, so it is postponed and not lost.
    EXPECT_EQ(insideReload, QStringList{u"first"_s});
    turn();
    EXPECT_EQ(history(), (QStringList{u"during the poll"_s, u"first"_s}));
    EXPECT_EQ(mainView.reloads(), 2);
}

struct RaceCase {
    const char* name;
    bool tickFirst; // else the notice of the change comes first
};

void PrintTo(const RaceCase& c, std::ostream* out) { *out << c.name; }

class ClipBoardServiceRace : public ClipBoardServiceOnChange, public ::testing::WithParamInterface<RaceCase> {
protected:
    // Runs both kinds of poll for a change, in the order the row asks for. Whichever comes second
    // must find nothing left to do, so the outcome has to be the same in both rows.
    void tickAndTurn()
    {
        if (GetParam().tickFirst)
            service.changeClipBoard();
        turn();
        if (!GetParam().tickFirst)
            service.changeClipBoard();
    }
};

TEST_P(ClipBoardServiceRace, OwnWritesAreKnownByTheirChangeCount)
{
    selectRule(UPPERCASE);
    pasteService.paste(u"from the queue"_s, false, true, 0ms);
    tickAndTurn();
    EXPECT_EQ(history(), QStringList());

    pasteService.paste(u"chosen entry"_s, false, false, 0ms);
    tickAndTurn();
    // The second poll sees an unchanged count. If the first had used up the mark without noting
    // the change, the text would now be formatted and stored as CHOSEN ENTRY as well.
    EXPECT_EQ(history(), QStringList{u"chosen entry"_s}) << "recorded once, without the rule";

    pasteboard.copy(u"user's copy"_s);
    tickAndTurn();
    EXPECT_EQ(history(), (QStringList{u"USER'S COPY"_s, u"chosen entry"_s}));
    tickAndTurn(); // the rule's rewrite
    EXPECT_EQ(history().size(), 2);
    // Two pastes and one rewrite by the rule: a fourth write would mean that the service had
    // formatted its own output.
    EXPECT_EQ(pasteboard.writes(), (QStringList{u"from the queue"_s, u"chosen entry"_s, u"USER'S COPY"_s}));
}

INSTANTIATE_TEST_SUITE_P(Orders, ClipBoardServiceRace,
                         ::testing::Values(RaceCase{"TickFirst", true}, RaceCase{"NoticeFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// History pages ---------------------------------------------------------

struct SliceCase {
    const char* name;
    // The range includes from and excludes to, so 1 and 3 give e1 and e2.
    qint64 from;
    qint64 to;
    QStringList expected; // of the entries e0 (newest) .. e4
};

void PrintTo(const SliceCase& c, std::ostream* out) { *out << c.name; }

class SliceResults : public ClipBoardServiceTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SliceResults, CopiesTheRangeThatExists)
{
    // Entry i is dated i + 1 minutes ago, so e0 is the newest and the index in the sorted results
    // equals the number in the name.
    for (int i = 0; i < 5; ++i)
        storeOld(u"e%1"_s.arg(i), i + 1);
    const Results<ClipBoard> results = ClipBoardDao::shared().findAllSorted(u"createDate", false);
    QStringList texts;
    for (const auto& entry : ClipBoardService::sliceResults(GetParam().from, GetParam().to, results))
        texts.append(entry->clipData);
    EXPECT_EQ(texts, GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SliceResults, ::testing::Values(
    SliceCase{"All", 0, 5, {"e0", "e1", "e2", "e3", "e4"}},
    SliceCase{"Middle", 1, 3, {"e1", "e2"}},
    SliceCase{"EndPastTheLast", 3, 20, {"e3", "e4"}},
    SliceCase{"Empty", 2, 2, {}},
    SliceCase{"Reversed", 3, 1, {}},
    SliceCase{"StartAtTheEnd", 5, 10, {}},
    // Past the end gives nothing, never the whole list.
    SliceCase{"StartPastTheEnd", 7, 10, {}},
    SliceCase{"NegativeStartFromTheFirst", -2, 2, {"e0", "e1"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class HistoryPages : public ClipBoardServiceTest {
protected:
    void SetUp() override
    {
        ClipBoardServiceTest::SetUp();
        // Five entries to a page is what the numbers in the tests rest on: 12 entries fill pages
        // of 5, 5 and 2. The assertion below makes sure that the setting was taken as given.
        settings.store()->setValue(u"clipBoardListCount"_s, 5);
        ASSERT_EQ(Settings::clipBoardListCount(), 5);
    }
    // Numbers grow with age, so entry 0 is the first shown. Those divisible by three are apples
    // and the rest pears, which gives a search matches that are spread out.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            storeOld(i % 3 == 0 ? u"Apple %1"_s.arg(i) : u"pear %1"_s.arg(i), i + 1);
    }
    static QStringList texts(const ClipBoardService::ClipBoardPage& page)
    {
        QStringList result;
        for (const auto& entry : page.entries)
            result.append(entry->clipData);
        return result;
    }
};

TEST_F(HistoryPages, AFirstPageWithFewerEntriesHoldsThemAll)
{
    fill(3);
    const auto page = service.getClipBoardList(std::nullopt, 1);
    EXPECT_EQ(page.total, 3);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(texts(page), (QStringList{u"Apple 0"_s, u"pear 1"_s, u"pear 2"_s}));
    EXPECT_EQ(service.getClipBoardList(u""_s, 1).total, 3); // the empty search is none
}

TEST_F(HistoryPages, PagesFollowEachOtherAndOnePastTheLastShowsTheLast)
{
    fill(12);
    // Page 2 skips the first five entries, numbers 0 to 4, and therefore starts with number 5.
    EXPECT_EQ(texts(service.getClipBoardList(std::nullopt, 2)).first(), u"pear 5"_s);
    const auto last = service.getClipBoardList(std::nullopt, 3);
    EXPECT_EQ(last.page, 3);
    EXPECT_EQ(texts(last), (QStringList{u"pear 10"_s, u"pear 11"_s}));

    for (int page : {4, 5, 100}) {
        const auto past = service.getClipBoardList(std::nullopt, page);
        EXPECT_EQ(past.page, 3) << page;
        EXPECT_EQ(past.total, 12);
        EXPECT_EQ(texts(past), texts(last)) << page;
    }
    // Page numbers start at 1, and a smaller one is raised to it.
    EXPECT_EQ(service.getClipBoardList(std::nullopt, 0).page, 1);
}

TEST_F(HistoryPages, AnEmptyHistoryHasOneEmptyPage)
{
    const auto page = service.getClipBoardList(std::nullopt, 4);
    EXPECT_EQ(page.total, 0);
    // With no entries there is still a page 1, so the number returned stays usable even though
    // page 4 was asked for.
    EXPECT_EQ(page.page, 1);
    EXPECT_TRUE(page.entries.empty());
}

TEST_F(HistoryPages, ASearchMatchesAnywhereIgnoringCaseAndCountsOnlyTheMatches)
{
    fill(12); // Apple 0, 3, 6, 9
    const auto page = service.getClipBoardList(u"APPLE"_s, 1);
    // The total counts the matches and not the 12 stored entries, as the number of pages of a
    // search follows from it.
    EXPECT_EQ(page.total, 4);
    EXPECT_EQ(texts(page), (QStringList{u"Apple 0"_s, u"Apple 3"_s, u"Apple 6"_s, u"Apple 9"_s}));
    EXPECT_EQ(service.getClipBoardList(u"le 6"_s, 1).total, 1);
    // Four matches fit on one page of five, so page 9 falls back to page 1: the limit comes from
    // the search result, not from the whole history.
    EXPECT_EQ(service.getClipBoardList(u"pple"_s, 9).page, 1);
    EXPECT_EQ(service.getClipBoardList(u"kiwi"_s, 1).total, 0);
}

} // namespace
