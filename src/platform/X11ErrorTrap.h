#pragma once

struct _XDisplay;

// Catches the X errors of the requests made on one display while it lives,
// so that a refused request (BadAccess for a key another client grabbed) is
// a result instead of Xlib's default handler ending the program. Errors of
// other displays go to the handler that was there before. Main thread only.
class X11ErrorTrap final {
public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has answered every request made so far and
    // returns the code of the first error since the last sync (0 for none).
    int sync();

private:
    static int handle(_XDisplay* display, void* error);

    _XDisplay* m_display;
    int m_firstError = 0;
    X11ErrorTrap* m_outer;
    void* m_previousHandler;
};
