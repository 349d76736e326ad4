// Where the popup goes: at the mouse, on the screen, clear of the tray icon.
#include "main_screen/MainViewLogic.h"

#include "engine/StatusBarPort.h"
#include "widgets/PPWindow.h"
#include "widgets/ScreenWithMouse.h"

#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int BottomFixDelayMs = 10;
} // namespace

// A zero timeout runs the move once control is back in the event loop. With this as the context
// object, the call is dropped if the object is destroyed first.
void MainViewLogic::moveWindowToMouseLater()
{
    QTimer::singleShot(0, this, &MainViewLogic::moveWindowToMouse);
}

// The order matters: the popup is first fitted to the screen at the mouse, and that result is then
// shifted off the tray icon. Without a screen it goes to the bare mouse position.
void MainViewLogic::moveWindowToMouse()
{
    const QScreen* screen = screenWithMouse();
    const std::optional<QRect> visible = screen ? std::optional(screen->availableGeometry()) : std::nullopt;
    const QSize size = m_window->frameGeometry().size();
    QPoint topLeft = placementAtMouse(QCursor::pos(), size, visible);
    if (visible && m_statusBar)
        topLeft = placementClearOfStatusItem(topLeft, size, *visible, m_statusBar->statusItemGeometry());
    m_window->move(topLeft);
}

// The frame is measured when the timer fires, not at the call, so a height that changes in
// between, as after a tab switch, is taken into account.
void MainViewLogic::keepWindowBottomOnScreenLater()
{
    QTimer::singleShot(BottomFixDelayMs, this, &MainViewLogic::keepWindowBottomOnScreen);
}

void MainViewLogic::keepWindowBottomOnScreen()
{
    const QScreen* screen = screenWithMouse();
    if (!screen)
        return;
    if (const auto topLeft = bottomKeptOnScreen(m_window->frameGeometry(), screen->availableGeometry()))
        m_window->move(*topLeft);
}

QPoint MainViewLogic::placementAtMouse(const QPoint& mouse, const QSize& frameSize,
                                       const std::optional<QRect>& visibleFrame)
{
    if (!visibleFrame)
        return mouse;
    const QRect& visible = *visibleFrame;
    // Edges as coordinates past the last pixel, like the frame sizes.
    const int visibleRight = visible.x() + visible.width();
    const int visibleBottom = visible.y() + visible.height();
    int x = mouse.x();
    // With a right edge at 1920, a mouse at 1800 and a width of 300, x becomes 1620.
    if (visibleRight < mouse.x() + frameSize.width())
        x = visibleRight - frameSize.width();
    // Comes after the right-edge fix so that a popup wider than the screen keeps its left edge
    // visible.
    if (x < visible.x())
        x = visible.x();
    int y = mouse.y();
    if (mouse.y() + frameSize.height() > visibleBottom)
        y = visibleBottom - frameSize.height();
    return QPoint(x, y);
}

// Only y changes, and only if the popup overlaps the icon: below an icon in the upper half of the
// screen, otherwise above it. An icon at y 1040 and a popup 400 high give 640.
QPoint MainViewLogic::placementClearOfStatusItem(const QPoint& topLeft, const QSize& frameSize,
                                                 const QRect& visibleFrame, const std::optional<QRect>& statusItem)
{
    if (!statusItem || !QRect(topLeft, frameSize).intersects(*statusItem))
        return topLeft;
    const bool trayAtTop = statusItem->center().y() < visibleFrame.center().y();
    int y = trayAtTop ? statusItem->y() + statusItem->height() : statusItem->y() - frameSize.height();
    // Inside the frame, its top edge first.
    y = std::min(y, visibleFrame.y() + visibleFrame.height() - frameSize.height());
    // Must follow the min: for a popup 1100 high on a screen from 0 to 1040, the min gives -60 and
    // this brings it back to 0.
    y = std::max(y, visibleFrame.y());
    return QPoint(topLeft.x(), y);
}

// Moves up only, keeping x; nullopt means the frame already fits and needs no move. A frame at y
// 700, 400 high, over a bottom of 1040 goes to 640.
std::optional<QPoint> MainViewLogic::bottomKeptOnScreen(const QRect& frame, const QRect& visibleFrame)
{
    const int visibleBottom = visibleFrame.y() + visibleFrame.height();
    if (frame.y() + frame.height() <= visibleBottom)
        return std::nullopt;
    return QPoint(frame.x(), visibleBottom - frame.height());
}
