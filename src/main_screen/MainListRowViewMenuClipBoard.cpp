/*
 * Builds the whole context menu of one entry in the constructor: two plain items, three submenus,
 * then two queue items. Each item is tied through actOnNextTurn to a lambda that carries what it
 * needs by value and is handed the controller when it runs. Rules and groups are read once, so
 * later changes to the lists show only in a menu built afterwards.
 */
#include "main_screen/MainListRowViewMenuClipBoard.h"

#include "engine/AppServices.h"
#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewMenuItem.h"
#include "persistence/SnippetGroup.h"
#include "persistence/TextFormatting.h"

using MainViewMenuItem::actOnNextTurn;
using MainViewMenuItem::numberedTitle;

MainListRowViewMenuClipBoard::MainListRowViewMenuClipBoard(std::shared_ptr<MainListRowViewObsModel> obsModel,
                                                           MainViewLogic* logic, QWidget* parent)
    : QMenu(parent)
    , m_obsModel(std::move(obsModel))
    , m_logic(logic)
{
    // The lambdas copy this key, so they need neither the row's model nor this menu to name their
    // entry.
    const QString key = m_obsModel->key();
    // The editor and the delete's reload must not run inside the menu's
    // handler, nor inside the row's, which a reload replaces.
    actOnNextTurn(*addAction(numberedTitle(1, qtTrId("edit"))), m_logic,
                  [key](MainViewLogic& l) { l.editClipData(key); });
    actOnNextTurn(*addAction(numberedTitle(2, qtTrId("delete"))), m_logic,
                  [key](MainViewLogic& l) { l.deleteClipData(key); });

    // Both submenus are created before the controller is tested, so their accessors return a menu
    // in either case; without a controller they stay empty.
    m_textFormatting = addMenu(numberedTitle(3, qtTrId("main-screen-menu-clipboard-text-formatting")));
    m_conversion = addMenu(numberedTitle(4, qtTrId("main-screen-menu-clipboard-conversion")));
    if (m_logic) {
        const TextFormattingService& formatting = m_logic->services().textFormattingService;
        int position = 0;
        // Hidden rules are left out before numbering, so the numbers have no gaps. The captured
        // shared pointer keeps the rule alive until its action has run.
        for (const std::shared_ptr<TextFormatting>& rule : formatting.getTextFormattingList(false).toVector()) {
            actOnNextTurn(*m_textFormatting->addAction(numberedTitle(++position, rule->name)), m_logic,
                          [key, rule](MainViewLogic& l) { l.applyTextFormatting(key, *rule); });
        }
        position = 0;
        for (const ConversionClass& conversion : formatting.getConversionTypes()) {
            // Copied out because the list of conversions ends with this loop, while the lambda
            // lives on.
            const ConversionType type = conversion.key;
            actOnNextTurn(*m_conversion->addAction(numberedTitle(++position, conversion.typeName)), m_logic,
                          [key, type](MainViewLogic& l) { l.applyConversion(key, type); });
        }
    }

    m_snippetGroup = addMenu(numberedTitle(5, qtTrId("main-screen-menu-regist-snippet")));
    // Numbering starts again at 1 in each submenu. The groups come from the row's model, so this
    // one is filled even without a controller.
    int position = 0;
    for (const std::shared_ptr<SnippetGroup>& group : m_obsModel->snippetGroups()) {
        actOnNextTurn(*m_snippetGroup->addAction(numberedTitle(++position, group->groupName)), m_logic,
                      [key, group](MainViewLogic& l) { l.registSnippet(key, group); });
    }

    // This item and the next call the same method; only the flag differs, false here and true for
    // item 7.
    actOnNextTurn(*addAction(numberedTitle(6, qtTrId("main-screen-menu-clipboard-fifo"))), m_logic,
                  [key](MainViewLogic& l) { l.addClipDataToFIFO(key, false); });
    actOnNextTurn(*addAction(numberedTitle(7, qtTrId("main-screen-menu-clipboard-lifo"))), m_logic,
                  [key](MainViewLogic& l) { l.addClipDataToFIFO(key, true); });
}

MainListRowViewMenuClipBoard::~MainListRowViewMenuClipBoard() = default;
