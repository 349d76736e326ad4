/*
 * Sets up a menu action for one history page entirely in its constructor, so title and underline
 * reflect the moment the menu was filled, and choosing it leads to showClipBoardPage.
 */
#include "main_screen/MainViewMenuClipBoardTab.h"

#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewMenuItem.h"
#include "main_screen/MainViewObsModel.h"

MainViewMenuClipBoardTab::MainViewMenuClipBoardTab(const MainViewObsModel& obsModel, MainViewLogic* logic, int page,
                                                   QObject* parent)
    : QAction(parent)
    , m_page(page)
{
    // Stays unset without a controller, and pageTitle then leaves the row numbers blank.
    std::optional<MainViewMenuItem::Lines> lines;
    if (logic)
        lines = MainViewMenuItem::Lines{logic->pageFirstLineNo(page), logic->pageLastLineNo(page)};
    setText(MainViewMenuItem::pageTitle(page, qtTrId("history"), lines));
    MainViewMenuItem::underline(*this, page == obsModel.clipBoardPage());
    MainViewMenuItem::actOnNextTurn(*this, logic, [page](MainViewLogic& l) { l.showClipBoardPage(page); });
}
