/*
 * Drives the tray icon and its menu with real pointer input, and checks the outcome from Qt's
 * side. Opening the menu first finds the docked widget, asks the X server where it really is,
 * moves the pointer there and right-clicks; clicking an item then works on the open menu. Each
 * step polls with a deadline while Qt's events run.
 */
#include "support/TrayDesktop.h"

#include "support/DesktopInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace desktop {

namespace {
constexpr int DeadlineMs = 5000;

QString hex(quint64 window)
{
    return QStringLiteral("0x") + QString::number(window, 16);
}
} // namespace

QWidget* trayIconWidget()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The class is private to Qt, so it can only be recognised by its name.
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Asks the X server rather than Qt, by parsing the text xwininfo prints; a line such as "Width:
// 22" yields 22, and a missing label yields -1.
QRect absoluteGeometry(quint64 window, QString* error)
{
    QString info;
    if (!runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hex(window)}, &info, error))
        return {};
    const auto number = [&](const QString& label) {
        const QRegularExpressionMatch match =
            QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    return QRect(number(QStringLiteral("Absolute upper-left X")), number(QStringLiteral("Absolute upper-left Y")),
                 number(QStringLiteral("Width")), number(QStringLiteral("Height")));
}

QPoint trayIconCentre(QString* error)
{
    QWidget* icon = nullptr;
    if (!QTest::qWaitFor([&] { return (icon = trayIconWidget()) != nullptr; }, DeadlineMs)) {
        if (error)
            *error = QStringLiteral("no tray icon");
        return {};
    }
    QRect geometry;
    const bool placed = QTest::qWaitFor(
        [&] {
            geometry = absoluteGeometry(icon->winId(), error);
            // A negative coordinate means the icon is not placed yet, or that xwininfo gave no
            // number, so polling goes on.
            return geometry.x() >= 0 && geometry.y() >= 0;
        },
        DeadlineMs);
    // A reason already left by xwininfo is more precise and is kept.
    if (!placed && error && error->isEmpty())
        *error = QStringLiteral("the tray icon was not placed");
    // An icon at (100, 0) sized 22 by 22 gives (110, 10); the null point (0, 0) stands for
    // failure, and openTrayMenu() treats it so.
    return placed ? geometry.center() : QPoint();
}

bool openTrayMenu(QMenu* menu, QString* error)
{
    const QPoint centre = trayIconCentre(error);
    if (centre.isNull() || !movePointer(centre, error))
        return false;
    // A second click on the icon within the double-click time would be a
    // double click, which opens nothing.
    static QElapsedTimer lastClick;
    // The timer is invalid until the first click, so the first call does not wait. Being static,
    // it also spaces clicks made by separate tests in one process.
    if (lastClick.isValid()
        && !QTest::qWaitFor([] { return lastClick.elapsed() > QApplication::doubleClickInterval(); }, DeadlineMs)) {
        if (error)
            *error = QStringLiteral("the double-click time did not pass");
        return false;
    }
    if (!xdotool({QStringLiteral("click"), QStringLiteral("3")}, error))
        return false;
    lastClick.start();
    if (!QTest::qWaitFor([&] { return menu->isVisible(); }, DeadlineMs) || !QTest::qWaitForWindowExposed(menu)) {
        if (error)
            *error = QStringLiteral("the menu did not open");
        return false;
    }
    return true;
}

bool clickMenuItem(QMenu* menu, QAction* item, QString* error)
{
    // The item's rectangle is in the menu's coordinates, while the pointer moves in screen
    // coordinates.
    const QPoint target = menu->mapToGlobal(menu->actionGeometry(item).center());
    // Two steps, so that the menu sees the pointer arrive on the item.
    if (!movePointer(target + QPoint(0, 1), error) || !movePointer(target, error)
        || !xdotool({QStringLiteral("click"), QStringLiteral("1")}, error))
        return false;
    // A row's menu goes once it has closed.
    const QPointer<QMenu> open(menu);
    // The QPointer turns null if the menu is deleted during the wait, so a deleted menu counts as
    // closed and is never dereferenced.
    if (!QTest::qWaitFor([&] { return !open || !open->isVisible(); }, DeadlineMs)) {
        if (error)
            *error = QStringLiteral("the menu stayed open");
        return false;
    }
    return true;
}

} // namespace desktop
