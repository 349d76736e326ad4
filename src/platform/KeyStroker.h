#pragma once

// Posts the synthesised paste keystroke into the application in front.
class KeyStroker {
public:
    virtual ~KeyStroker() = default;

    // Whether keystrokes can be posted at all (the accessibility trust of
    // the original design): an X11 display with the XTEST extension.
    virtual bool isTrusted() const = 0;
    // Releases the modifiers the user still holds, then types Ctrl and the
    // key that gives "v" in the current layout. Our own hot-key grabs never
    // see it.
    virtual void postPasteKeyStroke() = 0;
};
