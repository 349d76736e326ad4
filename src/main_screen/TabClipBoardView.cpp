/*
 * Asks the controller for the queue mode each time a title or menu is needed and keeps no copy, so
 * a new mode shows at the next paint or menu.
 */
#include "main_screen/TabClipBoardView.h"

#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewMenuClipBoardTab.h"
#include "main_screen/MainViewMenuFIFOTab.h"
#include "main_screen/MainViewObsModel.h"
#include "main_screen/QueueName.h"

#include <QMenu>

TabClipBoardView::TabClipBoardView(MainViewObsModel& obsModel, MainViewLogic* logic, const MainViewColors& colors,
                                   QWidget* parent)
    : TabHeaderView(obsModel, logic, colors, MainViewModeTypes::clipBoard, parent)
{
}

QString TabClipBoardView::title() const
{
    // No controller counts as no queue mode.
    const FIFOModeTypes mode = m_logic ? m_logic->queueMode() : FIFOModeTypes::none;
    return mode == FIFOModeTypes::none ? qtTrId("clipboard") : queueName(mode);
}

void TabClipBoardView::fillMenu(QMenu& menu) const
{
    if (!m_logic)
        return;
    if (m_logic->queueMode() == FIFOModeTypes::none) {
        // Pages run from 1 to the count inclusive: 3 pages give 3 items, 0 gives an empty menu,
        // which the header does not open. The items are children of the menu and are deleted with
        // it.
        const qint64 pages = m_logic->pageCount();
        for (int page = 1; page <= pages; ++page)
            menu.addAction(new MainViewMenuClipBoardTab(m_obsModel, m_logic, page, &menu));
    } else {
        const qint64 pages = m_logic->fifoPageCount();
        for (int page = 1; page <= pages; ++page)
            menu.addAction(new MainViewMenuFIFOTab(m_obsModel, m_logic, page, &menu));
    }
}
