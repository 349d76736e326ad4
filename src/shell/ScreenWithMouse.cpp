/*
 * Finds the screen under the mouse pointer in two steps: one function collects the screens'
 * rectangles, the other searches them without needing real screens. The rectangles keep the order
 * of the screens, so an index found in one list is valid in the other.
 */
#include "shell/ScreenWithMouse.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QScreen* screenWithMouse()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> frames;
    frames.reserve(screens.size());
    for (const QScreen* screen : screens)
        frames << screen->geometry();
    // With screens 1920 wide at x 0 and x 1920, a pointer at x 1919 gives index 0 and one at x
    // 1920 gives index 1.
    const auto index = screenIndexContaining(frames, QCursor::pos());
    return index ? screens.at(*index) : nullptr;
}

std::optional<qsizetype> screenIndexContaining(const QList<QRect>& screens, const QPoint& point)
{
    for (qsizetype i = 0; i < screens.size(); ++i) {
        // QRect::contains: left and top inclusive, x + width and y + height
        // exclusive.
        if (screens.at(i).contains(point))
            return i;
    }
    return std::nullopt;
}
