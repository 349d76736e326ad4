#pragma once

// Posts the synthesised paste keystroke into the application in front.
class KeyStroker {
public:
    virtual ~KeyStroker() = default;

    // Whether keystrokes can be posted at all. X11 asks for no permission:
    // a display with the XTEST extension is all it takes.
    virtual bool isTrusted() const = 0;
    // Releases the modifiers the user still holds, then types Ctrl and the
    // key that gives "v" in the current layout. Our own hot-key grabs never
    // see it.
    virtual void postPasteKeyStroke() = 0;
};
