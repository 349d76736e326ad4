#pragma once

#include "platform/KeyboardLayout.h"

#include <QList>
#include <QtGlobal>
#include <array>

struct _XDisplay;

// The keyboard layout of the X server's core keyboard, read through XKB, in
// its current group (the layout the user has switched to).
class XkbKeyboardLayout final : public KeyboardLayout {
public:
    // On Qt's X11 connection; without one, no key is found.
    XkbKeyboardLayout();
    explicit XkbKeyboardLayout(_XDisplay* display);

    bool isAvailable() const { return m_display != nullptr; }
    _XDisplay* display() const { return m_display; }

    int keyForText(const QString& text) const override;
    int unshiftedKey(quint32 keycode) const override;

    // The keycode that types the character in the current group, an
    // unshifted one first; fallback when the group has none.
    int keycodeForCharacter(char32_t character, int fallback) const;
    // The keycodes of the keys that give the Qt::Key in the current group;
    // when that group has none, those of any group (so that Ctrl+V stays on
    // the V key under a layout without Latin letters). Empty when none has.
    QList<int> keycodesForKey(int qtKey) const;
    // The HotKeyCombination modifier flag of the key on each keycode (from
    // the key's first level in the current group); 0 for other keys.
    std::array<quint32, 256> modifierKeys() const;

private:
    _XDisplay* m_display;
};
