#pragma once

#include <QByteArray>
#include <optional>

class HotKeyCombination;

// The stored form of a hot key (settings and Snippet.hotkey): a keyed
// archive whose root object is of class "HotKeyCombination" with the members
// "key" (the Qt::Key, 0 for a double tap), "modifiers" (the flag values of
// HotKeyCombination) and "doubledModifiers".
class HotKeyArchive final {
public:
    static QByteArray archive(const HotKeyCombination& combination);
    // nullopt when the data is unreadable: not a keyed archive, a root of
    // another class, a member missing, or values that form no combination.
    static std::optional<HotKeyCombination> decode(const QByteArray& data);

    HotKeyArchive() = delete;
};
