/*
 * Tests the tray status bar against real services, a real main view and a temporary database, with
 * the platform faked. The fixture builds the services first, then the view and the status bar, and
 * joins them through attachControllers before a test acts. Tests then trigger menu actions or call
 * the status bar directly, and compare check marks, queue mode, hot key registration and icon,
 * which have to change together. Alerts are recorded and answered by the fixture instead of being
 * shown. Dialogs do run modally, and a small test dialog closes itself so that the trigger
 * returns.
 */
#include "tray/StatusBarLogic.h"

#include "engine/AppServices.h"
#include "engine/FIFOService.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "support/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"
#include "widgets/Alerts.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The combination that both queue modes register for their paste. Tests compare it with the
// registered one, fire it, and make the fake refuse it.
const HotKeyCombination CtrlV = *HotKeyCombination::withKey(Qt::Key_V, HotKeyCombination::Command);

// The status bar over a container of fakes and a fresh database.
class StatusBarLogicTest : public ::testing::Test {
protected:
    // The order matters: the main view takes the services by reference and the status bar takes
    // both, so attachControllers can hand the two back to the services only once all three exist.
    StatusBarLogicTest()
    {
        services = std::make_unique<AppServices>(platform.configuration());
        mainView = std::make_unique<MainViewLogic>(*services);
        statusBar = std::make_unique<StatusBarLogic>(*services, *mainView);
        services->attachControllers(mainView.get(), statusBar.get());
        platform.windowActivation.setOurs(mainView->window());
        // Replaces the modal alert, which would otherwise block the test waiting for a click. The
        // spec is kept for checks and alertAnswer is read at the time of the alert, so a test can
        // change it between two alerts.
        alerts::setModalRunnerForTesting([this](const AlertSpec& spec) {
            shownAlerts.push_back(spec);
            return alertAnswer;
        });
    }

    ~StatusBarLogicTest() override
    {
        // The runner captures this fixture, so it must be gone before the fixture is.
        alerts::setModalRunnerForTesting({});
        // A test that failed early may have left the menu open; it is closed while its owner still
        // exists.
        if (QMenu* menu = statusBar->rightClickMenu())
            menu->hide();
        // The reverse of the construction order, since the status bar refers to the main view and
        // both refer to the services.
        statusBar.reset();
        mainView.reset();
        services.reset();
    }

    FIFOService& fifo() { return services->fifoService; }
    bool queuePasteRegistered() const { return platform.hotKeyCenter.registered(FIFOService::HOTKEY_ID_PASTE) != nullptr; }

    // Adds a rule through the service, as the submenu will later list it. A hidden rule is stored
    // like the others but left out of that list.
    std::shared_ptr<TextFormatting> addRule(const QString& name, bool hidden = false)
    {
        return services->textFormattingService.add(name, 4, {}, {}, false, hidden, {});
    }

    // Members are built in this order before the constructor body runs, so settings, database and
    // fakes are in place when the services are created, and they outlive them.
    TestSettings settings;
    TemporaryDatabase database;
    FakePlatform platform;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MainViewLogic> mainView;
    std::unique_ptr<StatusBarLogic> statusBar;
    std::vector<AlertSpec> shownAlerts;
    // The index of the button that answers an alert: 0 is the first one, OK.
    int alertAnswer = 0;
};

// One expected line of the menu. The defaults describe a plain item that is enabled, has no
// shortcut and cannot be checked, so the table spells out just the differences.
struct MenuEntry {
    const char* titleKey; // nullptr: a separator
    const char* shortcut = "";
    bool checkable = false;
    bool enabledAtStart = true;
};

// Compares the menu with a table line by line. Items disabled at the start are those that open a
// dialog, as no factory has been given for them yet.
TEST_F(StatusBarLogicTest, MenuHasItsSixteenItemsAndEightSeparatorsInOrder)
{
    const std::vector<MenuEntry> expected = {
        {"menu.clear-all-history"},
        {nullptr},
        {"menu.multiple-selection-of-history", "", false, false},
        {"menu.exclude-text", "", false, false},
        {"menu.exclude-app", "", false, false},
        {nullptr},
        {"menu.text-formatting", "", false, false},
        {"menu.snippet-group", "", false, false},
        {"menu.snippet", "", false, false},
        {"menu.snippet-csv", "", false, false},
        {nullptr},
        {"menu.preferences", "Ctrl+P", false, false},
        {nullptr},
        {"menu.fifo", "Ctrl+F", true},
        {"menu.lifo", "Ctrl+L", true},
        {nullptr},
        {"menu.text-formatting-automatic"},
        {nullptr},
        {"menu.stop-monitoring", "Ctrl+C", true},
        {"menu.stop-hotkey", "Ctrl+H", true},
        {nullptr},
        {"menu.always-display", "Ctrl+A", true},
        {nullptr},
        {"menu.quit", "Ctrl+Q"},
    };
    const QList<QAction*> actions = statusBar->rightClickMenu()->actions();
    // Stops here on a difference, because the loop below indexes the actions by the size of the
    // table.
    ASSERT_EQ(actions.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        const QAction* action = actions[qsizetype(i)];
        const MenuEntry& entry = expected[i];
        if (!entry.titleKey) {
            EXPECT_TRUE(action->isSeparator());
            continue;
        }
        EXPECT_FALSE(action->isSeparator());
        EXPECT_EQ(action->text(), qtTrId(entry.titleKey));
        // qtTrId returns the id itself when there is no translation, so the comparison above would
        // also pass with the texts missing on both sides.
        EXPECT_NE(action->text(), QString::fromLatin1(entry.titleKey)) << "no English text";
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(entry.shortcut)));
        EXPECT_EQ(action->isCheckable(), entry.checkable);
        EXPECT_FALSE(action->isChecked());
        EXPECT_EQ(action->isEnabled(), entry.enabledAtStart);
    }
    // The named accessors must give the very actions in the menu. Positions count separators too:
    // the FIFO item is the twelfth item from the end counting both kinds and sits at index 13 from
    // the start, 0.
    EXPECT_EQ(statusBar->menuFIFO(), actions[13]);
    EXPECT_EQ(statusBar->menuLIFO(), actions[14]);
    EXPECT_EQ(statusBar->menuTextFormatting(), actions[16]);
    EXPECT_EQ(statusBar->menuStopMonitoring(), actions[18]);
    EXPECT_EQ(statusBar->menuStopHotyKey(), actions[19]);
    EXPECT_EQ(statusBar->menuForeground(), actions[21]);
    EXPECT_EQ(statusBar->dialogItem(StatusBarLogic::DialogItem::preferences), actions[11]);
    EXPECT_EQ(statusBar->dialogItem(StatusBarLogic::DialogItem::snippetCsv), actions[9]);
}

TEST_F(StatusBarLogicTest, TrayIconShowsTheDefaultImageAndTheProductAndVersion)
{
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT);
    EXPECT_FALSE(statusBar->statusBarItem()->icon().isNull());
    EXPECT_EQ(statusBar->statusBarItem()->toolTip(), QStringLiteral("Tovaly ver") + QCoreApplication::applicationVersion());
    // With an empty version the tooltip comparison above would still pass, so the version is
    // checked by itself.
    EXPECT_FALSE(QCoreApplication::applicationVersion().isEmpty());
    // The tray icon has no menu of its own; a right click reaches the menu through
    // clickStatusItem, which has work to do before showing it.
    EXPECT_EQ(statusBar->statusBarItem()->contextMenu(), nullptr);
}

TEST(StatusBarIcons, EveryStateHasAnImageAndAHighlightedOne)
{
    for (const QString& name : {StatusBarLogic::ICON_DEFAULT, StatusBarLogic::ICON_STOP, StatusBarLogic::ICON_FIFO,
                                StatusBarLogic::ICON_LIFO}) {
        for (const QString& variant : {name, name + StatusBarLogic::HIGHLIGHTED_SUFFIX}) {
            const QString path = QStringLiteral(":/icons/%1.svg").arg(variant);
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            // A file can exist and still not load as an image, so it is also drawn at a small
            // size.
            EXPECT_FALSE(QIcon(path).pixmap(22, 22).isNull()) << path.toStdString();
        }
    }
}

// Walks through the states with the stop switch laid over the queue mode. The mode changes
// underneath while the stop icon stays, so switching the stop off reveals LIFO, not the FIFO that
// was on when it began. The second changeLIFOMode switches the mode off again.
TEST_F(StatusBarLogicTest, StopIconWinsOverTheQueueIcons)
{
    statusBar->changeFIFOMode();
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_FIFO);
    statusBar->switchStopMonitoring();
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_STOP);
    statusBar->changeLIFOMode();
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_STOP);
    statusBar->switchStopMonitoring();
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_LIFO);
    statusBar->changeLIFOMode();
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT);
}

// The highlight is a suffix on the icon of the current state, not a state of its own. A change
// during it swaps the base name and keeps the suffix.
TEST_F(StatusBarLogicTest, HighlightShowsTheHighlightedVariantForAMomentThenTheCurrentState)
{
    statusBar->highlightStatusBarButton();
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT + StatusBarLogic::HIGHLIGHTED_SUFFIX);
    // A state that changes meanwhile is the one shown afterwards.
    statusBar->switchStopMonitoring();
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_STOP + StatusBarLogic::HIGHLIGHTED_SUFFIX);
    // The highlight ends by itself later on, so the test runs the event loop until the plain name
    // is back, for two seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusBar->statusIconName() == StatusBarLogic::ICON_STOP; }, 2000));
}

// Triggering a checkable action flips its mark before the handler runs. A handler that flipped it
// once more would bring the old mark back, which is why mark and state are checked together here.
TEST_F(StatusBarLogicTest, MenuSwitchesFlipTheirCheckMarkOnceAndTheStateWithIt)
{
    statusBar->menuStopMonitoring()->trigger();
    EXPECT_TRUE(statusBar->menuStopMonitoring()->isChecked());
    EXPECT_TRUE(statusBar->isMonitoringStopped());
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_STOP);
    statusBar->menuStopMonitoring()->trigger();
    EXPECT_FALSE(statusBar->isMonitoringStopped());
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT);

    statusBar->menuStopHotyKey()->trigger();
    EXPECT_TRUE(statusBar->menuStopHotyKey()->isChecked());
    EXPECT_TRUE(services->hotKeyService.suspension().userStopped());
    EXPECT_TRUE(services->hotKeyService.disabledAllFlg());
    // Stopping the hot keys leaves the icon alone; the stop icon stands for stopped monitoring.
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT);
    statusBar->menuStopHotyKey()->trigger();
    EXPECT_FALSE(services->hotKeyService.disabledAllFlg());

    statusBar->menuFIFO()->trigger();
    EXPECT_TRUE(statusBar->menuFIFO()->isChecked());
    EXPECT_EQ(fifo().mode, FIFOModeTypes::fifo);
}

// Sends keys to the open menu, where shortcuts have to be handled by the menu itself while it
// holds the keyboard. Three cases: a disabled item, an enabled one, and a letter without Ctrl.
TEST_F(StatusBarLogicTest, KeyEquivalentsWorkWhileTheMenuIsOpen)
{
    QMenu* menu = statusBar->rightClickMenu();
    menu->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // A disabled item's key does nothing, and the menu stays.
    QTest::keyClick(menu, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(menu->isVisible());

    QTest::keyClick(menu, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(menu->isVisible());
    // The menu is closed at once, but the action may run only after that, so its effect is waited
    // for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusBar->isMonitoringStopped(); }, 2000));
    EXPECT_TRUE(statusBar->menuStopMonitoring()->isChecked());

    // A plain letter is the menu's own (it moves to an item), not a key
    // equivalent.
    menu->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_L);
    // Gives a delayed action the chance to run; otherwise the check below could pass merely by
    // being too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(statusBar->menuLIFO()->isChecked());
    menu->hide();
}

// The same shortcut, sent to the submenu, has to reach an item of the parent menu and close both.
// The context click is used to open the menu because it also builds the submenu.
TEST_F(StatusBarLogicTest, KeyEquivalentsWorkWhileTheSubmenuHasTheKeyboard)
{
    addRule(QStringLiteral("Lower"));
    statusBar->clickStatusItem(QSystemTrayIcon::Context);
    QMenu* menu = statusBar->rightClickMenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The Right key opens the submenu of the active item, so the item has to be made active first.
    menu->setActiveAction(statusBar->menuTextFormatting());
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* submenu = statusBar->textFormattingMenu();
    // Keys go to the active popup, so the test must not go on before the submenu is that popup.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == submenu; }, 2000));

    QTest::keyClick(submenu, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(submenu->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusBar->isMonitoringStopped(); }, 2000));
}

// While the switch is on, hideWindow has no effect. Switching it off both clears the mark and
// hides the popup, without a further hideWindow.
TEST_F(StatusBarLogicTest, AlwaysDisplayKeepsThePopupShownUntilSwitchedOff)
{
    statusBar->menuForeground()->trigger();
    EXPECT_TRUE(statusBar->menuForeground()->isChecked());
    EXPECT_TRUE(mainView->isWindowVisible());
    EXPECT_TRUE(mainView->obsModel().isScreenForeground());
    mainView->hideWindow();
    EXPECT_TRUE(mainView->isWindowVisible());

    statusBar->switchForeground();
    EXPECT_FALSE(statusBar->menuForeground()->isChecked());
    EXPECT_FALSE(mainView->isWindowVisible());
}

// Checks the two clicks in sequence: the first leaves the popup open, so the second shows that the
// menu takes its place.
TEST_F(StatusBarLogicTest, LeftClickOpensThePopupAndRightClickHidesItForTheMenu)
{
    statusBar->clickStatusItem(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(mainView->isWindowVisible());
    EXPECT_EQ(platform.windowActivation.lastActivated(), mainView->window());

    statusBar->clickStatusItem(QSystemTrayIcon::Context);
    EXPECT_FALSE(mainView->isWindowVisible());
    EXPECT_TRUE(statusBar->rightClickMenu()->isVisible());
    // The context click has built the submenu by now and hung it on its item.
    ASSERT_NE(statusBar->textFormattingMenu(), nullptr);
    EXPECT_EQ(statusBar->menuTextFormatting()->menu(), statusBar->textFormattingMenu());
    // Hidden again so that the checks below can tell whether one of the other clicks opened it.
    statusBar->rightClickMenu()->hide();

    // Other clicks do nothing.
    statusBar->clickStatusItem(QSystemTrayIcon::MiddleClick);
    statusBar->clickStatusItem(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(mainView->isWindowVisible());
    EXPECT_FALSE(statusBar->rightClickMenu()->isVisible());
}

// The exception to the rule above: a popup held open by the switch stays beside the menu.
TEST_F(StatusBarLogicTest, RightClickLeavesAnAlwaysDisplayedPopupShown)
{
    statusBar->switchForeground();
    statusBar->clickStatusItem(QSystemTrayIcon::Context);
    EXPECT_TRUE(mainView->isWindowVisible());
    EXPECT_TRUE(statusBar->rightClickMenu()->isVisible());
}

TEST_F(StatusBarLogicTest, ClicksDoNothingWhileADialogRunsModally)
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // Unlike exec, show returns at once, so the test can click while the dialog counts as modal.
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    statusBar->clickStatusItem(QSystemTrayIcon::Trigger);
    statusBar->clickStatusItem(QSystemTrayIcon::Context);
    EXPECT_FALSE(mainView->isWindowVisible());
    EXPECT_FALSE(statusBar->rightClickMenu()->isVisible());
    dialog.hide();
    // The same click works once the dialog is hidden, so it was the dialog that held it back.
    statusBar->clickStatusItem(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(mainView->isWindowVisible());
}

// The titles, and the one checked item, of the automatic-formatting submenu.
struct SubmenuState {
    QStringList titles;
    int checked = -1; // -1: none, -2: more than one
};

// Rebuilds the submenu and then reads it, so changes made to the rules since the last call show.
// With items 0 and 2 both checked, checked goes from -1 to 0 and then to -2, and stays there for
// further ones.
SubmenuState submenuState(StatusBarLogic& statusBar)
{
    statusBar.buildTextFormattingMenu();
    SubmenuState state;
    const QList<QAction*> items = statusBar.textFormattingMenu()->actions();
    for (int i = 0; i < items.size(); ++i) {
        state.titles.append(items[i]->text());
        if (items[i]->isChecked())
            state.checked = state.checked == -1 ? i : -2;
    }
    return state;
}

// The hidden rule takes no number: "Lower" gets 2 and the next listed rule gets 3. An ampersand is
// doubled because a single one in an action's text marks the mnemonic letter and would not be
// shown.
TEST_F(StatusBarLogicTest, SubmenuListsNoneFirstThenTheListedRulesFromTwo)
{
    addRule(QStringLiteral("Lower"));
    addRule(QStringLiteral("Hidden"), true);
    addRule(QStringLiteral("Fish & Chips"));
    const SubmenuState state = submenuState(*statusBar);
    EXPECT_EQ(state.titles, QStringList({QStringLiteral("1: ") + qtTrId("text-none"), QStringLiteral("2: Lower"),
                                         QStringLiteral("3: Fish && Chips")}));
    // With no rule chosen, the mark is on the entry for none.
    EXPECT_EQ(state.checked, 0);
    EXPECT_FALSE(qtTrId("text-none") == QStringLiteral("text-none"));
}

// The labels are 1 to 9, then 0, then a to z: 9 + 1 + 26 = 36. The entry for none takes the first
// one, so rule i stands at index i + 1: rule 8 at index 9 gets "0", and rule 35 at index 36 starts
// over with "1".
TEST_F(StatusBarLogicTest, SubmenuLabelsWrapAfterThirtySixPositions)
{
    for (int i = 0; i < 40; ++i)
        addRule(QStringLiteral("rule %1").arg(i));
    const SubmenuState state = submenuState(*statusBar);
    // Forty rules and the entry for none.
    ASSERT_EQ(state.titles.size(), 41);
    EXPECT_EQ(state.titles[9], QStringLiteral("0: rule 8"));
    EXPECT_EQ(state.titles[10], QStringLiteral("a: rule 9"));
    EXPECT_EQ(state.titles[35], QStringLiteral("z: rule 34"));
    // The rule at position 35 takes the first label again.
    EXPECT_EQ(state.titles[36], QStringLiteral("1: rule 35"));
    EXPECT_EQ(state.titles[37], QStringLiteral("2: rule 36"));
}

// Follows one choice through a rename and a deletion. The status bar keeps the rule's key rather
// than its position or object, so the new name appears with the mark still on it.
TEST_F(StatusBarLogicTest, ChosenRuleIsCheckedHeldByKeyAndForgottenOnceDeleted)
{
    addRule(QStringLiteral("first"));
    const std::shared_ptr<TextFormatting> second = addRule(QStringLiteral("second"));
    submenuState(*statusBar);
    // Index 0 is none and 1 is the first rule, so this chooses the second.
    statusBar->textFormattingMenu()->actions()[2]->trigger();
    EXPECT_EQ(statusBar->selectedTextFormattingKey(), second->key);
    EXPECT_EQ(submenuState(*statusBar).checked, 2);

    // Renamed meanwhile: still the same rule, read afresh.
    TextFormattingDao::shared().update(second, [](const std::shared_ptr<TextFormatting>& rule) {
        rule->name = QStringLiteral("renamed");
        return rule;
    });
    SubmenuState state = submenuState(*statusBar);
    EXPECT_EQ(state.titles[2], QStringLiteral("3: renamed"));
    EXPECT_EQ(state.checked, 2);

    ASSERT_TRUE(TextFormattingDao::shared().deleteObject(TextFormattingDao::shared().findByKey(second->key)));
    // Rebuilding finds no rule for the key, so the mark falls back to none and the key is dropped.
    state = submenuState(*statusBar);
    EXPECT_EQ(state.checked, 0);
    EXPECT_EQ(statusBar->selectedTextFormattingKey(), std::nullopt);
}

// Hiding differs from deleting: the rule still exists, so the key is kept. The submenu then shows
// no mark, not even on none, as that would say that no rule is in use.
TEST_F(StatusBarLogicTest, AHiddenChosenRuleStaysChosenWithoutACheckMark)
{
    const std::shared_ptr<TextFormatting> rule = addRule(QStringLiteral("soon hidden"));
    submenuState(*statusBar);
    statusBar->textFormattingMenu()->actions()[1]->trigger();
    TextFormattingDao::shared().update(rule, [](const std::shared_ptr<TextFormatting>& r) {
        r->notDisplayList = true;
        return r;
    });
    const SubmenuState state = submenuState(*statusBar);
    EXPECT_EQ(state.titles.size(), 1);
    EXPECT_EQ(state.checked, -1);
    EXPECT_EQ(statusBar->selectedTextFormattingKey(), rule->key);

    // Choosing "none" forgets it.
    statusBar->textFormattingMenu()->actions()[0]->trigger();
    EXPECT_EQ(statusBar->selectedTextFormattingKey(), std::nullopt);
    // Nothing is chosen at this point, so this also covers clearing twice.
    statusBar->clearSelectedTextFormatting();
    EXPECT_EQ(submenuState(*statusBar).checked, 0);
}

// Two history entries and one queued text: Cancel must keep both entries, and OK must remove them
// without touching the queue.
TEST_F(StatusBarLogicTest, ClearingTheHistoryAsksFirstAndLeavesTheQueue)
{
    for (const QString& text : {QStringLiteral("one"), QStringLiteral("two")}) {
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = text;
        ClipBoardDao::shared().add(entry);
    }
    // A text is queued only while a mode is on, so the mode comes first.
    statusBar->changeFIFOMode();
    fifo().add(QStringLiteral("queued"));

    alertAnswer = 1; // Cancel
    statusBar->rightClickMenu()->actions()[0]->trigger();
    ASSERT_EQ(shownAlerts.size(), 1u);
    EXPECT_EQ(shownAlerts[0].message, qtTrId("msg.clear-all-history"));
    EXPECT_EQ(ClipBoardDao::shared().findAll().count(), 2);

    alertAnswer = 0; // OK
    // Calls the method directly this time, where the first attempt went through the menu item.
    statusBar->clipDataAllClear();
    EXPECT_EQ(ClipBoardDao::shared().findAll().count(), 0);
    // Stops on an empty queue, which the next line would index.
    ASSERT_EQ(fifo().FIFODatas.size(), 1);
    EXPECT_EQ(fifo().FIFODatas[0].value, QStringLiteral("queued"));
}

enum class Mode { none, fifo, lifo };
enum class Operation { changeFIFO, changeLIFO, stopFIFO };

// One row of the table: the mode before, the operation, and what is expected after it. The name
// doubles as the suffix of the test's name.
struct QueueCase {
    const char* name;
    Mode from;
    Operation operation;
    Mode to;
    bool queueEmptied;
    QString icon;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// QueueCase. Without it a failure would print the row as raw bytes.
void PrintTo(const QueueCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds the table row to the common fixture, so that each row starts with fresh services and no
// mode on.
class QueueModeSwitch : public StatusBarLogicTest, public ::testing::WithParamInterface<QueueCase> {
protected:
    void run(Operation operation)
    {
        switch (operation) {
        case Operation::changeFIFO:
            statusBar->changeFIFOMode();
            break;
        case Operation::changeLIFO:
            statusBar->changeLIFOMode();
            break;
        case Operation::stopFIFO:
            statusBar->stopFIFOMode();
            break;
        }
    }
};

// Reaches the starting mode through the same public calls, queues a text, runs one operation and
// checks the results as a set.
TEST_P(QueueModeSwitch, ChangesMarksQueueHotKeyAndIconTogether)
{
    const QueueCase& c = GetParam();
    if (c.from == Mode::fifo)
        statusBar->changeFIFOMode();
    else if (c.from == Mode::lifo)
        statusBar->changeLIFOMode();
    // Ignored when the row starts with no mode, so those rows expect an empty queue as well. From
    // FIFO or LIFO it is what shows whether the operation emptied the queue.
    fifo().add(QStringLiteral("queued"));
    // Taken after the starting mode was set, so that its registration is not counted below.
    const int registrations = platform.hotKeyCenter.registerCalls();

    run(c.operation);

    EXPECT_EQ(statusBar->menuFIFO()->isChecked(), c.to == Mode::fifo);
    EXPECT_EQ(statusBar->menuLIFO()->isChecked(), c.to == Mode::lifo);
    const FIFOModeTypes mode =
        c.to == Mode::fifo ? FIFOModeTypes::fifo : c.to == Mode::lifo ? FIFOModeTypes::lifo : FIFOModeTypes::none;
    EXPECT_EQ(fifo().mode, mode);
    EXPECT_EQ(fifo().FIFODatas.isEmpty(), c.queueEmptied);
    EXPECT_EQ(queuePasteRegistered(), c.to != Mode::none);
    // Rows that end with no mode have nothing registered, and so no combination to compare.
    if (const auto hotKey = platform.hotKeyCenter.registered(FIFOService::HOTKEY_ID_PASTE)) {
        EXPECT_EQ(hotKey->combination, CtrlV);
    }
    // Changing between the two modes takes the hot key down and up again.
    EXPECT_EQ(platform.hotKeyCenter.registerCalls() - registrations, c.from != c.to && c.to != Mode::none ? 1 : 0);
    EXPECT_EQ(statusBar->statusIconName(), c.icon);
    EXPECT_TRUE(shownAlerts.empty());
}

// Choosing the mode that is on switches it off, choosing the other one switches over with an empty
// queue, and stopFIFO acts on FIFO alone: LifoStop keeps its mode, text and icon. The last
// argument names the tests after the rows, so the names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, QueueModeSwitch,
    ::testing::Values(
        QueueCase{"NoneFifo", Mode::none, Operation::changeFIFO, Mode::fifo, true, StatusBarLogic::ICON_FIFO},
        QueueCase{"NoneLifo", Mode::none, Operation::changeLIFO, Mode::lifo, true, StatusBarLogic::ICON_LIFO},
        QueueCase{"FifoFifo", Mode::fifo, Operation::changeFIFO, Mode::none, true, StatusBarLogic::ICON_DEFAULT},
        QueueCase{"FifoLifo", Mode::fifo, Operation::changeLIFO, Mode::lifo, true, StatusBarLogic::ICON_LIFO},
        QueueCase{"LifoLifo", Mode::lifo, Operation::changeLIFO, Mode::none, true, StatusBarLogic::ICON_DEFAULT},
        QueueCase{"LifoFifo", Mode::lifo, Operation::changeFIFO, Mode::fifo, true, StatusBarLogic::ICON_FIFO},
        // Its one caller changes the mode right after it, which redraws.
        QueueCase{"FifoStop", Mode::fifo, Operation::stopFIFO, Mode::none, true, StatusBarLogic::ICON_FIFO},
        QueueCase{"NoneStop", Mode::none, Operation::stopFIFO, Mode::none, true, StatusBarLogic::ICON_DEFAULT},
        QueueCase{"LifoStop", Mode::lifo, Operation::stopFIFO, Mode::lifo, false, StatusBarLogic::ICON_LIFO}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

// Queues A, B and C and fires the paste three times. FIFO writes them in that order and LIFO from
// C back to A. The third paste empties the queue, and that alone ends the mode, frees the hot key
// and resets the icon.
TEST_F(StatusBarLogicTest, QueuePasteHandsOutTheTextsInModeOrderAndEndsTheMode)
{
    for (const bool lifo : {false, true}) {
        SCOPED_TRACE(lifo ? "lifo" : "fifo");
        // The pasteboard keeps the writes of both rounds. The first leaves three, so the second
        // compares from index 3 on.
        const qsizetype before = platform.pasteboard.writes().size();
        lifo ? statusBar->changeLIFOMode() : statusBar->changeFIFOMode();
        for (const QString& text : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            fifo().add(text);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(platform.hotKeyCenter.fire(CtrlV), 1);
        EXPECT_EQ(platform.pasteboard.writes().mid(before),
                  lifo ? QStringList({"C", "B", "A"}) : QStringList({"A", "B", "C"}));
        EXPECT_EQ(fifo().mode, FIFOModeTypes::none);
        EXPECT_FALSE(statusBar->menuFIFO()->isChecked() || statusBar->menuLIFO()->isChecked());
        EXPECT_FALSE(queuePasteRegistered());
        EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT);
    }
}

// Both reasons for a suspension are active here, the user's switch and an open dialog, and the
// queue paste must still run.
TEST_F(StatusBarLogicTest, QueuePasteIsNeverSuspended)
{
    statusBar->switchStopHotKey();
    services->hotKeyService.suspension().dialogOpened();
    ASSERT_TRUE(services->hotKeyService.disabledAllFlg());
    statusBar->changeFIFOMode();
    fifo().add(QStringLiteral("still pasted"));
    EXPECT_EQ(platform.hotKeyCenter.fire(FIFOService::HOTKEY_ID_PASTE), 1);
    // value gives an empty string when nothing was written, so a missing paste fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(platform.pasteboard.writes().value(0), QStringLiteral("still pasted"));
    // Balances dialogOpened above.
    services->hotKeyService.suspension().dialogClosed();
}

// The trigger has already set the mark when the registration is refused, so the mark has to be
// taken back along with the mode.
TEST_F(StatusBarLogicTest, AQueueModeWhoseCtrlVIsRefusedStaysOffAndSaysWhy)
{
    platform.hotKeyCenter.refuse(CtrlV);
    statusBar->menuFIFO()->trigger();
    EXPECT_FALSE(statusBar->menuFIFO()->isChecked());
    EXPECT_EQ(fifo().mode, FIFOModeTypes::none);
    EXPECT_FALSE(queuePasteRegistered());
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT);
    // Stops if there was no alert, since the lines below read the first one.
    ASSERT_EQ(shownAlerts.size(), 1u);
    EXPECT_TRUE(shownAlerts[0].critical);
    EXPECT_TRUE(shownAlerts[0].message.contains(qtTrId("msg.hotkey-regist-error")));
    EXPECT_EQ(shownAlerts[0].buttons, QStringList{qtTrId("button.ok")});

    // Texts copied meanwhile are not queued for a paste that cannot come.
    fifo().add(QStringLiteral("copied"));
    EXPECT_TRUE(fifo().FIFODatas.isEmpty());
}

// The switch gives up the hot key of LIFO before asking for the one of FIFO. When that is refused,
// LIFO is not brought back: both marks are off and a single alert is shown.
TEST_F(StatusBarLogicTest, SwitchingToARefusedModeLeavesNoModeOn)
{
    statusBar->changeLIFOMode();
    ASSERT_TRUE(queuePasteRegistered());
    // Another program takes Ctrl+V the moment ours is let go.
    platform.hotKeyCenter.refuse(CtrlV);
    statusBar->changeFIFOMode();
    EXPECT_FALSE(statusBar->menuFIFO()->isChecked());
    EXPECT_FALSE(statusBar->menuLIFO()->isChecked());
    EXPECT_EQ(fifo().mode, FIFOModeTypes::none);
    EXPECT_FALSE(queuePasteRegistered());
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT);
    EXPECT_EQ(shownAlerts.size(), 1u);
}

// After stopFIFOMode the icon still shows FIFO, as the FifoStop row has it. The refused
// changeFIFOMode must therefore redraw even though the mode was none both before and after it.
TEST_F(StatusBarLogicTest, ARefusedRestartOfTheFIFOModeLeavesTheIconOfNoMode)
{
    // The queue macro's restart: stopFIFOMode leaves the icon to the
    // changeFIFOMode that follows, which here cannot take Ctrl+V back.
    statusBar->changeFIFOMode();
    ASSERT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_FIFO);
    platform.hotKeyCenter.refuse(CtrlV);
    statusBar->stopFIFOMode();
    statusBar->changeFIFOMode();
    EXPECT_FALSE(statusBar->menuFIFO()->isChecked());
    EXPECT_EQ(fifo().mode, FIFOModeTypes::none);
    EXPECT_EQ(statusBar->statusIconName(), StatusBarLogic::ICON_DEFAULT);
    EXPECT_EQ(shownAlerts.size(), 1u);
}

// A dialog of the kind the manager items open.
class TestDialogLogic final : public ModalViewLogicBase {
public:
    explicit TestDialogLogic(std::function<void()> whileOpen) : m_whileOpen(std::move(whileOpen)) {}
    void showWindow() override
    {
        ModalWindow* window = buildWindow("menu.preferences");
        // Looks at the state of the modal run, then closes the dialog.
        QTimer::singleShot(0, window, [this, window] {
            m_whileOpen();
            window->close();
        });
    }

private:
    std::function<void()> m_whileOpen;
};

// Giving a factory is what enables the item. The trigger returns after the dialog has closed, so
// the run count and the end of the suspension can be checked right behind it.
TEST_F(StatusBarLogicTest, DialogItemsStayDisabledUntilTheirDialogIsGivenThenRunItModally)
{
    QAction* item = statusBar->dialogItem(StatusBarLogic::DialogItem::excludeText);
    EXPECT_FALSE(item->isEnabled());
    int runs = 0;
    bool suspendedWhileOpen = false;
    statusBar->setDialogFactory(StatusBarLogic::DialogItem::excludeText, [&] {
        return std::make_unique<TestDialogLogic>([&] {
            ++runs;
            // Read inside the dialog, because the suspension is over by the time the trigger
            // returns.
            suspendedWhileOpen = services->hotKeyService.disabledAllFlg();
        });
    });
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(suspendedWhileOpen);
    EXPECT_FALSE(services->hotKeyService.disabledAllFlg());
}

// The switch must be off and the popup hidden by the time the dialog is open, not just after it
// closes, so both are recorded from within.
TEST_F(StatusBarLogicTest, PreferencesSwitchAlwaysDisplayOffBeforeTheirWindowOpens)
{
    statusBar->switchForeground();
    ASSERT_TRUE(mainView->isWindowVisible());
    // Empty until the dialog runs: if it did not open, the comparison with false below fails
    // instead of passing by default. The flag under it starts as true for the same reason.
    std::optional<bool> foregroundWhileOpen;
    bool popupShownWhileOpen = true;
    statusBar->setDialogFactory(StatusBarLogic::DialogItem::preferences, [&] {
        return std::make_unique<TestDialogLogic>([&] {
            foregroundWhileOpen = statusBar->menuForeground()->isChecked();
            popupShownWhileOpen = mainView->isWindowVisible();
        });
    });
    statusBar->dialogItem(StatusBarLogic::DialogItem::preferences)->trigger();
    EXPECT_EQ(foregroundWhileOpen, false);
    EXPECT_FALSE(popupShownWhileOpen);
    EXPECT_FALSE(mainView->obsModel().isScreenForeground());
}

// The user's stop and an open dialog are separate reasons for a suspension. Closing the dialog
// lifts its own one alone, so the hot keys stay off until the user switches them on again.
TEST_F(StatusBarLogicTest, StoppedHotKeysStayStoppedAfterADialogClosed)
{
    statusBar->switchStopHotKey();
    statusBar->setDialogFactory(StatusBarLogic::DialogItem::snippet,
                                [] { return std::make_unique<TestDialogLogic>([] {}); });
    statusBar->dialogItem(StatusBarLogic::DialogItem::snippet)->trigger();
    EXPECT_TRUE(statusBar->menuStopHotyKey()->isChecked());
    EXPECT_TRUE(services->hotKeyService.disabledAllFlg());
    statusBar->switchStopHotKey();
    EXPECT_FALSE(services->hotKeyService.disabledAllFlg());
}

} // namespace
