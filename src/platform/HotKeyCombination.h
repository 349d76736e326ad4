#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <optional>

class KeyboardLayout;

// A global hot key: one key (a Qt::Key) with modifier flags, or one
// double-tapped modifier. The flag values are the ones the stored archives
// and the CSV text form use; on Linux Command means Ctrl, Option Alt,
// Shift Shift and Control Super.
class HotKeyCombination final {
public:
    enum Modifier : quint32 {
        Control = 0x40000, // Super
        Option = 0x80000,  // Alt
        Shift = 0x20000,
        Command = 0x100000, // Ctrl
    };
    static constexpr quint32 ModifierMask = Control | Option | Shift | Command;

    // A key with modifiers. Refused (nullopt) for no key, a value outside
    // Qt's key range, a modifier key itself, or flags outside ModifierMask.
    static std::optional<HotKeyCombination> withKey(int qtKey, quint32 modifiers);
    // The double tap of exactly one modifier; refused for anything else.
    static std::optional<HotKeyCombination> doubledModifier(quint32 modifier);

    int key() const { return m_key; }               // 0 for a doubled modifier
    quint32 modifiers() const { return m_modifiers; } // the doubled one for a double tap
    bool isDoubledModifier() const { return m_doubled; }

    bool operator==(const HotKeyCombination& other) const = default;

    // What the shortcut recorder records, and all that the snippet import
    // takes: a double-tapped modifier, a key with Ctrl, Alt or Super, or a
    // function key with any modifiers. Anything else (a letter alone or with
    // Shift) would take a key away from typing in every program. Escape is
    // never one: it ends a recording.
    bool isRecordable() const;

    // The text form of the snippet CSV file and the snippet list:
    // modifier symbols, always in the order ⌃⌥⇧⌘, one blank, then the key
    // text (platform/KeyText.h, upper case; "SPACE" for the space bar) or
    // "double tap".
    QString toText() const;
    // Reads the text form: symbols in any order and anywhere, blanks
    // ignored, except that a key part of blanks only is the space bar; a
    // text holding "double tap" (in these letters) is the double tap of its
    // first symbol in the order ⌃⌥⇧⌘. Sets *error (when given) and returns
    // nullopt when the key part names no key of the layout; returns nullopt
    // without error when the parts form no combination.
    static std::optional<HotKeyCombination> fromText(const QString& text,
                                                     const KeyboardLayout& layout,
                                                     bool* error = nullptr);

private:
    HotKeyCombination(int key, quint32 modifiers, bool doubled)
        : m_key(key), m_modifiers(modifiers), m_doubled(doubled) {}

    int m_key = 0;
    quint32 m_modifiers = 0;
    bool m_doubled = false;
};

Q_DECLARE_METATYPE(HotKeyCombination)
