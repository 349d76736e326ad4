#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// Our tray icon and its menu on the test desktop, reached as the user
// reaches them: through trayer, by the pointer (xdotool). Each returns
// false (or a null value), with the reason in *error, when it could not be
// done before its deadline.
namespace desktop {

// The widget Qt docks into the tray for a QSystemTrayIcon, once shown.
QWidget* trayIconWidget();
// Where the X server shows the window, in root coordinates (xwininfo).
QRect absoluteGeometry(quint64 window, QString* error = nullptr);
// The centre of our tray icon, once trayer has docked and placed it.
QPoint trayIconCentre(QString* error = nullptr);
// Right-clicks the tray icon and waits until the menu is exposed.
bool openTrayMenu(QMenu* menu, QString* error = nullptr);
// Clicks the open menu's item and waits until the menu has closed (or gone,
// as a row's menu does). An item that runs a dialog modally returns only
// once the dialog has closed.
bool clickMenuItem(QMenu* menu, QAction* item, QString* error = nullptr);

} // namespace desktop
