#pragma once

#include <QList>
#include <QtGlobal>

// Pure translations between Qt's key codes and X keysyms; no display needed.
class KeySymMapping final {
public:
    // The keysyms that give the Qt::Key: the named keysym of a function or
    // editing key, or the lower- and upper-case keysyms of a character key.
    // Empty for keys without a keysym (Qt::Key_unknown, modifiers included).
    static QList<quint32> keysymsForKey(int qtKey);
    // The Qt::Key that a keysym gives (a character key as Qt numbers it: its
    // upper-case code point); 0 when Qt has no key for it.
    static int keyForKeysym(quint32 keysym);
    // The HotKeyCombination modifier flag of a modifier keysym (Ctrl is
    // Command, Alt Option, Shift Shift, Super Control); 0 for other keysyms.
    static quint32 modifierForKeysym(quint32 keysym);
    // The X modifier mask of HotKeyCombination modifier flags.
    static unsigned x11ModifierMask(quint32 modifiers);
};
