#pragma once

struct _XDisplay;

// The Xlib display of Qt's own X connection; requests made on it travel on
// the connection whose events Qt's native event filters see.
class X11Display final {
public:
    // Null when Qt does not run on X11 (offscreen tests, a Wayland-native
    // platform).
    static _XDisplay* qt();
    static unsigned long rootWindow(_XDisplay* display);
};
