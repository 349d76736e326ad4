// The popup's views on the test desktop: the pointer as xdotool moves it,
// clicks on rows, and screenshots of the popup in the states that matter.
#include "main_screen/MainView.h"

#include "main_screen/MainInfoView.h"
#include "main_screen/MainListRowView.h"
#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/Settings.h"
#include "persistence/SnippetGroup.h"
#include "support/DesktopInput.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "main_screen/TabClipBoardView.h"
#include "main_screen/TabSnippetView.h"
#include "widgets/PPWindow.h"
#include "widgets/SearchTextView.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;

// Upper bound in milliseconds for a wait on a condition. A wait ends as soon as its condition
// holds, so the length costs time only when a test fails.
constexpr int kDeadline = 5000;

// Drives a real popup with real pointer events, so a test must let Qt handle what the X server
// sent before it reads any state. A failed ASSERT inside one of the helpers returns from that
// helper only and the test body goes on after it.
class MainViewDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Away from where the popup opens, so that nothing is entered before a move.
        ASSERT_TRUE(desktop::movePointer(QPoint(5, 1000), &error)) << error.toStdString();
    }

    MainView& view() { return *h.logic.contentView(); }
    PPWindow& popup() { return *h.logic.window(); }

    // Opens the popup at (100, 100) as the hot key does, and waits until it is
    // shown and active.
    void open()
    {
        // The move comes after the show, so that the fixed position replaces whatever place the
        // popup opened at. The search box test compares the frame with this same point.
        h.logic.showWindow(true, true, true, false, false);
        popup().move(100, 100);
        // Activation arrives from the window manager some time after the show. Draining afterwards
        // lets the events that follow from it run before a test measures rows or moves the
        // pointer.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup(), kDeadline));
        ASSERT_TRUE(desktop::drainPostedEvents());
    }

    // Hides the popup and waits until Qt has taken the activation back: a
    // popup shown again before that is active for the window system but
    // not for QApplication, and its rows would not follow the pointer.
    void hide()
    {
        h.logic.hideWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() != popup().windowHandle(); }, kDeadline));
    }

    // The index counts from 0 while the row labels count from 1, so rowCentre(2) is the middle of
    // the row labelled 3. The point is in screen coordinates and holds only for the layout at the
    // time of the call.
    QPoint rowCentre(int index)
    {
        const MainListRowView* row = view().rowViews().at(size_t(index));
        return row->mapToGlobal(row->rect().center());
    }

    // For points over one of the program's own windows. A point outside them, or one where the
    // popup is hidden, goes to desktop::movePointer directly. The drain makes sure that enter and
    // motion handlers have run on return.
    void moveTo(const QPoint& global)
    {
        ASSERT_TRUE(desktop::movePointerOverOurWindow(global, &error)) << error.toStdString();
        ASSERT_TRUE(desktop::drainPostedEvents());
    }

    // Right-clicks the tab, as the user does, and waits for its menu.
    void openMenu(TabHeaderView* tab)
    {
        // The pointer has to be on the tab before the click, since xdotool clicks wherever the
        // pointer is. With hover switching on, this may change the mode as well.
        moveTo(tab->mapToGlobal(tab->rect().center()));
        // Button 3 is the right button in X. The menu pointer is tested for null in the wait below
        // because the menu need not exist until the click has been handled.
        ASSERT_TRUE(desktop::xdotool({u"click"_s, u"3"_s}, &error)) << error.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tab->menu() && tab->menu()->isVisible(); }, kDeadline));
    }

    // The popup as the X server shows it.
    void screenshot(const QString& name)
    {
        // Posted events can ask for a repaint, so they are drained first, and the zero wait then
        // gives the event loop a turn to paint before the screen is read.
        ASSERT_TRUE(desktop::drainPostedEvents());
        QTest::qWait(0);
        // Leaves a margin of 20 pixels on the left, top and bottom and 240 on the right. A frame
        // at (100, 100) is thus grabbed from (80, 80), 260 pixels wider and 40 higher than it is,
        // with room for a menu that reaches past the popup.
        const QRect frame = popup().frameGeometry().adjusted(-20, -20, 240, 20);
        // Window id 0 grabs from the screen rather than from one window, so menus, which are
        // windows of their own, are in the picture too.
        const QPixmap shot =
            QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        // Taken from the test binary's folder, so the result does not depend on the working
        // directory. The mkpath below also succeeds when the folder exists already.
        const QDir folder(QCoreApplication::applicationDirPath() + u"/../screenshots"_s);
        ASSERT_TRUE(folder.mkpath(u"."_s));
        const QString path = folder.filePath(name + u".png"_s);
        // A failed save is reported with its path but does not stop the test, so the later
        // screenshots are still taken.
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }

    MainViewLogicHarness h;
    // Filled by the desktop helpers when they fail and printed with the assertion that failed.
    QString error;
};

TEST_F(MainViewDesktop, RowsAreSelectedByThePointersMotionOnly)
{
    h.addHistory(8);
    // The pointer rests where row 3 will be when the popup opens.
    open();
    // The first opening serves only to measure where row 3 lies. The popup opens at the same place
    // again, so the point stays valid after it is hidden.
    const QPoint overRow3 = rowCentre(2);
    hide();
    ASSERT_TRUE(desktop::movePointer(overRow3, &error)) << error.toStdString();
    open();
    EXPECT_EQ(h.selectedLabels(), QStringList()) << "opened under the resting pointer";

    // Ten pixels to the side stays within the same row. It is the motion that selects here, not a
    // change of row.
    moveTo(overRow3 + QPoint(10, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.selectedLabels() == QStringList{u"3"_s}; }, kDeadline));
    moveTo(rowCentre(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.selectedLabels() == QStringList{u"6"_s}; }, kDeadline));
    // Leaving the popup keeps the row selected.
    ASSERT_TRUE(desktop::movePointer(popup().geometry().bottomRight() + QPoint(50, 50), &error)) << error.toStdString();
    // Waits until Qt has seen the pointer leave row 6. Without this the last check could pass
    // simply because the leave had not been handled yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view().rowViews()[5]->underMouse(); }, kDeadline));
    ASSERT_TRUE(desktop::drainPostedEvents());
    EXPECT_EQ(h.selectedLabels(), QStringList{u"6"_s});
}

TEST_F(MainViewDesktop, AClickAfterAReloadUnderTheRestingPointerPastesTheRowClicked)
{
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    h.addHistory(8);
    open();
    moveTo(rowCentre(2));
    // The second move gives the row a motion after the pointer has entered it, which is what
    // selects.
    moveTo(rowCentre(2) + QPoint(10, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.selectedLabels() == QStringList{u"3"_s}; }, kDeadline));
    // Two captures push the selected entry two rows down; the row under the
    // pointer is a new one that it has not entered.
    h.capture(u"copied first"_s);
    h.capture(u"copied second"_s);
    ASSERT_TRUE(desktop::drainPostedEvents());
    // The selection follows its entry and not its position: entry 3 was in row 3 and is in row 5
    // after two newer entries came in above it.
    EXPECT_EQ(h.selectedLabels(), QStringList{u"5"_s});

    ASSERT_TRUE(desktop::xdotool({u"click"_s, u"1"_s}, &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.pasted().isEmpty(); }, kDeadline));
    // The rows are now "copied second", "copied first", "entry 1" and so on. Pasting by the
    // selection would give "entry 3", so this tells the clicked row from the selected one.
    EXPECT_EQ(h.pasted(), QStringList{u"entry 1"_s}) << "row 3 now";
    EXPECT_FALSE(h.logic.isWindowVisible());
}

TEST_F(MainViewDesktop, AQueueMacrosClickRebuildsTheRowsSafely)
{
    const auto group = h.addGroup(u"macros"_s);
    // Clicking this snippet fills the queue with x and y and shows it in place of the snippets, so
    // the row that took the click belongs to the list being replaced.
    h.services.snippetService.addSnippet(group->key, u"<$TVL_TFIFO/><$TVL_DT>x</TVL_DT><$TVL_DT>y</TVL_DT>"_s,
                                         QString(), std::nullopt);
    h.services.snippetService.addSnippet(group->key, u"plain"_s, QString(), std::nullopt);
    h.setSetting(Settings::CONF_MAIN_TAB_TO_SNIPPET.key, true);
    open();
    // Checked before clicking, because row 1 must be the snippet with the macros.
    ASSERT_EQ(h.model().mode(), ModeTypes::snippet);
    moveTo(rowCentre(0));
    moveTo(rowCentre(0) + QPoint(10, 0));
    ASSERT_TRUE(desktop::xdotool({u"click"_s, u"1"_s}, &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.logic.isFIFOTabActive(); }, kDeadline));
    EXPECT_EQ(h.shownTexts(), (QStringList{u"1: x"_s, u"2: y"_s}));
    // The new rows under the pointer take the next motion and clicks as any.
    moveTo(rowCentre(1));
    ASSERT_TRUE(desktop::xdotool({u"click"_s, u"1"_s}, &error)) << error.toStdString();
    // Nothing is expected to happen, so there is no condition to wait for. Draining lets a paste
    // or a hide caused by the click show up before the checks.
    ASSERT_TRUE(desktop::drainPostedEvents());
    EXPECT_TRUE(h.logic.isWindowVisible());
    EXPECT_TRUE(h.pasted().isEmpty()) << "queue rows are only shown";
}

TEST_F(MainViewDesktop, PointingAtATabSwitchesToItAndClearsTheSelection)
{
    h.addHistory(3);
    h.addGroup(u"g"_s, {u"s1"_s, u"s2"_s});
    // Makes the popup open with row 1 selected. Without it the selection would be empty from the
    // start and the check after the switch would prove nothing.
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    open();
    TabSnippetView* snippetTab = view().tabSnippet();
    moveTo(snippetTab->mapToGlobal(snippetTab->rect().center()));
    moveTo(snippetTab->mapToGlobal(snippetTab->rect().center() + QPoint(5, 0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().mode() == ModeTypes::snippet; }, kDeadline));
    EXPECT_EQ(h.selectedLabels(), QStringList());
    // Leaving the tab changes nothing.
    moveTo(view().infoView()->mapToGlobal(view().infoView()->rect().center()));
    EXPECT_EQ(h.model().mode(), ModeTypes::snippet);
    TabClipBoardView* clipBoardTab = view().tabClipBoard();
    moveTo(clipBoardTab->mapToGlobal(clipBoardTab->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().mode() == ModeTypes::clipBoard; }, kDeadline));
}

TEST_F(MainViewDesktop, WithHoverSwitchingOffPointingAtATabDoesNothing)
{
    h.setSetting(Settings::CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER.key, true);
    h.addHistory(3);
    open();
    // With nothing selected this selects row 1. The mark would be lost if the tab were switched,
    // so it shows a switch even if the mode were changed back.
    h.logic.selectNextRow();
    TabSnippetView* snippetTab = view().tabSnippet();
    moveTo(snippetTab->mapToGlobal(snippetTab->rect().center()));
    moveTo(snippetTab->mapToGlobal(snippetTab->rect().center() + QPoint(5, 0)));
    // Past the moment a hover would have switched.
    moveTo(view().infoView()->mapToGlobal(view().infoView()->rect().center()));
    EXPECT_EQ(h.model().mode(), ModeTypes::clipBoard);
    EXPECT_EQ(h.selectedLabels(), QStringList{u"1"_s});
}

TEST_F(MainViewDesktop, AClickOnTheDisabledSearchBoxEnablesItForTyping)
{
    h.addHistory({u"the lazy dog"_s, u"a cat"_s});
    open();
    SearchTextView* search = view().searchBox();
    ASSERT_TRUE(search->disabled());
    moveTo(search->mapToGlobal(search->rect().center()));
    ASSERT_TRUE(desktop::xdotool({u"click"_s, u"1"_s}, &error)) << error.toStdString();
    // The keys typed next go to whatever has the focus, so the field must have it before xdotool
    // starts to type.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->field()->hasFocus(); }, kDeadline));
    EXPECT_FALSE(h.model().searchBoxDisabled());
    ASSERT_TRUE(desktop::xdotool({u"type"_s, u"cat"_s}, &error)) << error.toStdString();
    // "a cat" was the second row and is labelled 1 here, since the labels are counted anew over
    // the rows that match.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.shownTexts() == QStringList{u"1: a cat"_s}; }, kDeadline))
        << h.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(popup().frameGeometry().topLeft(), QPoint(100, 100)) << "the press started no move";
}

TEST_F(MainViewDesktop, ADoubleClickOnATabTogglesAlwaysDisplay)
{
    // Stands in for the tray's side of the toggle: the double click asks the status bar, and this
    // handler passes the inverted state back to the logic.
    h.statusBar.onSwitchForeground = [this] { h.logic.setAlwaysDisplay(!h.model().isScreenForeground()); };
    open();
    moveTo(view().tabSnippet()->mapToGlobal(view().tabSnippet()->rect().center()));
    // Two clicks 50 milliseconds apart, close enough for Qt to take them as one double click.
    ASSERT_TRUE(desktop::xdotool({u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"50"_s, u"1"_s}, &error))
        << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().isScreenForeground(); }, kDeadline));
    EXPECT_EQ(h.model().mode(), ModeTypes::snippet) << "hovering switched first";
    ASSERT_TRUE(desktop::xdotool({u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"50"_s, u"1"_s}, &error))
        << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.model().isScreenForeground(); }, kDeadline));
    // Four clicks were sent in two pairs, and each pair counts as one toggle.
    EXPECT_EQ(h.statusBar.count(u"switchForeground"_s), 2);
}

TEST_F(MainViewDesktop, APageChosenFromTheTabsMenuIsShown)
{
    // With 20 rows to a page, 45 entries make pages of 20, 20 and 5: three menu entries, and five
    // rows on the last page.
    h.addHistory(45);
    open();
    openMenu(view().tabClipBoard());
    QMenu* menu = view().tabClipBoard()->menu();
    ASSERT_EQ(menu->actions().size(), 3);
    // Actions are indexed from 0 and pages are numbered from 1, so actions()[2] leads to page 3.
    moveTo(menu->mapToGlobal(menu->actionGeometry(menu->actions()[2]).center()));
    ASSERT_TRUE(desktop::xdotool({u"click"_s, u"1"_s}, &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model().clipBoardPage() == 3; }, kDeadline));
    EXPECT_TRUE(h.logic.isWindowVisible()) << "the menu took no activation away";
    EXPECT_EQ(h.shownTexts().size(), 5);
}

// openbox moves windows on Alt+drag: an Alt+click on a row does not reach
// the popup, so Alt inverts the paste only with the row keys.
TEST_F(MainViewDesktop, OpenboxTakesAltClicks)
{
    h.addHistory(3);
    open();
    moveTo(rowCentre(1));
    moveTo(rowCentre(1) + QPoint(10, 0));
    // Press, click and release are sent in one xdotool run, so Alt is down for the click and up
    // again when the next event is sent.
    ASSERT_TRUE(desktop::xdotool({u"keydown"_s, u"alt"_s, u"click"_s, u"1"_s, u"keyup"_s, u"alt"_s}, &error))
        << error.toStdString();
    ASSERT_TRUE(desktop::drainPostedEvents());
    // A paste that must not happen gives nothing to wait for, so a fixed pause leaves time for a
    // late click to arrive before the second drain.
    QTest::qWait(200);
    ASSERT_TRUE(desktop::drainPostedEvents());
    EXPECT_TRUE(h.pasted().isEmpty());
}

// For the eye, not compared: each state that matters.
TEST_F(MainViewDesktop, Screenshots)
{
    h.addHistory(45);
    h.addGroup(u"Greetings & more"_s, {u"Hello"_s, u"Best regards,\nTovaly"_s, u"<b>bold</b> & <i>tags</i>"_s});
    h.addGroup(u"Second"_s, {u"two"_s});
    open();
    // The first call selects row 1 and the second row 2, so the picture shows a selected row
    // between ordinary ones.
    h.logic.selectNextRow();
    h.logic.selectNextRow();
    screenshot(u"popup-history-20-rows"_s);

    h.model().setMode(ModeTypes::snippet);
    screenshot(u"popup-snippet-group"_s);
    openMenu(view().tabSnippet());
    screenshot(u"popup-group-menu"_s);
    // An open menu grabs the mouse, so it is closed before the pointer goes to the other tab.
    view().tabSnippet()->menu()->close();
    openMenu(view().tabClipBoard());
    screenshot(u"popup-page-menu"_s);

    h.model().setMode(ModeTypes::clipBoard);
    view().tabClipBoard()->menu()->close();
    h.queue(FIFOModeTypes::fifo, {u"first queued"_s, u"second queued"_s, u"third queued"_s});
    // The queue is changed behind the open popup, and the reload brings its rows up to date before
    // the picture is taken.
    h.logic.reloadData();
    screenshot(u"popup-fifo-queue"_s);
    h.queue(FIFOModeTypes::lifo, {u"first queued"_s, u"second queued"_s});
    h.logic.reloadData();
    screenshot(u"popup-lifo-queue"_s);
    h.queue(FIFOModeTypes::none, {});
    h.logic.reloadData();
}

TEST_F(MainViewDesktop, ScreenshotsOfTextsAsTheyAre)
{
    // One entry for each kind of text that is hard to lay out: markup, right-to-left and mixed
    // scripts, unusual line breaks and tabs, a run of 250 letters with no place to break, and
    // characters built from several code points.
    h.addHistory({u"<b>bold</b> <a href=\"x\">link</a> &amp; <br>tags"_s,
                  u"שלום עולם, זה טקסט מימין לשמאל"_s,
                  u"مرحبا بالعالم، هذا نص من اليمين إلى اليسار"_s,
                  u"mixed: abc שלום def"_s,
                  u"lone\rcarriage return"_s,
                  u"line\u2028separator and\u2029paragraph"_s,
                  u"tab\there and\vvertical"_s,
                  u"two\r\nlines\nthree"_s,
                  QString(250, u'w'),
                  u"emoji 👨‍👩‍👧 and e\u0301 accents"_s});
    open();
    screenshot(u"popup-texts-as-they-are"_s);
}

TEST_F(MainViewDesktop, ScreenshotOfAnEmptyHistory)
{
    // No history has been added, so the popup opens with no rows.
    open();
    screenshot(u"popup-empty-history"_s);
    h.model().setMode(ModeTypes::snippet);
    screenshot(u"popup-empty-snippets"_s);
}

TEST_F(MainViewDesktop, ScreenshotsOfSettings)
{
    h.addHistory(5);
    // The settings are stored before the popup opens, so its first layout is made with them.
    h.setSetting(Settings::SCREEN_WIDTH.key, 255);
    h.setSetting(Settings::SCREEN_BORDER_WIDTH.key, 1);
    h.setSetting(Settings::CONF_MAIN_TAB_TO_SNIPPET.key, true);
    open();
    // The setting above makes the popup open on the snippets, so the history has to be chosen by
    // hand for this picture.
    h.model().setMode(ModeTypes::clipBoard);
    h.logic.setAlwaysDisplay(true);
    screenshot(u"popup-narrow-snippet-tab-first-always-display"_s);
    h.logic.setAlwaysDisplay(false);
}

} // namespace
