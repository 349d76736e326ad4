/*
 * Captures a window together with its open child dialogs by grabbing the area they cover from the
 * screen. The order matters: pending events run first, then each widget is exposed and repainted,
 * and the grab comes last.
 */
#include "support/Screenshots.h"

#include "support/DesktopInput.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace desktop {

bool saveScreenshot(QWidget* window, const QString& name, QString* error)
{
    drainPostedEvents();
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots")));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // With the sheets and file dialogs open on it, which may stand out.
    QList<QWidget*> shown{window};
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (!other->isVisible())
            continue;
        // The whole chain of parents is followed, so a dialog opened on another dialog of the
        // window counts too.
        for (const QWidget* parent = other->parentWidget(); parent; parent = parent->parentWidget()) {
            if (parent == window)
                shown.append(other);
        }
    }
    QRect frame;
    for (QWidget* widget : shown) {
        // Painted and handed to the X server now, not on a later update.
        if (!QTest::qWaitForWindowExposed(widget))
            continue;
        widget->repaint();
        // The area grows to hold each frame. A 400x300 window at (100, 100) with a 300x200 dialog
        // at (300, 350) gives 500x450 at (100, 100).
        frame |= widget->frameGeometry();
    }
    // Window 0 stands for the screen itself, so whatever else overlaps the area is in the picture
    // as well.
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (!QDir().mkpath(folder.path()) || !shot.save(path)) {
        if (error)
            *error = QStringLiteral("cannot save ") + path;
        return false;
    }
    return true;
}

void screenshot(QWidget* window, const QString& name)
{
    QString error;
    EXPECT_TRUE(saveScreenshot(window, name, &error)) << error.toStdString();
}

} // namespace desktop
