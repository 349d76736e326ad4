#pragma once

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// What the popup window hands its controller. The window holds its delegate
// weakly, so a delegate must also be a QObject (PPWindow::setWindowEventDelegate).
class WindowEventDelegate {
public:
    virtual ~WindowEventDelegate() = default;

    virtual void keyDown(QKeyEvent* event) = 0;
    virtual void mouseDown(QMouseEvent* event) = 0;
    virtual void scrollWheel(QWheelEvent* event) = 0;
};
