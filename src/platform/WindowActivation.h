#pragma once

class QWidget;

// Activation of our own windows and handing it back to the window that was
// active before (EWMH _NET_ACTIVE_WINDOW).
class WindowActivation {
public:
    virtual ~WindowActivation() = default;

    // Remembers the active window, unless it is one of ours.
    virtual void rememberActiveWindow() = 0;
    // Shows, raises and activates one of our windows.
    virtual void activate(QWidget* window) = 0;
    // Activates the remembered window again, when it still exists.
    virtual void restoreRememberedWindow() = 0;
};
