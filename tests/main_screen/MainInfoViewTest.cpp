// The information bar: the program's label and, by tab and queue mode, the
// history page, the queue page or the group's name; the group name's menu.
#include "main_screen/MainInfoView.h"

#include "common/AppInfo.h"
#include "common/LabelTables.h"
#include "common/LocalisedConstants.h"
#include "common/TextFormats.h"
#include "main_screen/MainInfoViewMenuSnippet.h"
#include "main_screen/MainView.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/Settings.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;

// The numbers come as finished text because the bar groups thousands, so a case can ask for
// "1,221". The five values go into one arg call, which fills the places in a single pass and never
// reads an inserted value as a place of its own.
QString pageInfo(const QString& list, const char* page, const char* first, const char* last, const char* total)
{
    return MAIN_TAB_PAGE_INFO.arg(list, QLatin1StringView(page), QLatin1StringView(first), QLatin1StringView(last),
                                  QLatin1StringView(total));
}

struct InfoCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(MainViewLogicHarness&)> setUp;
    // A function and not a text: it is called in the test body after setUp, so qtTrId looks up its
    // text then and not while the list of cases is being built.
    std::function<QString()> expected;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const InfoCase& c, std::ostream* out)
{
    *out << c.name;
}

class InfoText : public ::testing::TestWithParam<InfoCase> {
protected:
    MainViewLogicHarness h;
};

TEST_P(InfoText, TellsWhereTheUserIs)
{
    // The window is shown before the case brings its data, so a case that adds entries or fills a
    // queue must also ask for a page or a reload, or show the window again.
    h.logic.showWindow(true, true, true, false, false);
    GetParam().setUp(h);
    MainInfoView* info = h.logic.contentView()->infoView();
    EXPECT_EQ(info->infoText(), GetParam().expected());
    EXPECT_EQ(info->appLabel(), MAIN_SCREEN_APP.arg(APP_NAME, appVersionString()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InfoText,
    ::testing::Values(
        InfoCase{"HistoryPage2Of45",
                 [](auto& h) {
                     // With 20 rows to a page, page 2 starts at (2 - 1) * 20 + 1 = 21 and ends at
                     // 40, short of the 45 there are.
                     h.addHistory(45);
                     h.logic.showClipBoardPage(2);
                 },
                 [] { return pageInfo(qtTrId("history"), "2", "21", "40", "45"); }},
        InfoCase{"GroupedThousands",
                 [](auto& h) {
                     // Set before the entries are added, so that the limit on the history leaves
                     // room for 1,234 of them. Page 62 starts at 61 * 20 + 1 = 1,221; a full page
                     // would end at 1,240, so the end is cut to the total.
                     h.setSetting(Settings::NUMBER_OF_CLIPBOARD_HISTORY.key, 10000);
                     h.addHistory(1234);
                     h.logic.showClipBoardPage(62);
                 },
                 [] { return pageInfo(qtTrId("history"), "62", "1,221", "1,234", "1,234"); }},
        InfoCase{"EmptyHistory", [](auto&) {}, [] { return pageInfo(qtTrId("history"), "1", "0", "0", "0"); }},
        InfoCase{"FifoOfThree",
                 [](auto& h) {
                     h.queue(FIFOModeTypes::fifo, {u"a"_s, u"b"_s, u"c"_s});
                     h.logic.reloadData();
                 },
                 [] { return pageInfo(qtTrId("fifo"), "1", "1", "3", "3"); }},
        InfoCase{"LifoOfThree",
                 [](auto& h) {
                     h.queue(FIFOModeTypes::lifo, {u"a"_s, u"b"_s, u"c"_s});
                     h.logic.reloadData();
                 },
                 [] { return pageInfo(qtTrId("lifo"), "1", "1", "3", "3"); }},
        InfoCase{"EmptyQueue",
                 [](auto& h) {
                     // An empty queue in queue mode still shows the queue's name, not the
                     // history's.
                     h.queue(FIFOModeTypes::fifo, {});
                     h.logic.reloadData();
                 },
                 [] { return pageInfo(qtTrId("fifo"), "1", "0", "0", "0"); }},
        InfoCase{"SecondQueuePageOfSevenByFive",
                 [](auto& h) {
                     // Five to a page must be set before the page is asked for: page 2 then starts
                     // at 6, and its end is cut from 10 to 7.
                     h.setSetting(Settings::CLIP_BOARD_LIST_COUNT.key, 5);
                     h.queue(FIFOModeTypes::fifo, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s});
                     h.logic.showFIFOPage(2);
                 },
                 [] { return pageInfo(qtTrId("fifo"), "2", "6", "7", "7"); }},
        InfoCase{"GroupNameVerbatim",
                 [](auto& h) {
                     // Each part of this name breaks a different mistake: %1 would be filled in if
                     // the name served as a format, & could vanish as a mnemonic, and <b> could be
                     // taken for markup.
                     h.addGroup(u"%1 & x <b>"_s);
                     h.logic.showWindow(true, true, false, false, false);
                     h.model().setMode(ModeTypes::snippet);
                 },
                 [] { return u"%1 & x <b>"_s; }},
        InfoCase{"NoGroup", [](auto& h) { h.model().setMode(ModeTypes::snippet); }, [] { return QString(); }}),
    [](const auto& info) { return std::string(info.param.name); });

class GroupNameMenu : public ::testing::Test {
protected:
    // sendEvent delivers the event before it returns, so a test may look at menu() on the next
    // line.
    void rightClick(const QPoint& at)
    {
        MainInfoView* info = h.logic.contentView()->infoView();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, info->mapToGlobal(at));
        QApplication::sendEvent(info, &event);
    }
    // Measured from the bar's present size, so call it after the window is shown. Ten pixels in
    // from the right edge keeps the point on the far side from the left end of the bar.
    QPoint infoPart() const
    {
        const MainInfoView* info = h.logic.contentView()->infoView();
        return QPoint(info->width() - 10, info->height() / 2);
    }

    MainViewLogicHarness h;
};

TEST_F(GroupNameMenu, OffersANewSnippetEvenWithoutAGroup)
{
    h.logic.showWindow(true, true, false, false, false);
    h.model().setMode(ModeTypes::snippet);
    rightClick(infoPart());
    MainInfoViewMenuSnippet* menu = h.logic.contentView()->infoView()->menu();
    // Fatal, because the lines below dereference the menu.
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->newSnippetItem()->text(), LABEL_FORMAT.arg(u"1"_s, qtTrId("main-screen-menu-snippet-new")));
    // Closed here so that no open popup is left to take the input of a later test.
    menu->close();
}

TEST_F(GroupNameMenu, IsOnlyTheSnippetTabs)
{
    h.logic.showWindow(true, true, false, false, false);
    rightClick(infoPart());
    // The mode is not switched in this test: the same click that opens a menu in snippet mode must
    // leave menu() null here.
    EXPECT_EQ(h.logic.contentView()->infoView()->menu(), nullptr);
}

} // namespace
