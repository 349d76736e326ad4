/*
 * Builds its menu from the groups held in the shared model and passes the chosen one to the
 * controller's showSnippetGroup.
 */
#include "main_screen/TabSnippetView.h"

#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewMenuItem.h"
#include "main_screen/MainViewObsModel.h"
#include "persistence/SnippetGroup.h"

#include <QMenu>

TabSnippetView::TabSnippetView(MainViewObsModel& obsModel, MainViewLogic* logic, const MainViewColors& colors,
                               QWidget* parent)
    : TabHeaderView(obsModel, logic, colors, MainViewModeTypes::snippet, parent)
{
}

QString TabSnippetView::title() const
{
    return qtTrId("snippet");
}

void TabSnippetView::fillMenu(QMenu& menu) const
{
    const std::shared_ptr<SnippetGroup>& shown = m_obsModel.snippetGroupPage();
    int position = 0;
    for (const std::shared_ptr<SnippetGroup>& group : m_obsModel.snippetGroups()) {
        // The position is raised before use, so the first group is numbered 1.
        QAction* item = menu.addAction(MainViewMenuItem::numberedTitle(++position, group->groupName));
        // Compared by key, since a reload may bring a new object for the same group.
        MainViewMenuItem::underline(*item, shown && shown->key == group->key);
        // The shared pointer in the lambda keeps the group alive if the model's list is replaced
        // before the call runs.
        MainViewMenuItem::actOnNextTurn(*item, m_logic, [group](MainViewLogic& l) { l.showSnippetGroup(group); });
    }
}
