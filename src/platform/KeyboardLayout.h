#pragma once

#include <QString>
#include <QtGlobal>

// What the program asks of the current keyboard layout.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The Qt::Key whose key text (as HotKeyCombination::toText writes it,
    // upper case) is `text`, provided the current layout has a key that
    // types it; 0 when there is none.
    virtual int keyForText(const QString& text) const = 0;
    // The Qt::Key that the key with this X keycode (a key event's native
    // scan code) types without Shift in the current group: "1" for the key
    // that gives "!" with Shift. 0 when the layout has no such key.
    virtual int unshiftedKey(quint32 keycode) const = 0;
};
