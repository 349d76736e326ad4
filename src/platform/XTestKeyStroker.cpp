/*
 * Sends Ctrl+V as synthetic key events, adapted to the keys held at that moment. The held keys and
 * the modifier mapping are read first, and the whole sequence is built as a list before anything
 * is posted. The same list is then announced to the hot-key centre and sent to the server, so the
 * two cannot differ.
 */
#include "platform/XTestKeyStroker.h"

#include "platform/X11ErrorTrap.h"
#include "platform/X11HotKeyCenter.h"
#include "platform/XkbKeyboardLayout.h"

#include <QList>
#include <algorithm>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

struct KeyEvent {
    int keycode;
    bool press;
};

bool isDown(const char (&keys)[32], int keycode)
{
    // The server packs the key states as one bit per keycode: keycode 55 is bit 7 of byte 6.
    return keycode > 0 && keycode < 256 && (keys[keycode / 8] & (1 << (keycode % 8)));
}

} // namespace

XTestKeyStroker::XTestKeyStroker(const XkbKeyboardLayout& layout, X11HotKeyCenter* centre)
    : m_layout(layout), m_centre(centre), m_display(layout.display())
{
    if (!m_display)
        return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Trusted here means that the server offers the XTest extension; without it no keystroke is
    // posted.
    m_trusted = XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor);
}

void XTestKeyStroker::postPasteKeyStroke()
{
    if (!m_trusted)
        return;
    const int vKey = m_layout.keycodeForCharacter(U'v', UsVKeycode);

    char keys[32] = {};
    XQueryKeymap(m_display, keys);

    // The keys of the modifier mapping that are held, lock keys aside
    // (CapsLock and NumLock are states, not keys the user holds).
    const QList<int> lockKeys = m_layout.keycodesForKey(Qt::Key_NumLock)
        + m_layout.keycodesForKey(Qt::Key_ScrollLock) + m_layout.keycodesForKey(Qt::Key_CapsLock);
    QList<int> ctrlKeys;
    QList<int> heldModifiers;
    if (XModifierKeymap* map = XGetModifierMapping(m_display)) {
        for (int modifier = 0; modifier < 8; ++modifier) {
            if (modifier == LockMapIndex)
                continue;
            for (int i = 0; i < map->max_keypermod; ++i) {
                // The map holds eight rows of max_keypermod keycodes, padded with 0. With 4 keys
                // per modifier, the Control row (index 2) starts at 2 * 4 = 8.
                const int keycode = map->modifiermap[modifier * map->max_keypermod + i];
                if (keycode == 0 || lockKeys.contains(keycode))
                    continue;
                // Ctrl keys are collected whether held or not, since one may have to be pressed.
                // The others matter only when held, and once each even if they stand in several
                // rows.
                if (modifier == ControlMapIndex)
                    ctrlKeys.append(keycode);
                else if (isDown(keys, keycode) && !heldModifiers.contains(keycode))
                    heldModifiers.append(keycode);
            }
        }
        XFreeModifiermap(map);
    }
    if (ctrlKeys.isEmpty())
        ctrlKeys = m_layout.keycodesForKey(Qt::Key_Control);
    if (ctrlKeys.isEmpty())
        return;
    // A key mapped to Control and to another modifier as well would otherwise be released, and
    // Ctrl with it.
    heldModifiers.removeIf([&](int keycode) { return ctrlKeys.contains(keycode); });
    const bool ctrlHeld = std::any_of(ctrlKeys.cbegin(), ctrlKeys.cend(),
                                      [&](int keycode) { return isDown(keys, keycode); });
    const int ctrlKey = ctrlKeys.constFirst();

    // With Shift held and Ctrl up, the list becomes: Shift up, Ctrl down, V down, V up, Ctrl up,
    // Shift down.
    QList<KeyEvent> events;
    for (int keycode : std::as_const(heldModifiers))
        events.append({keycode, false});
    // A V that is already down must come up first, or the press below would not be a new one.
    if (isDown(keys, vKey))
        events.append({vKey, false});
    if (!ctrlHeld)
        events.append({ctrlKey, true});
    events.append({vKey, true});
    events.append({vKey, false});
    if (!ctrlHeld)
        events.append({ctrlKey, false});
    for (int keycode : std::as_const(heldModifiers))
        events.append({keycode, true});

    X11ErrorTrap trap(m_display);
    if (m_centre) {
        // The events are announced before they are posted, so the centre already expects them when
        // they arrive.
        m_centre->beginOwnKeyStroke({vKey});
        for (const KeyEvent& event : std::as_const(events))
            m_centre->expectOwnKeyEvent(event.keycode, event.press);
    }
    for (const KeyEvent& event : std::as_const(events))
        XTestFakeKeyEvent(m_display, unsigned(event.keycode), event.press ? True : False,
                          CurrentTime);
    if (m_centre)
        m_centre->endOwnKeyStroke();
    if (trap.sync() != 0)
        qWarning("The paste keystroke was refused by the X server");
}
