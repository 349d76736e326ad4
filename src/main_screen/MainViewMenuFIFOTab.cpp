/*
 * Sets up a menu action for one queue page entirely in its constructor, taking the list's name
 * from the queue mode of that moment; choosing it leads to showFIFOPage.
 */
#include "main_screen/MainViewMenuFIFOTab.h"

#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewMenuItem.h"
#include "main_screen/MainViewObsModel.h"
#include "main_screen/QueueName.h"

MainViewMenuFIFOTab::MainViewMenuFIFOTab(const MainViewObsModel& obsModel, MainViewLogic* logic, int page,
                                         QObject* parent)
    : QAction(parent)
    , m_page(page)
{
    // Without a controller the name stays empty and the rows unset, yet the item still gets its
    // page number.
    QString listName;
    std::optional<MainViewMenuItem::Lines> lines;
    if (logic) {
        listName = queueName(logic->queueMode());
        lines = MainViewMenuItem::Lines{logic->fifoPageFirstLineNo(page), logic->fifoPageLastLineNo(page)};
    }
    setText(MainViewMenuItem::pageTitle(page, listName, lines));
    MainViewMenuItem::underline(*this, page == obsModel.FIFOPage());
    MainViewMenuItem::actOnNextTurn(*this, logic, [page](MainViewLogic& l) { l.showFIFOPage(page); });
}
