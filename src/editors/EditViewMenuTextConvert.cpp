/*
 * Lists the conversions the formatting service offers and passes the chosen one to the controller,
 * which rewrites the model's text.
 */
#include "editors/EditViewMenuTextConvert.h"

#include "editors/EditViewLogic.h"
#include "engine/AppServices.h"

EditViewMenuTextConvert::EditViewMenuTextConvert(EditViewLogic* logic, QWidget* parent)
    : EditViewMenu("conversion", logic, parent)
{
}

void EditViewMenuTextConvert::fill()
{
    for (const ConversionClass& conversion : AppServices::shared().textFormattingService.getConversionTypes()) {
        // The action captures this value, not the loop's reference, which is gone by the time an
        // item is chosen.
        const ConversionType type = conversion.key;
        addItem(conversion.typeName, [type](EditViewLogic& logic) { logic.convertText(type); });
    }
}
