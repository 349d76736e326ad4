/*
 * Lists the stored formatting rules and has the controller apply the chosen one.
 */
#include "editors/EditViewMenuTextFormatting.h"

#include "editors/EditViewLogic.h"
#include "engine/AppServices.h"
#include "persistence/TextFormatting.h"

EditViewMenuTextFormatting::EditViewMenuTextFormatting(EditViewLogic* logic, QWidget* parent)
    : EditViewMenu("text-formatting-short-name", logic, parent)
{
}

void EditViewMenuTextFormatting::fill()
{
    const auto rules = AppServices::shared().textFormattingService.getTextFormattingList(false).toVector();
    // Capturing the shared pointer keeps the rule alive until the menu is cleared, even if the
    // list it came from has gone.
    for (const std::shared_ptr<TextFormatting>& rule : rules)
        addItem(rule->name, [rule](EditViewLogic& logic) { logic.applyTextFormatting(*rule); });
}
