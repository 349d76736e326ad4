// The two tab headers: their titles, switching by click, the double
// click's "always display", and the page and group menus. (Switching by
// hover is the desktop test's: it needs real motion.)
#include "main_screen/TabClipBoardView.h"

#include "common/LocalisedConstants.h"
#include "main_screen/MainView.h"
#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewMenuClipBoardTab.h"
#include "main_screen/MainViewMenuFIFOTab.h"
#include "main_screen/TabSnippetView.h"
#include "persistence/Settings.h"
#include "persistence/SnippetGroup.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "widgets/PPWindow.h"

#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;

constexpr int kDeadline = 5000;

// Works on the real tab headers inside a shown popup. The harness supplies the fakes around them,
// and the fake status bar records the calls that a double click leads to.
class TabHeaderViewTest : public ::testing::Test {
protected:
    TabHeaderViewTest()
    {
        // The fake tray's switch toggles "always display" as the real one.
        h.statusBar.onSwitchForeground = [this] { h.logic.setAlwaysDisplay(!h.model().isScreenForeground()); };
    }

    void show()
    {
        h.logic.showWindow(true, true, true, false, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.logic.window(), kDeadline));
    }

    TabClipBoardView* clipBoardTab() { return h.logic.contentView()->tabClipBoard(); }
    TabSnippetView* snippetTab() { return h.logic.contentView()->tabSnippet(); }

    // Lets a double click's time pass.
    static void waitOutDoubleClick()
    {
        // The extra 50 ms let a timer set to the double-click interval fire before the test looks.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }

    // Fills a fresh menu and returns its texts. The underline, which marks the shown page or
    // group, is written into the text so that one comparison checks both.
    QStringList menuTexts(TabHeaderView* tab)
    {
        QMenu menu;
        tab->fillMenu(menu);
        QStringList texts;
        for (const QAction* item : menu.actions())
            texts.append(item->text() + (item->font().underline() ? u" (underlined)"_s : QString()));
        return texts;
    }

    MainViewLogicHarness h;
};

TEST_F(TabHeaderViewTest, TheHistoryTabIsTitledByTheQueueWhileAModeIsOn)
{
    show();
    EXPECT_EQ(clipBoardTab()->title(), qtTrId("clipboard"));
    // An empty queue is enough: the title follows the mode and not the content, and it changes
    // without a reload.
    h.queue(FIFOModeTypes::fifo, {});
    EXPECT_EQ(clipBoardTab()->title(), qtTrId("fifo"));
    h.queue(FIFOModeTypes::lifo, {});
    EXPECT_EQ(clipBoardTab()->title(), qtTrId("lifo"));
    EXPECT_EQ(snippetTab()->title(), qtTrId("snippet"));
}

TEST_F(TabHeaderViewTest, WithHoverSwitchingOffAClickSwitchesOnceItCannotBeADoubleClick)
{
    h.setSetting(Settings::CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER.key, true);
    h.addGroup(u"g"_s, {u"s1"_s, u"s2"_s});
    show();
    h.model().setMode(ModeTypes::snippet);
    // Selects a snippet before the switch. The test returns to the snippets at the end to see that
    // the click on the other tab left this selection in place.
    h.logic.selectNextRow();
    QTest::mouseClick(clipBoardTab(), Qt::LeftButton);
    EXPECT_EQ(h.model().mode(), ModeTypes::snippet) << "not before the double-click interval";
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().mode() == ModeTypes::clipBoard; }, kDeadline));
    h.model().setMode(ModeTypes::snippet);
    EXPECT_EQ(h.selectedLabels(), QStringList{u"1"_s}) << "the selection stays";
}

TEST_F(TabHeaderViewTest, ADoubleClickTogglesAlwaysDisplayAndIsNoSingleClick)
{
    h.setSetting(Settings::CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER.key, true);
    show();
    QTest::mouseDClick(snippetTab(), Qt::LeftButton);
    EXPECT_EQ(h.statusBar.count(u"switchForeground"_s), 1);
    EXPECT_TRUE(h.model().isScreenForeground());
    // A single click's switch would come when the interval has passed, so the mode can be judged
    // only after it. The mode still being the history shows that the switch to the snippets was
    // cancelled.
    waitOutDoubleClick();
    EXPECT_EQ(h.model().mode(), ModeTypes::clipBoard);

    // The second double click is on the other tab and switches the display back, so both headers
    // are shown to reach the same toggle.
    QTest::mouseDClick(clipBoardTab(), Qt::LeftButton);
    EXPECT_EQ(h.statusBar.count(u"switchForeground"_s), 2);
    EXPECT_FALSE(h.model().isScreenForeground());
}

// Menus ----------------------------------------------------------------------

QString pageItem(const char* label, const QString& list, const char* page, const char* first, const char* last)
{
    // Builds the expected text from the application's own pattern, so the tests check the values
    // put into it and not its wording. The numbers are strings because they can hold group
    // separators.
    return MAIN_TAB_TAB_MENU.arg(QLatin1StringView(label), list, QLatin1StringView(page), QLatin1StringView(first),
                                 QLatin1StringView(last));
}

TEST_F(TabHeaderViewTest, TheHistoryMenuHasAnItemPerPageTheShownOneUnderlined)
{
    // 45 entries at 20 to a page give pages 1 to 20, 21 to 40 and 41 to 45; the last one ends at
    // the count, not at 60.
    h.addHistory(45);
    show();
    h.logic.showClipBoardPage(2);
    const QString history = qtTrId("history");
    EXPECT_EQ(menuTexts(clipBoardTab()), (QStringList{pageItem("1", history, "1", "1", "20"),
                                                      pageItem("2", history, "2", "21", "40") + u" (underlined)"_s,
                                                      pageItem("3", history, "3", "41", "45")}));
}

TEST_F(TabHeaderViewTest, PageItemsGroupTheirNumbers)
{
    h.addHistory(1025);
    show();
    QMenu menu;
    clipBoardTab()->fillMenu(menu);
    // 1025 entries fill 51 pages of 20 and leave 5 for page 52.
    ASSERT_EQ(menu.actions().size(), 52);
    // Labels start again after 36.
    EXPECT_EQ(menu.actions()[50]->text(), pageItem("e", qtTrId("history"), "51", "1,001", "1,020"));
}

TEST_F(TabHeaderViewTest, AnEmptyHistoryOrQueueHasNoMenu)
{
    show();
    EXPECT_EQ(menuTexts(clipBoardTab()), QStringList());
    h.queue(FIFOModeTypes::fifo, {});
    h.logic.reloadData();
    EXPECT_EQ(menuTexts(clipBoardTab()), QStringList());
}

TEST_F(TabHeaderViewTest, TheQueueMenuListsTheQueuesPages)
{
    // With 5 entries to a page the seven in the queue make two pages, 1 to 5 and 6 to 7.
    h.setSetting(Settings::CLIP_BOARD_LIST_COUNT.key, 5);
    h.queue(FIFOModeTypes::lifo, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s});
    show();
    const QString lifo = qtTrId("lifo");
    EXPECT_EQ(menuTexts(clipBoardTab()), (QStringList{pageItem("1", lifo, "1", "1", "5") + u" (underlined)"_s,
                                                      pageItem("2", lifo, "2", "6", "7")}));
}

TEST_F(TabHeaderViewTest, ChoosingAPageShowsItOnTheNextTurn)
{
    h.addHistory(45);
    show();
    QMenu menu;
    clipBoardTab()->fillMenu(menu);
    // Index 2 is page 3. Triggering the action only queues the change, so the page is still 1
    // right after it.
    menu.actions()[2]->trigger();
    EXPECT_EQ(h.model().clipBoardPage(), 1) << "once the menu has closed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().clipBoardPage() == 3; }, kDeadline));
    // Row labels start again at 1 on each page, while the entry is the 41st of the history.
    EXPECT_EQ(h.shownTexts().first(), u"1: entry 41"_s);

    h.setSetting(Settings::CLIP_BOARD_LIST_COUNT.key, 5);
    h.queue(FIFOModeTypes::fifo, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    h.logic.reloadData();
    // A new menu is filled because the first one still holds the history's pages. Six entries at 5
    // to a page leave f alone on page 2.
    QMenu queueMenu;
    clipBoardTab()->fillMenu(queueMenu);
    ASSERT_EQ(queueMenu.actions().size(), 2);
    queueMenu.actions()[1]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().FIFOPage() == 2; }, kDeadline));
    EXPECT_EQ(h.shownTexts(), QStringList{u"1: f"_s});
}

TEST_F(TabHeaderViewTest, TheGroupMenuListsEveryGroupTheShownOneUnderlined)
{
    h.addGroup(u"first"_s, {u"f"_s});
    const auto second = h.addGroup(u"Tom & Jerry\tCtrl+Q"_s, {u"s"_s});
    show();
    // Qt reads a single & in a menu text as a mnemonic and sets what follows a tab apart as a
    // shortcut. A group's name must show as typed, so & is doubled and the tab becomes a space.
    EXPECT_EQ(menuTexts(snippetTab()),
              (QStringList{u"1: first (underlined)"_s, u"2: Tom && Jerry Ctrl+Q"_s}));

    QMenu menu;
    snippetTab()->fillMenu(menu);
    menu.actions()[1]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().snippetGroupPage()->key == second->key; }, kDeadline));
    // The rows can be compared only while the snippet tab is shown, and the popup opened on the
    // history.
    h.model().setMode(ModeTypes::snippet);
    EXPECT_EQ(h.shownTexts(), QStringList{u"1: s"_s});
    EXPECT_EQ(menuTexts(snippetTab()), (QStringList{u"1: first"_s, u"2: Tom && Jerry Ctrl+Q (underlined)"_s}));
}

TEST_F(TabHeaderViewTest, ARightClickOpensTheMenuBuiltAfresh)
{
    h.addHistory(3);
    show();
    // The context menu event is sent by hand, since a simulated press of the right button does not
    // make Qt create one.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), clipBoardTab()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(clipBoardTab(), &event);
    ASSERT_NE(clipBoardTab()->menu(), nullptr);
    // The menu is already visible when sendEvent returns, so opening it must not block until a
    // choice is made.
    EXPECT_TRUE(clipBoardTab()->menu()->isVisible());
    EXPECT_EQ(clipBoardTab()->menu()->actions().size(), 1);
    // An open menu grabs the mouse and keyboard, so it is closed before the test ends.
    clipBoardTab()->menu()->close();
}

} // namespace
