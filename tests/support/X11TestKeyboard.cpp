/*
 * Presses keys and reads or changes the keyboard's lock state on the X server, partly through
 * command-line tools and partly through XTest and XKB. The direct calls each open a short-lived
 * connection and, where they change something, synchronise before it closes. A missing display
 * makes them do nothing or answer false.
 */
#include "support/X11TestKeyboard.h"

#include "support/DesktopInput.h"


#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// A connection for one question; a fresh one never holds a stale keymap.
class Connection final {
public:
    Connection() : m_display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Display* get() const { return m_display; }

    unsigned lockedModifiers() const
    {
        // A failed query counts as no modifier being locked.
        XkbStateRec state{};
        if (!m_display || XkbGetState(m_display, XkbUseCoreKbd, &state) != Success)
            return 0;
        return state.locked_mods;
    }
    unsigned numLockMask() const
    {
        // Num Lock has no fixed modifier bit, so the current keymap is asked; Caps Lock has
        // LockMask.
        return m_display ? XkbKeysymToModifiers(m_display, XK_Num_Lock) : 0;
    }

private:
    Display* m_display;
};

} // namespace

bool X11TestKeyboard::xdotool(const QStringList& arguments)
{
    return desktop::xdotool(arguments);
}

bool X11TestKeyboard::setxkbmap(const QStringList& arguments)
{
    return desktop::runTool(QStringLiteral("setxkbmap"), arguments);
}

void X11TestKeyboard::tapKeycodes(const QList<int>& keycodes)
{
    const Connection connection;
    if (!connection.get())
        return;
    // Keys go down in order and up in reverse, as in a chord: 37 and 38 give 37 down, 38 down, 38
    // up, 37 up.
    for (int keycode : keycodes)
        XTestFakeKeyEvent(connection.get(), unsigned(keycode), True, CurrentTime);
    for (auto it = keycodes.crbegin(); it != keycodes.crend(); ++it)
        XTestFakeKeyEvent(connection.get(), unsigned(*it), False, CurrentTime);
    XSync(connection.get(), False);
}

void X11TestKeyboard::lockGroup(int group)
{
    const Connection connection;
    if (!connection.get())
        return;
    XkbLockGroup(connection.get(), XkbUseCoreKbd, unsigned(group));
    XSync(connection.get(), False);
}

bool X11TestKeyboard::numLockOn()
{
    const Connection connection;
    const unsigned mask = connection.numLockMask();
    // A zero mask means that the keymap binds Num Lock to no modifier.
    return mask != 0 && (connection.lockedModifiers() & mask) != 0;
}

bool X11TestKeyboard::capsLockOn()
{
    return (Connection().lockedModifiers() & LockMask) != 0;
}

bool X11TestKeyboard::isDown(const char* keysymName)
{
    const Connection connection;
    if (!connection.get())
        return false;
    const KeyCode keycode = XKeysymToKeycode(connection.get(), XStringToKeysym(keysymName));
    char keys[32] = {};
    XQueryKeymap(connection.get(), keys);
    // The 256 keys are packed as bits into 32 bytes: keycode 38 is bit 6 of byte 4. Keycode 0
    // means that no key carries the symbol.
    return keycode != 0 && (keys[keycode / 8] & (1 << (keycode % 8)));
}

void X11TestKeyboard::reset()
{
    const Connection connection;
    Display* display = connection.get();
    if (!display)
        return;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    // X keycodes start at 8. Only keys reported as down are released.
    for (int keycode = 8; keycode < 256; ++keycode) {
        if (keys[keycode / 8] & (1 << (keycode % 8)))
            XTestFakeKeyEvent(display, unsigned(keycode), False, CurrentTime);
    }
    // The mask selects which locks to touch and the 0 clears them; other modifiers keep their
    // state.
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask | connection.numLockMask(), 0);
    XkbLockGroup(display, XkbUseCoreKbd, 0);
    XSync(display, False);
}
