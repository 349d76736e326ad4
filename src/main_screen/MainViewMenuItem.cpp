/*
 * Composes the titles of menu items, marks the current one and ties a choice to a deferred call on
 * the controller.
 */
#include "main_screen/MainViewMenuItem.h"

#include "common/LabelTables.h"
#include "common/LocalisedConstants.h"
#include "common/MenuTitle.h"
#include "common/NumberFormatter.h"
#include "common/TextFormats.h"
#include "main_screen/MainViewLogic.h"

#include <QAction>
#include <QFont>
#include <QTimer>

namespace MainViewMenuItem {

QString pageTitle(int page, const QString& listName, const std::optional<Lines>& lines)
{
    const NumberFormatter& number = numberFormatter();
    // All the texts go into one arg call, so a percent sign followed by a digit in listName is not
    // taken for a placeholder.
    return MAIN_TAB_TAB_MENU.arg(menuKeyLabel(page), listName, number.format(page),
                                 lines ? number.format(lines->first) : QString(),
                                 lines ? number.format(lines->last) : QString());
}

QString numberedTitle(int position, const QString& text)
{
    return escapedTitle(LABEL_FORMAT.arg(menuKeyLabel(position), text));
}

void underline(QAction& item, bool shown)
{
    QFont font = item.font();
    font.setUnderline(shown);
    item.setFont(font);
}

void actOnNextTurn(QAction& item, QPointer<MainViewLogic> logic, std::function<void(MainViewLogic&)> action)
{
    QObject::connect(&item, &QAction::triggered, &item, [logic, action = std::move(action)] {
        if (!logic)
            return;
        // The menu may delete the item before the timer fires, so the inner lambda has its own
        // copies and the controller as context, which drops the call if it is destroyed.
        QTimer::singleShot(0, logic, [logic, action] {
            if (logic)
                action(*logic);
        });
    });
}

} // namespace MainViewMenuItem
