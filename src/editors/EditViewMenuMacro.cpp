/*
 * Fills the menu from the snippet service's macro list and sends the chosen macro type to the
 * controller.
 */
#include "editors/EditViewMenuMacro.h"

#include "editors/EditViewLogic.h"
#include "engine/AppServices.h"

EditViewMenuMacro::EditViewMenuMacro(EditViewLogic* logic, QWidget* parent)
    : EditViewMenu("macro", logic, parent)
{
}

void EditViewMenuMacro::fill()
{
    for (const SnippetMacroClass& macro : AppServices::shared().snippetService.getMacroList()) {
        // Copied so that the action, run after this loop has ended, holds no reference into the
        // list.
        const SnippetMacroType type = macro.key;
        addItem(macro.typeName, [type](EditViewLogic& logic) { logic.insertMacro(type); });
    }
}
