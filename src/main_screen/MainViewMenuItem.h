#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class MainViewLogic;
class QAction;

// What the items of the popup's menus share.
namespace MainViewMenuItem {

// The first and last rows of a page.
struct Lines {
    qint64 first = 0;
    qint64 last = 0;
};

// A page item's title: its key label, the list's name, the page and its
// rows, the numbers grouped by three; the rows empty when not known.
QString pageTitle(int page, const QString& listName, const std::optional<Lines>& lines);

// An item's or submenu's title numbered like the rows: the key label of its
// position (from 1), a colon, a blank and the text, escaped for a menu.
QString numberedTitle(int position, const QString& text);

// The item of the page or group shown is underlined.
void underline(QAction& item, bool shown);

// Choosing the item runs action on the next turn of the event loop, once
// the menu has closed and outside any handler of the views that the action
// may rebuild; nothing once the controller is gone.
void actOnNextTurn(QAction& item, QPointer<MainViewLogic> logic, std::function<void(MainViewLogic&)> action);

} // namespace MainViewMenuItem
