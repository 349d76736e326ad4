#pragma once

#include <QString>

// What the program asks of the current keyboard layout.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;

    // The Qt::Key whose key text (as HotKeyCombination::toText writes it,
    // upper case) is `text`, provided the current layout has a key that
    // types it; 0 when there is none.
    virtual int keyForText(const QString& text) const = 0;
};
