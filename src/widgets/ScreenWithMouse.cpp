/*
 * Finds the screen under the pointer by turning the screens into rectangles and searching those;
 * the search itself needs only rectangles and a point.
 */
#include "widgets/ScreenWithMouse.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>

QScreen* screenWithMouse()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Filled in the order of screens, so an index into one list is valid in the other.
    QList<QRect> frames;
    frames.reserve(screens.size());
    for (const QScreen* screen : screens)
        frames.append(screen->geometry());
    const qsizetype index = indexOfFrameWithPoint(frames, QCursor::pos());
    return index < 0 ? nullptr : screens.at(index);
}

qsizetype indexOfFrameWithPoint(const QList<QRect>& frames, const QPoint& point)
{
    for (qsizetype i = 0; i < frames.size(); ++i) {
        // QRect::contains on integer points is exactly that half-open rule.
        if (frames.at(i).contains(point))
            return i;
    }
    return -1;
}
