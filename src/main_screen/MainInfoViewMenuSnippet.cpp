#include "main_screen/MainInfoViewMenuSnippet.h"

#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewMenuItem.h"

MainInfoViewMenuSnippet::MainInfoViewMenuSnippet(MainViewLogic* logic, QWidget* parent)
    : QMenu(parent)
    , m_newSnippet(addAction(MainViewMenuItem::numberedTitle(1, qtTrId("main-screen-menu-snippet-new"))))
{
    // The editor runs a modal loop of its own: not inside the menu's handler.
    MainViewMenuItem::actOnNextTurn(*m_newSnippet, logic, [](MainViewLogic& l) { l.newSnippet(); });
}
