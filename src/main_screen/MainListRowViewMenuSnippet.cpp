/*
 * Fills the menu in its constructor: a numbered title is paired with a lambda, which actOnNextTurn
 * ties to the controller. The row's key is captured by value, so a choice still names the same
 * snippet after a reload has replaced the row that opened the menu.
 */
#include "main_screen/MainListRowViewMenuSnippet.h"

#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewMenuItem.h"

using MainViewMenuItem::actOnNextTurn;
using MainViewMenuItem::numberedTitle;

MainListRowViewMenuSnippet::MainListRowViewMenuSnippet(const QString& key, MainViewLogic* logic, QWidget* parent)
    : QMenu(parent)
{
    // The editor and the delete question must not run inside the menu's
    // handler, nor inside the row's, which a reload replaces.
    actOnNextTurn(*addAction(numberedTitle(1, qtTrId("edit"))), logic,
                  [key](MainViewLogic& l) { l.editSnippet(key); });
    actOnNextTurn(*addAction(numberedTitle(2, qtTrId("delete"))), logic,
                  [key](MainViewLogic& l) { l.confirmDeleteSnippet(key); });
    actOnNextTurn(*addAction(numberedTitle(3, qtTrId("main-screen-menu-snippet-up"))), logic,
                  [key](MainViewLogic& l) { l.moveSnippetUp(key); });
    actOnNextTurn(*addAction(numberedTitle(4, qtTrId("main-screen-menu-snippet-down"))), logic,
                  [key](MainViewLogic& l) { l.moveSnippetDown(key); });
    // Captures no key: the new snippet goes into the group shown, whichever row was clicked.
    actOnNextTurn(*addAction(numberedTitle(5, qtTrId("main-screen-menu-snippet-new"))), logic,
                  [](MainViewLogic& l) { l.newSnippet(); });
}

MainListRowViewMenuSnippet::~MainListRowViewMenuSnippet() = default;
