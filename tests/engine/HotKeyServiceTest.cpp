/*
 * Checks how HotKeyService turns stored combinations into registered hot keys, and what their
 * actions, their suspension and the validation of new combinations do. Combinations come from
 * Settings and from snippet rows; the regist methods pass them to a fake centre, whose fire()
 * stands for a key press and returns how many hot keys it reached. The actions then call the
 * recording main view, status bar and snippet sender. Settings changes reach the centre when a
 * regist method is called, whereas validation reads the stored values directly. Parameterised
 * suites cover the suspension for each action and the validation rules.
 */
#include "engine/HotKeyService.h"
#include "engine/MainViewPort.h"
#include "engine/StatusBarPort.h"
#include "persistence/HotKeyArchive.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "support/FakeHotKeyCenter.h"
#include "support/FakeMainViewPort.h"
#include "support/FakeStatusBarPort.h"
#include "support/GTestPrinters.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"
#include "support/TrayHarness.h"
#include "widgets/Alerts.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr quint32 Ctrl = HotKeyCombination::Command;
constexpr quint32 Alt = HotKeyCombination::Option;
constexpr quint32 Shift = HotKeyCombination::Shift;

// Dereferences the optional without a check, so it is meant for combinations known to be valid.
HotKeyCombination withKey(int key, quint32 modifiers)
{
    return *HotKeyCombination::withKey(key, modifiers);
}

// Builds the combination for tapping one modifier twice, which has no ordinary key in it. The
// main-screen hot key falls back to this form with Ctrl.
HotKeyCombination doubled(quint32 modifier)
{
    return *HotKeyCombination::doubledModifier(modifier);
}

// The identifiers under which the service registers its four fixed hot keys. A snippet's hot key
// is registered under the snippet's own key instead, so the two kinds share one list on the
// centre.
const QString kMainScreen = QStringLiteral("hotKeyMainScreen");
const QString kSubTab = QStringLiteral("hotKeyMainScreenSubTab");
const QString kFIFO = QStringLiteral("hotKeyFIFO");
const QString kLIFO = QStringLiteral("hotKeyLIFO");

// The texts are compared in full, so a change of wording in the alerts has to be made here too.
// Which of the two appears tells which rule refused the combination.
const QString kUniqueMessage = QStringLiteral("Hot key: this value is already in use.");
const QString kRegistErrorMessage = QStringLiteral(
    "This combination cannot be a hot key: Ctrl+V pastes, or another program already holds it.");

// A dialog as every dialog controller builds it.
class CountedDialog final : public ModalViewLogicBase {
public:
    void showWindow() override { buildWindow("hotkey"); }
};

class HotKeyServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.isOpen());
        service.setMainView(&mainView);
        service.setStatusBar(&statusBar);
        // Records the snippet's key and the reverse flag instead of sending anything, so a test
        // can tell which snippet a hot key belongs to.
        service.setSnippetSender([this](const QString& key, bool isReverse) {
            sent.append({key, isReverse});
            return false;
        });
    }

    // Stores the row but registers nothing: the hot key exists only after registSnippet() or
    // registAll(). Without a combination the hotkey field stays unset.
    std::shared_ptr<Snippet> addSnippet(const QString& text, qint64 sortNo,
                                        std::optional<HotKeyCombination> combination)
    {
        auto snippet = std::make_shared<Snippet>();
        snippet->snippet = text;
        snippet->sortNo = sortNo;
        if (combination)
            snippet->hotkey = HotKeyArchive::archive(*combination);
        EXPECT_TRUE(SnippetDao::shared().add(snippet));
        return snippet;
    }

    // Gives nullopt for an identifier that is not registered, so a comparison with an expected
    // combination fails cleanly instead of following a null pointer.
    std::optional<HotKeyCombination> registeredCombination(const QString& identifier) const
    {
        if (const std::shared_ptr<HotKey> hotKey = centre.registered(identifier))
            return hotKey->combination;
        return std::nullopt;
    }

    TestSettings settings;
    TemporaryDatabase database;
    FakeHotKeyCenter centre;
    FakeMainViewPort mainView;
    FakeStatusBarPort statusBar;
    QList<QPair<QString, bool>> sent;
    // Declared last, so it is destroyed first. Its destructor takes its hot keys back from the
    // centre, which must still exist then.
    HotKeyService service{centre};
};

// ---- the four fixed hot keys ----

TEST_F(HotKeyServiceTest, RegistAllTakesTheFourCombinationsFromTheSettings)
{
    Settings::setHotKeyMainScreenSubTab(withKey(Qt::Key_S, Ctrl | Alt));
    Settings::setHotKeyFIFO(withKey(Qt::Key_F, Ctrl | Shift));
    Settings::setHotKeyLIFO(withKey(Qt::Key_L, Ctrl | Shift));
    service.registAll();

    // The order is that of registration: main screen, second tab, FIFO, LIFO. The main-screen key
    // was left unset above on purpose, to show its default.
    EXPECT_EQ(centre.identifiers(), (QStringList{kMainScreen, kSubTab, kFIFO, kLIFO}));
    EXPECT_EQ(registeredCombination(kMainScreen), doubled(Ctrl)) << "never set: double tap";
    EXPECT_EQ(registeredCombination(kSubTab), withKey(Qt::Key_S, Ctrl | Alt));
    EXPECT_EQ(registeredCombination(kFIFO), withKey(Qt::Key_F, Ctrl | Shift));
    EXPECT_EQ(registeredCombination(kLIFO), withKey(Qt::Key_L, Ctrl | Shift));
}

TEST_F(HotKeyServiceTest, EachFixedHotKeyRunsItsAction)
{
    Settings::setHotKeyMainScreenSubTab(withKey(Qt::Key_S, Ctrl | Alt));
    Settings::setHotKeyFIFO(withKey(Qt::Key_F, Ctrl | Shift));
    Settings::setHotKeyLIFO(withKey(Qt::Key_L, Ctrl | Shift));
    service.registAll();

    // The result 1 says that one hot key had this combination and ran; the recorded calls below
    // say what it did.
    EXPECT_EQ(centre.fire(doubled(Ctrl)), 1);
    ASSERT_EQ(mainView.shows(), 1);
    const FakeMainViewPort::ShowCall usual = mainView.showCalls().at(0);
    EXPECT_TRUE(usual.reload && usual.reset && usual.setMode && usual.atMouse);
    EXPECT_FALSE(usual.otherTab);

    // Same show call as the main-screen key but for the otherTab flag, so the two actions can be
    // told apart by that flag alone.
    EXPECT_EQ(centre.fire(withKey(Qt::Key_S, Ctrl | Alt)), 1);
    ASSERT_EQ(mainView.shows(), 2);
    const FakeMainViewPort::ShowCall other = mainView.showCalls().at(1);
    EXPECT_TRUE(other.reload && other.reset && other.setMode && other.atMouse);
    EXPECT_TRUE(other.otherTab);

    EXPECT_EQ(centre.fire(withKey(Qt::Key_F, Ctrl | Shift)), 1);
    EXPECT_EQ(statusBar.count(QStringLiteral("changeFIFOMode")), 1);
    EXPECT_EQ(statusBar.count(QStringLiteral("changeLIFOMode")), 0);
    EXPECT_EQ(centre.fire(withKey(Qt::Key_L, Ctrl | Shift)), 1);
    EXPECT_EQ(statusBar.count(QStringLiteral("changeFIFOMode")), 1);
    EXPECT_EQ(statusBar.count(QStringLiteral("changeLIFOMode")), 1);
    EXPECT_EQ(statusBar.count(QStringLiteral("stopFIFOMode")), 0);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(HotKeyServiceTest, KeysNeverSetOrClearedStayUnregistered)
{
    service.registAll();
    EXPECT_EQ(centre.identifiers(), QStringList{kMainScreen});

    // Storing nullopt is not the same as never having stored anything: the first means the user
    // wants no key, the second gives the double tap of Ctrl.
    Settings::setHotKeyMainScreen(std::nullopt);
    service.registMainScreen();
    EXPECT_TRUE(centre.identifiers().isEmpty()) << "cleared by the user: no double tap";
    service.registAll();
    EXPECT_TRUE(centre.identifiers().isEmpty());
}

TEST_F(HotKeyServiceTest, RegisteringAgainReplacesTheOldCombination)
{
    const HotKeyCombination oldCombination = withKey(Qt::Key_F, Ctrl | Shift);
    const HotKeyCombination newCombination = withKey(Qt::Key_Q, Ctrl | Alt);
    Settings::setHotKeyFIFO(oldCombination);
    service.registFIFO();
    Settings::setHotKeyFIFO(newCombination);
    service.registFIFO();

    EXPECT_EQ(centre.identifiers(), QStringList{kFIFO});
    // The old combination must reach nothing. If the earlier registration were left behind, both
    // combinations would switch the mode.
    EXPECT_EQ(centre.fire(oldCombination), 0);
    EXPECT_EQ(centre.fire(newCombination), 1);
    EXPECT_EQ(statusBar.count(QStringLiteral("changeFIFOMode")), 1);

    Settings::setHotKeyFIFO(std::nullopt);
    // Registering with a cleared setting removes the earlier hot key, so the same method serves
    // for setting, changing and clearing.
    service.registFIFO();
    EXPECT_TRUE(centre.identifiers().isEmpty());

    // The main-screen key moves from its default to a stored one.
    service.registMainScreen();
    Settings::setHotKeyMainScreen(withKey(Qt::Key_Space, Ctrl | Alt));
    service.registMainScreen();
    EXPECT_EQ(centre.identifiers(), QStringList{kMainScreen});
    EXPECT_EQ(registeredCombination(kMainScreen), withKey(Qt::Key_Space, Ctrl | Alt));
}

// ---- snippet hot keys ----

TEST_F(HotKeyServiceTest, RegistAllRegistersTheStoredSnippetsBySortNo)
{
    // The rows are added out of order, with sortNo 3, 1, 2 and 4, so that registering by sortNo
    // gives a different result from registering in the order of adding.
    const auto third = addSnippet(QStringLiteral("third"), 3, withKey(Qt::Key_3, Ctrl | Alt));
    const auto first = addSnippet(QStringLiteral("first"), 1, withKey(Qt::Key_1, Ctrl | Alt));
    const auto none = addSnippet(QStringLiteral("none"), 2, std::nullopt);
    auto broken = std::make_shared<Snippet>();
    broken->sortNo = 4;
    // Bytes that cannot be read back as a combination. The snippet is passed over like one without
    // a hot key, and the others are still registered.
    broken->hotkey = QByteArray("not an archive");
    ASSERT_TRUE(SnippetDao::shared().add(broken));

    service.registAll();

    EXPECT_EQ(centre.identifiers(),
              (QStringList{kMainScreen, first->key, third->key}));
    EXPECT_EQ(service.snippetHotKeys().size(), 2);
    EXPECT_FALSE(service.snippetHotKeys().contains(none->key));
    EXPECT_FALSE(service.snippetHotKeys().contains(broken->key));
    // The service's map and the centre hold the same HotKey object, not two equal ones.
    EXPECT_EQ(service.snippetHotKeys().value(first->key), centre.registered(first->key));

    EXPECT_EQ(centre.fire(withKey(Qt::Key_3, Ctrl | Alt)), 1);
    EXPECT_EQ(sent, (QList<QPair<QString, bool>>{{third->key, false}}));
}

TEST_F(HotKeyServiceTest, RegistSnippetReplacesItsHotKey)
{
    const HotKeyCombination oldCombination = withKey(Qt::Key_1, Ctrl | Alt);
    const HotKeyCombination newCombination = withKey(Qt::Key_2, Ctrl | Alt);
    auto snippet = addSnippet(QStringLiteral("text"), 1, oldCombination);
    service.registSnippet(snippet);
    // Holding the pointer keeps the old object alive, so the comparison below cannot be misled by
    // a new object at the same address.
    const std::shared_ptr<HotKey> oldHotKey = service.snippetHotKeys().value(snippet->key);
    ASSERT_TRUE(oldHotKey);

    snippet->hotkey = HotKeyArchive::archive(newCombination);
    service.registSnippet(snippet);

    EXPECT_EQ(centre.identifiers(), QStringList{snippet->key});
    EXPECT_NE(service.snippetHotKeys().value(snippet->key), oldHotKey);
    EXPECT_EQ(centre.fire(oldCombination), 0);
    EXPECT_EQ(centre.fire(newCombination), 1);
    EXPECT_EQ(sent, (QList<QPair<QString, bool>>{{snippet->key, false}}));

    // A null snippet is ignored and leaves the existing registrations as they are.
    service.registSnippet(nullptr);
    EXPECT_EQ(centre.identifiers(), QStringList{snippet->key});
}

TEST_F(HotKeyServiceTest, ASnippetWhoseCombinationWasClearedLosesItsEntry)
{
    auto snippet = addSnippet(QStringLiteral("text"), 1, withKey(Qt::Key_1, Ctrl | Alt));
    service.registSnippet(snippet);
    snippet->hotkey.reset();
    // Here the old entry has to go from the map as well as from the centre; compare
    // unregistAllSnippets(), which leaves the map alone.
    service.registSnippet(snippet);

    EXPECT_TRUE(centre.identifiers().isEmpty());
    EXPECT_TRUE(service.snippetHotKeys().isEmpty());
}

TEST_F(HotKeyServiceTest, UnregistSnippetRemovesTheHotKeyAndItsEntry)
{
    auto kept = addSnippet(QStringLiteral("kept"), 1, withKey(Qt::Key_1, Ctrl | Alt));
    auto deleted = addSnippet(QStringLiteral("deleted"), 2, withKey(Qt::Key_2, Ctrl | Alt));
    service.registAll();

    service.unregistSnippet(deleted->key);
    // An unknown key is no error and must not disturb the other entries.
    service.unregistSnippet(QStringLiteral("no such snippet"));

    EXPECT_EQ(centre.identifiers(), (QStringList{kMainScreen, kept->key}));
    EXPECT_EQ(service.snippetHotKeys().keys(), QStringList{kept->key});
}

TEST_F(HotKeyServiceTest, UnregistAllSnippetsKeepsTheEntries)
{
    auto a = addSnippet(QStringLiteral("a"), 1, withKey(Qt::Key_1, Ctrl | Alt));
    auto b = addSnippet(QStringLiteral("b"), 2, withKey(Qt::Key_2, Ctrl | Alt));
    service.registAll();

    // Takes the snippets' hot keys off the centre but leaves the map filled. A map entry is
    // therefore no proof that the hot key works at the moment.
    service.unregistAllSnippets();

    EXPECT_EQ(centre.identifiers(), QStringList{kMainScreen});
    EXPECT_EQ(service.snippetHotKeys().size(), 2);
    EXPECT_EQ(centre.fire(withKey(Qt::Key_1, Ctrl | Alt)), 0);

    // What the CSV import does at its end.
    service.registAll();
    EXPECT_EQ(centre.identifiers(), (QStringList{kMainScreen, a->key, b->key}));
    // After registAll() the map holds the object now on the centre, not the one left from before.
    EXPECT_EQ(service.snippetHotKeys().value(b->key), centre.registered(b->key));
}

TEST_F(HotKeyServiceTest, ARefusedSnippetHotKeyIsStillKept)
{
    const HotKeyCombination taken = withKey(Qt::Key_T, Ctrl | Alt);
    // Makes the centre turn this combination down, as it would if another program held it.
    centre.refuse(taken);
    auto snippet = addSnippet(QStringLiteral("text"), 1, taken);
    service.registSnippet(snippet);

    EXPECT_TRUE(centre.identifiers().isEmpty());
    // The entry is made whether or not the centre accepted the hot key, so presence in the map
    // does not mean that it is registered.
    ASSERT_TRUE(service.snippetHotKeys().contains(snippet->key));

    // Deleting the snippet later still finds it.
    service.unregistSnippet(snippet->key);
    EXPECT_TRUE(service.snippetHotKeys().isEmpty());
}

// ---- the queue-paste hot key and the end of the service ----

TEST_F(HotKeyServiceTest, LeavesTheQueuePasteHotKeyAlone)
{
    // The program's own: the tray registers the queue paste on the centre
    // that the container's hot-key service registers its keys on.
    TrayHarness program;
    HotKeyService& hotKeys = program.services->hotKeyService;
    FakeHotKeyCenter& programCentre = program.platform.hotKeyCenter;
    // Switches the queue mode on, which registers Ctrl+V and lets add() accept the text on the
    // next line; with no mode on, add() would drop it.
    program.statusBar->changeFIFOMode();
    program.services->fifoService.add(QStringLiteral("queued"));
    addSnippet(QStringLiteral("a"), 1, withKey(Qt::Key_1, Ctrl | Alt));
    Settings::setHotKeyFIFO(withKey(Qt::Key_F, Ctrl | Shift));

    hotKeys.registAll();
    hotKeys.registFIFO();
    hotKeys.unregistAllSnippets();
    hotKeys.suspension().setUserStopped(true);
    // Both reasons for a suspension are now in force, the user's switch and an open dialog. Ctrl+V
    // still pastes, because its action belongs to the tray and does not ask this suspension.
    hotKeys.suspension().dialogOpened();

    EXPECT_EQ(programCentre.fire(withKey(Qt::Key_V, Ctrl)), 1);
    EXPECT_EQ(program.platform.pasteboard.writes(), QStringList{QStringLiteral("queued")});
    // Balances dialogOpened() above, so the count is back at zero before the harness goes away.
    hotKeys.suspension().dialogClosed();
}

TEST_F(HotKeyServiceTest, GoingAwayTakesOnlyItsOwnHotKeysBack)
{
    FakeHotKeyCenter own;
    // Put on the centre by the test itself, under an identifier that the service does not manage.
    // It must survive the service's end.
    ASSERT_TRUE(own.registerHotKey(std::make_shared<HotKey>(
        HotKey{QStringLiteral("FIFO_PASTE"), withKey(Qt::Key_V, Ctrl), {}})));
    addSnippet(QStringLiteral("a"), 1, withKey(Qt::Key_1, Ctrl | Alt));
    {
        HotKeyService shortLived(own);
        shortLived.registAll();
        // Three are the test's own FIFO_PASTE, the main-screen key by its default double tap, and
        // the one stored snippet. At the end of the block the last two go.
        EXPECT_EQ(own.identifiers().size(), 3);
    }
    EXPECT_EQ(own.identifiers(), QStringList{QStringLiteral("FIFO_PASTE")});
}

TEST(HotKeyServiceWithoutPorts, ActionsDoNothing)
{
    TestSettings settings;
    TemporaryDatabase database;
    ASSERT_TRUE(database.isOpen());
    FakeHotKeyCenter centre;
    // No main view, status bar or snippet sender is set. The hot keys are still registered, and
    // fire() returning 1 below shows that their actions ran without one.
    HotKeyService service(centre);
    Settings::setHotKeyFIFO(withKey(Qt::Key_F, Ctrl | Shift));
    service.registAll();
    auto snippet = std::make_shared<Snippet>();
    snippet->hotkey = HotKeyArchive::archive(withKey(Qt::Key_1, Ctrl | Alt));
    service.registSnippet(snippet);

    EXPECT_EQ(centre.fire(doubled(Ctrl)), 1);
    EXPECT_EQ(centre.fire(withKey(Qt::Key_F, Ctrl | Shift)), 1);
    EXPECT_EQ(centre.fire(snippet->key), 1);
}

// ---- the suspension of every action ----

enum class GatedAction { MainScreen, SubTab, FIFO, LIFO, Snippet };

// Serves both the printer below and the suite's test names, so the results must be unique and
// consist of letters, digits or underscores.
const char* nameOf(GatedAction action)
{
    switch (action) {
    case GatedAction::MainScreen: return "MainScreen";
    case GatedAction::SubTab: return "SubTab";
    case GatedAction::FIFO: return "FIFO";
    case GatedAction::LIFO: return "LIFO";
    case GatedAction::Snippet: return "Snippet";
    }
    return "unknown";
}

void PrintTo(GatedAction action, std::ostream* out)
{
    *out << nameOf(action);
}

// Runs the suspension tests once for each of the five kinds of action, since each kind has its own
// path from the hot key to its effect and has to be stopped on that path.
class HotKeySuspensionGate : public HotKeyServiceTest,
                             public ::testing::WithParamInterface<GatedAction> {
protected:
    void SetUp() override
    {
        // The override hides the base version, so it has to be called here; without it the main
        // view, status bar and sender would not be connected and no action could be counted.
        HotKeyServiceTest::SetUp();
        Settings::setHotKeyMainScreenSubTab(withKey(Qt::Key_S, Ctrl | Alt));
        Settings::setHotKeyFIFO(withKey(Qt::Key_F, Ctrl | Shift));
        Settings::setHotKeyLIFO(withKey(Qt::Key_L, Ctrl | Shift));
        snippet = addSnippet(QStringLiteral("text"), 1, withKey(Qt::Key_1, Ctrl | Alt));
        service.registAll();
    }

    // Presses the hot key; returns how often its action has had an effect.
    int press()
    {
        // The fire() checks expect 1 even while suspended: the hot key stays registered and is
        // reached, and it is the action that does nothing. The returned count is a running total
        // since SetUp, so a suppressed press shows as an unchanged number.
        switch (GetParam()) {
        case GatedAction::MainScreen:
            EXPECT_EQ(centre.fire(kMainScreen), 1);
            // Counts the shows by their tab flag, so a main-screen press that opened the other tab
            // would not pass for the right one.
            return mainView.shows(false);
        case GatedAction::SubTab:
            EXPECT_EQ(centre.fire(kSubTab), 1);
            return mainView.shows(true);
        case GatedAction::FIFO:
            EXPECT_EQ(centre.fire(kFIFO), 1);
            return statusBar.count(QStringLiteral("changeFIFOMode"));
        case GatedAction::LIFO:
            EXPECT_EQ(centre.fire(kLIFO), 1);
            return statusBar.count(QStringLiteral("changeLIFOMode"));
        case GatedAction::Snippet:
            EXPECT_EQ(centre.fire(snippet->key), 1);
            return int(sent.size());
        }
        return -1;
    }

    std::shared_ptr<Snippet> snippet;
};

TEST_P(HotKeySuspensionGate, OpenDialogsSuspendUntilTheLastCloses)
{
    HotKeySuspension& suspension = service.suspension();
    // One working press as a baseline. The total then stays 1 through the next two presses and
    // reaches 2 when both dialogs are closed.
    ASSERT_EQ(press(), 1);

    suspension.dialogOpened();
    EXPECT_TRUE(service.disabledAllFlg());
    EXPECT_EQ(press(), 1);
    // Opened dialogs are counted, not flagged: the count goes 1, 2, 1, 0, and the hot keys work
    // again only at 0. With a plain flag the first close would already release them.
    suspension.dialogOpened(); // a sub-dialog
    suspension.dialogClosed();
    EXPECT_EQ(press(), 1) << "the first dialog is still open";
    suspension.dialogClosed();
    EXPECT_FALSE(service.disabledAllFlg());
    EXPECT_EQ(press(), 2);
}

TEST_P(HotKeySuspensionGate, TheUsersSwitchOutlastsDialogs)
{
    // The user's switch and the dialog count are separate reasons, and either one is enough to
    // suspend. The two halves below end them in opposite orders.
    HotKeySuspension& suspension = service.suspension();
    suspension.setUserStopped(true);
    EXPECT_EQ(press(), 0);
    suspension.dialogOpened();
    suspension.dialogClosed();
    EXPECT_EQ(press(), 0) << "closing a dialog must not undo the user's switch";

    suspension.dialogOpened();
    suspension.setUserStopped(false);
    EXPECT_EQ(press(), 0) << "a dialog is still open";
    suspension.dialogClosed();
    EXPECT_EQ(press(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryAction, HotKeySuspensionGate,
                         ::testing::Values(GatedAction::MainScreen, GatedAction::SubTab,
                                           GatedAction::FIFO, GatedAction::LIFO,
                                           GatedAction::Snippet),
                         [](const ::testing::TestParamInfo<GatedAction>& info) {
                             return std::string(nameOf(info.param));
                         });

TEST_F(HotKeyServiceTest, DialogsCountInTheServicesSuspension)
{
    // From here real dialogs report to this service by themselves, where the tests above call
    // dialogOpened() and dialogClosed() by hand.
    ModalViewLogicBase::setHotKeySuspension(&service.suspension());
    service.registAll();
    {
        CountedDialog manager;
        manager.showWindow();
        CountedDialog editor;
        editor.showWindow();
        centre.fire(kMainScreen);
        // Closing the editor brings the count from 2 to 1, so the next press still does nothing.
        editor.window()->close();
        centre.fire(kMainScreen);
        EXPECT_EQ(mainView.shows(), 0) << "the manager is still open";
        manager.window()->close();
        centre.fire(kMainScreen);
        EXPECT_EQ(mainView.shows(), 1);
    }
    // The pointer outlives the test while the service does not, so it must not be left set.
    ModalViewLogicBase::setHotKeySuspension(nullptr);
}

// ---- validation ----

struct Sheet {
    // The widget the alert was attached to, kept to check that it is the one passed to
    // validateHotKey().
    QWidget* window;
    AlertSpec spec;
};

// Names the snippet whose own combination is to be left out. The table cannot hold the key itself,
// because keys exist only once SetUp has stored the snippets.
enum class Except { None, FirstSnippet, PlainSnippet };
enum class Message { None, Unique, RegistError };

// One combination with the expected answer and alert. Without a window the message is None even
// where valid is false.
struct ValidationCase {
    const char* name;
    std::optional<HotKeyCombination> combination;
    Except except;
    bool withWindow;
    bool valid;
    Message message;
};

void PrintTo(const ValidationCase& c, std::ostream* out)
{
    *out << c.name;
}

// The stored world every case is checked against: the main-screen key never
// set (a double tap of Ctrl), the other three fixed keys set, one snippet
// with a combination, one without, and one combination another program holds.
class HotKeyValidation : public HotKeyServiceTest,
                         public ::testing::WithParamInterface<ValidationCase> {
protected:
    // The world is also registered on the centre, so the cases show that the service's own
    // registrations do not make the centre refuse them.
    void SetUp() override
    {
        HotKeyServiceTest::SetUp();
        Settings::setHotKeyMainScreenSubTab(withKey(Qt::Key_S, Ctrl | Alt));
        Settings::setHotKeyFIFO(withKey(Qt::Key_F, Ctrl | Shift));
        Settings::setHotKeyLIFO(withKey(Qt::Key_L, Ctrl | Shift));
        first = addSnippet(QStringLiteral("first"), 1, withKey(Qt::Key_1, Ctrl | Alt));
        plain = addSnippet(QStringLiteral("plain"), 2, std::nullopt);
        // Stands for a combination held by another program. It is in neither the settings nor a
        // snippet, so the refusal can come only from the centre.
        centre.refuse(withKey(Qt::Key_X, Ctrl | Alt));
        service.registAll();
        alerts::setSheetRunnerForTesting(
            [this](QWidget* w, const AlertSpec& spec, std::function<void(int)> answer) {
                // Keeps the window and the alert for expectSheet(), then answers at once so that a
                // waiting callback is not left open.
                sheets.append({w, spec});
                if (answer)
                    answer(0);
            });
    }

    void TearDown() override { alerts::setSheetRunnerForTesting({}); }

    // Turns the table's choice into the key of a stored snippet, or into nullopt when no snippet
    // is being edited.
    std::optional<QString> exceptKey(Except except) const
    {
        switch (except) {
        case Except::None: return std::nullopt;
        case Except::FirstSnippet: return first->key;
        case Except::PlainSnippet: return plain->key;
        }
        return std::nullopt;
    }

    // Expects exactly one sheet, or none for Message::None. Sheets pile up in the list, so a test
    // that checks a second time has to clear it first.
    void expectSheet(Message message)
    {
        if (message == Message::None) {
            EXPECT_TRUE(sheets.isEmpty());
            return;
        }
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets.at(0).window, &window);
        EXPECT_TRUE(sheets.at(0).spec.critical);
        EXPECT_EQ(sheets.at(0).spec.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(sheets.at(0).spec.message,
                  message == Message::Unique ? kUniqueMessage : kRegistErrorMessage);
    }

    QWidget window;
    std::shared_ptr<Snippet> first;
    std::shared_ptr<Snippet> plain;
    QList<Sheet> sheets;
};

TEST_P(HotKeyValidation, RulesInTheirOrder)
{
    const ValidationCase& c = GetParam();
    // SetUp has already registered hot keys, so the count is not zero here and is compared with
    // itself instead.
    const int registrations = centre.registerCalls();
    EXPECT_EQ(service.validateHotKey(c.combination, c.withWindow ? &window : nullptr,
                                     exceptKey(c.except)),
              c.valid);
    // Without a window there is nothing to attach an alert to: the answer is the same, but no
    // sheet may appear.
    expectSheet(c.withWindow ? c.message : Message::None);
    EXPECT_EQ(centre.registerCalls(), registrations) << "validation registers nothing";
}

// Two traces: Ctrl+Alt+1 is the first snippet's, so it is Unique for a new snippet but valid when
// that snippet's key is the exception. Ctrl+V matches nothing stored here, so it passes the
// uniqueness rules and is then refused with RegistError. Ctrl+S next to the stored Ctrl+Alt+S
// shows that modifiers are part of the comparison.
const ValidationCase kValidationCases[] = {
    {"NoCombination", std::nullopt, Except::None, true, true, Message::None},
    {"MainScreenDefaultDoubleTap", doubled(Ctrl), Except::None, true, false, Message::Unique},
    {"SubTab", withKey(Qt::Key_S, Ctrl | Alt), Except::None, true, false, Message::Unique},
    {"FIFO", withKey(Qt::Key_F, Ctrl | Shift), Except::None, true, false, Message::Unique},
    {"LIFO", withKey(Qt::Key_L, Ctrl | Shift), Except::None, true, false, Message::Unique},
    {"FixedKeysIgnoreTheExceptKey", withKey(Qt::Key_L, Ctrl | Shift), Except::FirstSnippet, true,
     false, Message::Unique},
    {"AnotherSnippets", withKey(Qt::Key_1, Ctrl | Alt), Except::None, true, false,
     Message::Unique},
    {"AnotherSnippetsWhileEditingAThird", withKey(Qt::Key_1, Ctrl | Alt), Except::PlainSnippet,
     true, false, Message::Unique},
    {"TheEditedSnippetsOwn", withKey(Qt::Key_1, Ctrl | Alt), Except::FirstSnippet, true, true,
     Message::None},
    {"CtrlV", withKey(Qt::Key_V, Ctrl), Except::None, true, false, Message::RegistError},
    {"CtrlVForASnippet", withKey(Qt::Key_V, Ctrl), Except::FirstSnippet, true, false,
     Message::RegistError},
    {"CtrlShiftV", withKey(Qt::Key_V, Ctrl | Shift), Except::None, true, true, Message::None},
    {"HeldByAnotherProgram", withKey(Qt::Key_X, Ctrl | Alt), Except::None, true, false,
     Message::RegistError},
    {"SameKeyOtherModifiers", withKey(Qt::Key_S, Ctrl), Except::None, true, true, Message::None},
    {"DoubleTapOfAnotherModifier", doubled(Alt), Except::None, true, true, Message::None},
    {"TakenWithoutWindow", withKey(Qt::Key_F, Ctrl | Shift), Except::None, false, false,
     Message::None},
    {"CtrlVWithoutWindow", withKey(Qt::Key_V, Ctrl), Except::None, false, false, Message::None},
    {"HeldWithoutWindow", withKey(Qt::Key_X, Ctrl | Alt), Except::None, false, false,
     Message::None},
    {"FreeWithoutWindow", withKey(Qt::Key_F2, Ctrl), Except::None, false, true, Message::None},
};

INSTANTIATE_TEST_SUITE_P(Table, HotKeyValidation, ::testing::ValuesIn(kValidationCases),
                         [](const ::testing::TestParamInfo<ValidationCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HotKeyValidation, EarlierRulesDecideFirst)
{
    // Ctrl+V stored for a fixed key (written before it was refused) counts
    // as taken, not as the paste keystroke.
    Settings::setHotKeyLIFO(withKey(Qt::Key_V, Ctrl));
    // Ctrl+V now breaks two rules at once, and the message tells which was asked first. The LIFO
    // key was changed in the settings without registering it again, so validation must read the
    // stored value.
    EXPECT_FALSE(service.validateHotKey(withKey(Qt::Key_V, Ctrl), &window, std::nullopt));
    expectSheet(Message::Unique);

    // A combination held by another program and by one of our snippets.
    sheets.clear();
    // Both the centre and the uniqueness rule now object to Ctrl+Alt+1. The uniqueness message has
    // to win, since it names the cause the user can change here.
    centre.refuse(withKey(Qt::Key_1, Ctrl | Alt));
    EXPECT_FALSE(service.validateHotKey(withKey(Qt::Key_1, Ctrl | Alt), &window, std::nullopt));
    expectSheet(Message::Unique);
}

TEST_F(HotKeyValidation, TheMainScreenKeyCountsAsStored)
{
    const HotKeyCombination custom = withKey(Qt::Key_Space, Ctrl | Alt);
    Settings::setHotKeyMainScreen(custom);
    EXPECT_FALSE(service.validateHotKey(custom, nullptr, std::nullopt));
    // The double tap of Ctrl is taken only while it is the default in force. With another
    // combination stored it is free, although SetUp registered it on the centre and nothing has
    // replaced it there.
    EXPECT_TRUE(service.validateHotKey(doubled(Ctrl), nullptr, std::nullopt));

    Settings::setHotKeyMainScreen(std::nullopt);
    EXPECT_TRUE(service.validateHotKey(custom, nullptr, std::nullopt));
    // Once cleared, the main-screen key claims nothing, neither the earlier combination nor the
    // default.
    EXPECT_TRUE(service.validateHotKey(doubled(Ctrl), nullptr, std::nullopt));
    EXPECT_TRUE(sheets.isEmpty());
}

TEST_F(HotKeyValidation, ASecondSnippetCannotTakeTheFirstsCombination)
{
    auto second = addSnippet(QStringLiteral("second"), 3, std::nullopt);
    // The exception covers just the snippet being edited. The second snippet passes its own key,
    // so the first one's Ctrl+Alt+1 still counts as taken.
    EXPECT_FALSE(service.validateHotKey(withKey(Qt::Key_1, Ctrl | Alt), &window, second->key));
    expectSheet(Message::Unique);

    // Once the first snippet lets go of it (stored without), it is free.
    sheets.clear();
    first->hotkey.reset();
    // Resetting the field changes the object in memory; storing the snippet again is what makes
    // the combination free, because validation goes by the stored rows.
    ASSERT_TRUE(SnippetDao::shared().add(first));
    EXPECT_TRUE(service.validateHotKey(withKey(Qt::Key_1, Ctrl | Alt), &window, second->key));
    EXPECT_TRUE(sheets.isEmpty());
}

} // namespace
