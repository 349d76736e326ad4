#pragma once

#include "platform/KeyStroker.h"

class X11HotKeyCenter;
class XkbKeyboardLayout;
struct _XDisplay;

// Posts the paste keystroke with the XTest extension, as if typed on the
// core keyboard.
class XTestKeyStroker final : public KeyStroker {
public:
    // The keycode of the "v" key on a US keyboard (evdev), used when the
    // current layout types no "v".
    static constexpr int UsVKeycode = 55;

    // With a centre, our own keystroke is kept away from its grabs and from
    // its double taps.
    explicit XTestKeyStroker(const XkbKeyboardLayout& layout, X11HotKeyCenter* centre = nullptr);

    bool isTrusted() const override { return m_trusted; }
    // Releases the modifiers the user still holds (Ctrl stays down when it
    // is held), types Ctrl+V, then presses the released modifiers again, so
    // a hot key held down keeps working for the next press.
    void postPasteKeyStroke() override;

private:
    const XkbKeyboardLayout& m_layout;
    X11HotKeyCenter* m_centre;
    _XDisplay* m_display;
    bool m_trusted = false;
};
