/*
 * Drives the paste queue through a real PasteService on fake pasteboard, keystroke and window
 * layers, so that what a queue paste writes and sends can be counted. Texts enter with add() while
 * a mode is on, and fifo() takes the head, writes it to the pasteboard and has it pasted; when the
 * last text goes, the queue asks the status bar to switch the mode off. The fixture answers that
 * request as a toggle, which closes the loop. One test uses the program's own wiring instead, from
 * the tray's switch to the registered Ctrl+V.
 */
#include "engine/FIFOService.h"
#include "engine/PasteService.h"
#include "persistence/Settings.h"
#include "platform/HotKeyCenter.h"
#include "support/DesktopInput.h"
#include "support/FakeKeyStroker.h"
#include "support/FakeMainViewPort.h"
#include "support/FakePasteboard.h"
#include "support/FakeStatusBarPort.h"
#include "support/FakeWindowActivation.h"
#include "support/RecordingOwnWrites.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"
#include "support/TrayHarness.h"
#include "widgets/Alerts.h"

#include <QSet>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Milliseconds given to QTest::qWaitFor, which returns as soon as its condition holds, so a
// passing test does not spend the full time.
constexpr int kDeadline = 5000;

// Drops the items' keys, which differ even for equal texts, so that a queue can be compared with a
// plain list of strings.
QStringList values(const QList<FIFOData>& queue)
{
    QStringList texts;
    for (const FIFOData& item : queue)
        texts.append(item.value);
    return texts;
}

// The queue over a real paste service on fake layers; the status bar's
// mode switches act as the real ones do on the queue (toggle, empty it).
class FIFOServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        paste.setOwnWrites(&ownWrites);
        queue.setStatusBar(&statusBar);
        queue.setMainView(&mainView);
        statusBar.onChangeFIFOMode = [this] { toggle(FIFOModeTypes::fifo); };
        statusBar.onChangeLIFOMode = [this] { toggle(FIFOModeTypes::lifo); };
        // Alerts would otherwise wait for a person. The replacement counts them, lets a test act
        // while the alert is up, and answers at once.
        alerts::setModalRunnerForTesting([this](const AlertSpec&) {
            ++alertsShown;
            if (duringAlert)
                duringAlert();
            return 1;
        });
    }
    // The runner captures this fixture, so it has to be taken out before the fixture is destroyed.
    void TearDown() override { alerts::setModalRunnerForTesting({}); }

    void toggle(FIFOModeTypes mode)
    {
        queue.FIFODatas.clear();
        // Choosing the current mode again turns it off, and choosing the other one changes over:
        // fifo while fifo is on gives none, lifo while fifo is on gives lifo.
        queue.mode = queue.mode == mode ? FIFOModeTypes::none : mode;
    }

    // Works only from a state where the mode is not on yet, because the switch is a toggle. The
    // recorded call is cleared so that later checks see just the calls the queue itself makes.
    void switchOn(FIFOModeTypes mode)
    {
        mode == FIFOModeTypes::fifo ? statusBar.changeFIFOMode() : statusBar.changeLIFOMode();
        statusBar.clearCalls();
    }

    void addAll(const QStringList& texts)
    {
        for (const QString& text : texts)
            queue.add(text);
    }

    // Waits for the exact number, because keystrokes may be posted after fifo() has returned. If
    // more than count were already posted, the wait runs out and gives false.
    bool posted(int count)
    {
        return QTest::qWaitFor([&] { return keyStroker.posts() == count; }, kDeadline);
    }

    TestSettings settings;
    FakePasteboard pasteboard;
    FakeKeyStroker keyStroker;
    FakeWindowActivation activation;
    RecordingOwnWrites ownWrites;
    // Built from the fakes declared above it, and used in turn by the queue below, so the order of
    // these members matters for both construction and destruction.
    PasteService paste{pasteboard, keyStroker, activation};
    FakeStatusBarPort statusBar;
    FakeMainViewPort mainView;
    FIFOService queue{paste};
    int alertsShown = 0;
    std::function<void()> duringAlert;
};

TEST_F(FIFOServiceTest, PastesUnderItsOwnHotKeyIdentifier)
{
    EXPECT_EQ(FIFOService::HOTKEY_ID_PASTE, QStringLiteral("FIFO_PASTE"));
    EXPECT_EQ(queue.mode, FIFOModeTypes::none);
    EXPECT_TRUE(queue.FIFODatas.isEmpty());

    // As the program wires it: the tray's switch registers Ctrl+V under the
    // queue's identifier, and its press pastes the queue's head.
    TemporaryDatabase database;
    TrayHarness program;
    FIFOService& fifo = program.services->fifoService;
    program.statusBar->changeFIFOMode();
    const std::shared_ptr<HotKey> hotKey = program.platform.hotKeyCenter.registered(FIFOService::HOTKEY_ID_PASTE);
    ASSERT_TRUE(hotKey);
    EXPECT_EQ(hotKey->combination, *HotKeyCombination::withKey(Qt::Key_V, HotKeyCombination::Command));
    fifo.add(QStringLiteral("A"));
    fifo.add(QStringLiteral("B"));

    EXPECT_EQ(program.platform.hotKeyCenter.fire(FIFOService::HOTKEY_ID_PASTE), 1);
    EXPECT_EQ(program.platform.pasteboard.writes(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(values(fifo.FIFODatas), QStringList{QStringLiteral("B")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.platform.keyStroker.posts() == 1; }, kDeadline));
}

struct ModeCase {
    const char* name;
    FIFOModeTypes mode;
    QStringList pasted; // after A, B, C were queued
    const char* switchSent;
};

void PrintTo(const ModeCase& mode, std::ostream* out)
{
    *out << mode.name;
}

class FIFOServiceModes : public FIFOServiceTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FIFOServiceModes, HandsOutTheTextsInModeOrderThenSwitchesTheModeOff)
{
    const ModeCase& mode = GetParam();
    switchOn(mode.mode);
    addAll({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // The queue is kept in paste order: in lifo mode a new text goes to the front, so A, B, C is
    // held as C, B, A. Taking the head is then right in both modes.
    EXPECT_EQ(values(queue.FIFODatas), mode.pasted);

    for (int i = 0; i < 3; ++i) {
        // Checked before each paste, so the switch-off may come no earlier than the third call,
        // when the queue runs empty.
        EXPECT_TRUE(statusBar.calls().isEmpty()) << "switched before the last text, at " << i;
        queue.fifo();
        EXPECT_EQ(pasteboard.string(), mode.pasted.at(i));
    }
    EXPECT_EQ(pasteboard.writes(), mode.pasted);
    EXPECT_EQ(statusBar.calls(), QStringList{QString::fromLatin1(mode.switchSent)});
    // The queue's request reached the fixture's toggle, and the toggle set this. Without a status
    // bar the mode would stay on.
    EXPECT_EQ(queue.mode, FIFOModeTypes::none);
    // Each queue paste is kept out of the history and pasted at once.
    EXPECT_EQ(ownWrites.writes(), (QList<RecordingOwnWrites::Write>{{1, true}, {2, true}, {3, true}}));
    EXPECT_TRUE(posted(3));

    // Off now: the next Ctrl+V is not ours any more, and if it were, there
    // would be nothing to paste.
    queue.fifo();
    EXPECT_EQ(pasteboard.writes().size(), 3);
    EXPECT_EQ(statusBar.calls().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FIFOServiceModes,
    ::testing::Values(ModeCase{"Fifo", FIFOModeTypes::fifo,
                               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                               "changeFIFOMode"},
                      ModeCase{"Lifo", FIFOModeTypes::lifo,
                               {QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")},
                               "changeLIFOMode"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FIFOServiceTest, QueuesDuplicatesAsItemsOfTheirOwn)
{
    switchOn(FIFOModeTypes::fifo);
    addAll({QStringLiteral("same"), QStringLiteral("same")});
    ASSERT_EQ(values(queue.FIFODatas), (QStringList{QStringLiteral("same"), QStringLiteral("same")}));
    EXPECT_EQ(queue.FIFODatas.at(0).key.size(), 36);
    EXPECT_NE(queue.FIFODatas.at(0).key, queue.FIFODatas.at(1).key);

    queue.fifo();
    EXPECT_EQ(values(queue.FIFODatas), QStringList{QStringLiteral("same")});
    EXPECT_EQ(queue.mode, FIFOModeTypes::fifo);
}

// Without a mode add() drops the text, so copies made before the queue is switched on do not turn
// up in it later.
TEST_F(FIFOServiceTest, IgnoresTextsWhileNoModeIsOn)
{
    addAll({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_TRUE(queue.FIFODatas.isEmpty());
}

TEST_F(FIFOServiceTest, AnEmptyQueueDoesNothingAtAll)
{
    switchOn(FIFOModeTypes::lifo);
    mainView.visible = true;
    queue.fifo();
    // Lets work that was put off to the event loop run first; otherwise a late keystroke would be
    // missed by the checks below.
    ASSERT_TRUE(desktop::drainPostedEvents());
    EXPECT_TRUE(pasteboard.writes().isEmpty());
    EXPECT_TRUE(ownWrites.writes().isEmpty());
    EXPECT_EQ(keyStroker.posts(), 0);
    EXPECT_TRUE(statusBar.calls().isEmpty());
    EXPECT_EQ(mainView.reloads(), 0);
    EXPECT_EQ(queue.mode, FIFOModeTypes::lifo);
}

class FIFOServiceReload : public FIFOServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FIFOServiceReload, ReloadsThePopupOnlyWhenItIsVisible)
{
    mainView.visible = GetParam();
    switchOn(FIFOModeTypes::fifo);
    addAll({QStringLiteral("A"), QStringLiteral("B")});
    queue.fifo();
    queue.fifo();
    // Two pastes give two reloads. The two add() calls before them give none, and a hidden popup
    // is neither reloaded nor shown.
    EXPECT_EQ(mainView.reloads(), GetParam() ? 2 : 0);
    EXPECT_EQ(mainView.shows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Popup, FIFOServiceReload, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Visible" : "Hidden"; });

TEST_F(FIFOServiceTest, PastesWhateverAutomaticPastingSays)
{
    settings.store()->setValue(QStringLiteral("confAutoPaste"), false);
    // Makes sure the value written under the raw key is the one the program reads; without this
    // the test could pass with automatic pasting still on.
    ASSERT_FALSE(Settings::confAutoPaste());
    switchOn(FIFOModeTypes::fifo);
    queue.add(QStringLiteral("A"));
    queue.fifo();
    EXPECT_TRUE(posted(1));
}

TEST_F(FIFOServiceTest, WithoutKeystrokesTheHeadIsStillUsedUp)
{
    // With keystrokes not permitted the paste ends in an alert, but the text is on the pasteboard
    // by then and has left the queue, so the user can paste it by hand.
    keyStroker.setTrusted(false);
    switchOn(FIFOModeTypes::fifo);
    addAll({QStringLiteral("A"), QStringLiteral("B")});

    queue.fifo();
    EXPECT_EQ(alertsShown, 1);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("A"));
    EXPECT_EQ(values(queue.FIFODatas), QStringList{QStringLiteral("B")});
    queue.fifo();
    EXPECT_EQ(statusBar.calls(), QStringList{QStringLiteral("changeFIFOMode")});
    ASSERT_TRUE(desktop::drainPostedEvents());
    EXPECT_EQ(keyStroker.posts(), 0);
}

TEST_F(FIFOServiceTest, AQueuePasteDuringTheAlertTakesTheNextText)
{
    // The alert runs a nested event loop, where the user may press the
    // queue's Ctrl+V again.
    keyStroker.setTrusted(false);
    switchOn(FIFOModeTypes::fifo);
    addAll({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    duringAlert = [this] {
        duringAlert = nullptr;
        queue.fifo();
    };

    // The outer call writes A and raises the alert; the paste made during it writes B. This works
    // only because A leaves the queue before the alert comes up, otherwise the inner paste would
    // take A again. C remains, so no mode switch is asked for.
    queue.fifo();
    EXPECT_EQ(pasteboard.writes(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(values(queue.FIFODatas), QStringList{QStringLiteral("C")});
    EXPECT_TRUE(statusBar.calls().isEmpty());
}

TEST_F(FIFOServiceTest, RunningEmptyWithoutAStatusBarLeavesTheModeAsItIs)
{
    // A second queue on the same paste service that is given neither a status bar nor a main view.
    // Its last text is still pasted, and with nobody to ask, the mode is left on.
    FIFOService alone{paste};
    alone.mode = FIFOModeTypes::lifo;
    alone.add(QStringLiteral("A"));
    alone.fifo();
    EXPECT_TRUE(alone.FIFODatas.isEmpty());
    EXPECT_EQ(alone.mode, FIFOModeTypes::lifo);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("A"));
}

} // namespace
