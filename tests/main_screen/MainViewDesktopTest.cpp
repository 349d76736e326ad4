// The popup's views on the test desktop: the pointer as xdotool moves it,
// clicks on rows, and screenshots of the popup in the states that matter.
#include "main_screen/MainView.h"

#include "main_screen/MainListRowView.h"
#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/Settings.h"
#include "support/DesktopInput.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "main_screen/TabClipBoardView.h"
#include "main_screen/TabSnippetView.h"
#include "widgets/PPWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;

constexpr int kDeadline = 5000;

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
        h.logic.showWindow(true, true, true, false, false);
        popup().move(100, 100);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup(), kDeadline));
        ASSERT_TRUE(desktop::drainPostedEvents());
    }

    QPoint rowCentre(int index)
    {
        const MainListRowView* row = view().rowViews().at(size_t(index));
        return row->mapToGlobal(row->rect().center());
    }

    void moveTo(const QPoint& global)
    {
        ASSERT_TRUE(desktop::movePointerOverOurWindow(global, &error)) << error.toStdString();
        ASSERT_TRUE(desktop::drainPostedEvents());
    }

    // Right-clicks the tab, as the user does, and waits for its menu.
    void openMenu(TabHeaderView* tab)
    {
        moveTo(tab->mapToGlobal(tab->rect().center()));
        ASSERT_TRUE(desktop::xdotool({u"click"_s, u"3"_s}, &error)) << error.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tab->menu() && tab->menu()->isVisible(); }, kDeadline));
    }

    // The popup as the X server shows it.
    void screenshot(const QString& name)
    {
        ASSERT_TRUE(desktop::drainPostedEvents());
        QTest::qWait(0);
        const QRect frame = popup().frameGeometry().adjusted(-20, -20, 240, 20);
        const QPixmap shot =
            QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        const QDir folder(QCoreApplication::applicationDirPath() + u"/../screenshots"_s);
        ASSERT_TRUE(folder.mkpath(u"."_s));
        const QString path = folder.filePath(name + u".png"_s);
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }

    MainViewLogicHarness h;
    QString error;
};

// For the eye, not compared: each state that matters.
TEST_F(MainViewDesktop, Screenshots)
{
    h.addHistory(45);
    h.addGroup(u"Greetings & more"_s, {u"Hello"_s, u"Best regards,\nTovaly"_s, u"<b>bold</b> & <i>tags</i>"_s});
    h.addGroup(u"Second"_s, {u"two"_s});
    open();
    h.logic.selectNextRow();
    h.logic.selectNextRow();
    screenshot(u"popup-history-20-rows"_s);

    h.model().setMode(ModeTypes::snippet);
    screenshot(u"popup-snippet-group"_s);
    openMenu(view().tabSnippet());
    screenshot(u"popup-group-menu"_s);
    view().tabSnippet()->menu()->close();
    openMenu(view().tabClipBoard());
    screenshot(u"popup-page-menu"_s);

    h.model().setMode(ModeTypes::clipBoard);
    view().tabClipBoard()->menu()->close();
    h.queue(FIFOModeTypes::fifo, {u"first queued"_s, u"second queued"_s, u"third queued"_s});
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
    open();
    screenshot(u"popup-empty-history"_s);
    h.model().setMode(ModeTypes::snippet);
    screenshot(u"popup-empty-snippets"_s);
}

TEST_F(MainViewDesktop, ScreenshotsOfSettings)
{
    h.addHistory(5);
    h.setSetting(Settings::SCREEN_WIDTH.key, 255);
    h.setSetting(Settings::SCREEN_BORDER_WIDTH.key, 1);
    h.setSetting(Settings::CONF_MAIN_TAB_TO_SNIPPET.key, true);
    open();
    h.model().setMode(ModeTypes::clipBoard);
    h.logic.setAlwaysDisplay(true);
    screenshot(u"popup-narrow-snippet-tab-first-always-display"_s);
    h.logic.setAlwaysDisplay(false);
}

} // namespace
