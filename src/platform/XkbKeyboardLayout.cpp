/*
 * Answers which keys type which symbols, and the reverse, from the server's keyboard description.
 * Each query that needs the description fetches a new KeyMap and drops it on return, so answers
 * follow the current layout and nothing is cached. KeyMap picks the group and level on each key,
 * while KeySymMapping translates between key symbols and Qt keys. When the display or the
 * description is missing, the queries return 0, an empty result or the caller's fallback.
 */
#include "platform/XkbKeyboardLayout.h"

#include "platform/KeySymMapping.h"
#include "platform/KeyText.h"
#include "platform/X11Display.h"

#include <QKeySequence>
#include <QString>
#include <functional>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xkbcommon/xkbcommon.h>

namespace {

// The keyboard description with its key symbols, freed on scope exit.
class KeyMap final {
public:
    explicit KeyMap(Display* display)
        : m_desc(XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd))
    {
        XkbStateRec state;
        // If the state cannot be read, the group stays 0, the first one.
        if (m_desc && XkbGetState(display, XkbUseCoreKbd, &state) == Success)
            m_group = state.group;
    }
    ~KeyMap()
    {
        if (m_desc)
            XkbFreeKeyboard(m_desc, 0, True);
    }
    KeyMap(const KeyMap&) = delete;
    KeyMap& operator=(const KeyMap&) = delete;

    bool isValid() const { return m_desc != nullptr; }
    int group() const { return m_group; }

    // The group a key uses when `group` is the keyboard's: keys with fewer
    // groups wrap, clamp or redirect it as their group info says.
    int effectiveGroup(int keycode, int group) const
    {
        // Keys without symbols have no groups; returning early also keeps the modulo below from
        // dividing by zero.
        const int groups = XkbKeyNumGroups(m_desc, keycode);
        if (groups == 0)
            return -1;
        if (group < groups)
            return group;
        const unsigned char info = XkbKeyGroupInfo(m_desc, keycode);
        // For a key with 2 groups and keyboard group 2, clamping gives group 1 and wrapping gives
        // 2 % 2 = 0.
        switch (XkbOutOfRangeGroupAction(info)) {
        case XkbClampIntoRange:
            return groups - 1;
        case XkbRedirectIntoRange: {
            const int redirect = XkbOutOfRangeGroupNumber(info);
            // A redirect to a group the key does not have falls back to its first group.
            return redirect < groups ? redirect : 0;
        }
        default:
            return group % groups;
        }
    }

    // Calls visit(keycode, level, keysym) for every symbol of the group on
    // each key; stops when it returns true.
    bool forEachSymbol(int group, const std::function<bool(int, int, quint32)>& visit) const
    {
        // The order is part of the contract: keycodes ascend, and levels ascend within a key. The
        // result tells whether a visitor stopped the walk.
        for (int keycode = m_desc->min_key_code; keycode <= m_desc->max_key_code; ++keycode) {
            const int keyGroup = effectiveGroup(keycode, group);
            if (keyGroup < 0)
                continue;
            // The width is the number of levels in this group and can differ from key to key.
            const int width = XkbKeyGroupWidth(m_desc, keycode, keyGroup);
            for (int level = 0; level < width; ++level) {
                const KeySym keysym = XkbKeySymEntry(m_desc, keycode, level, keyGroup);
                if (keysym != NoSymbol && visit(keycode, level, quint32(keysym)))
                    return true;
            }
        }
        return false;
    }

    // The symbol on the key's level in the group (as effectiveGroup maps
    // it); NoSymbol for a keycode outside the keyboard.
    quint32 symbol(int keycode, int level, int group) const
    {
        if (keycode < m_desc->min_key_code || keycode > m_desc->max_key_code)
            return NoSymbol;
        // The level is checked against this key's own width, as reading past it would return a
        // symbol of another group or key.
        const int keyGroup = effectiveGroup(keycode, group);
        if (keyGroup < 0 || level >= XkbKeyGroupWidth(m_desc, keycode, keyGroup))
            return NoSymbol;
        return quint32(XkbKeySymEntry(m_desc, keycode, level, keyGroup));
    }

    int groupCount() const
    {
        // Starts at 1, so a caller looping over the groups tries at least group 0.
        int most = 1;
        for (int keycode = m_desc->min_key_code; keycode <= m_desc->max_key_code; ++keycode)
            most = std::max(most, int(XkbKeyNumGroups(m_desc, keycode)));
        return most;
    }

private:
    XkbDescPtr m_desc;
    int m_group = 0;
};

// The Qt::Key named by the key text as the text form writes it ("V", "F5",
// "SPACE", "MEDIAPLAY"); besides, whatever Qt's portable key text reads as
// one key without modifiers.
int keyNamedBy(const QString& text)
{
    if (const int key = keyForKeyText(text))
        return key;
    // A single character that the first lookup did not know is not tried further. Counting code
    // points makes a surrogate pair one character, not two.
    if (text.toUcs4().size() < 2)
        return 0;
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // "Ctrl+V" is refused for its modifier and "F1, F2" for having two keys.
    if (sequence.count() != 1 || sequence[0].keyboardModifiers() != Qt::NoModifier)
        return 0;
    const int key = int(sequence[0].key());
    return key == Qt::Key_unknown ? 0 : key;
}

} // namespace

XkbKeyboardLayout::XkbKeyboardLayout() : XkbKeyboardLayout(X11Display::qt()) {}

XkbKeyboardLayout::XkbKeyboardLayout(_XDisplay* display) : m_display(display) {}

int XkbKeyboardLayout::keyForText(const QString& text) const
{
    if (!m_display)
        return 0;
    const int key = keyNamedBy(text);
    const QList<quint32> keysyms = KeySymMapping::keysymsForKey(key);
    if (keysyms.isEmpty())
        return 0;
    const KeyMap map(m_display);
    if (!map.isValid())
        return 0;
    // A symbol on any level counts, so a key reached only with Shift is found too. A known key
    // that the current group cannot type gives 0.
    const bool found = map.forEachSymbol(map.group(), [&](int, int, quint32 keysym) {
        return keysyms.contains(keysym);
    });
    return found ? key : 0;
}

int XkbKeyboardLayout::unshiftedKey(quint32 keycode) const
{
    // X keycodes fit in 8 bits; the test also keeps the cast to int below in range.
    if (!m_display || keycode > 255)
        return 0;
    const KeyMap map(m_display);
    if (!map.isValid())
        return 0;
    // Level 0 is what the key types without Shift or other level modifiers.
    const quint32 keysym = map.symbol(int(keycode), 0, map.group());
    return keysym == NoSymbol ? 0 : KeySymMapping::keyForKeysym(keysym);
}

int XkbKeyboardLayout::keycodeForCharacter(char32_t character, int fallback) const
{
    if (!m_display)
        return fallback;
    const quint32 wanted = xkb_utf32_to_keysym(character);
    const KeyMap map(m_display);
    if (wanted == XKB_KEY_NoSymbol || !map.isValid())
        return fallback;
    int best = 0;
    int bestLevel = 0;
    map.forEachSymbol(map.group(), [&](int keycode, int level, quint32 keysym) {
        // The lowest level wins, and the lower keycode among equals. With the character on level 1
        // of key 20 and level 0 of key 30, key 20 is taken first, then replaced by 30. Since X
        // keycodes start at 8, 0 can mean none found.
        if (keysym == wanted && (best == 0 || level < bestLevel)) {
            best = keycode;
            bestLevel = level;
        }
        // Nothing beats level 0, so the walk ends there.
        return best != 0 && bestLevel == 0;
    });
    return best != 0 ? best : fallback;
}

QList<int> XkbKeyboardLayout::keycodesForKey(int qtKey) const
{
    const QList<quint32> keysyms = KeySymMapping::keysymsForKey(qtKey);
    if (!m_display || keysyms.isEmpty())
        return {};
    const KeyMap map(m_display);
    if (!map.isValid())
        return {};
    QList<int> keycodes;
    const auto collect = [&](int keycode, int, quint32 keysym) {
        // The same symbol may sit on several levels of one key, which must still be listed once.
        if (keysyms.contains(keysym) && !keycodes.contains(keycode))
            keycodes.append(keycode);
        return false;
    };
    map.forEachSymbol(map.group(), collect);
    // Other groups are searched only when the current one has no such key, from group 0 up to the
    // first that has it; results of different groups are not mixed.
    for (int group = 0; keycodes.isEmpty() && group < map.groupCount(); ++group)
        map.forEachSymbol(group, collect);
    return keycodes;
}

std::array<quint32, 256> XkbKeyboardLayout::modifierKeys() const
{
    std::array<quint32, 256> modifiers{};
    if (!m_display)
        return modifiers;
    const KeyMap map(m_display);
    if (!map.isValid())
        return modifiers;
    map.forEachSymbol(map.group(), [&](int keycode, int level, quint32 keysym) {
        // The table is indexed by keycode and looks at level 0 alone, so a modifier symbol that
        // needs Shift does not mark its key. Keys without a symbol there keep 0.
        if (level == 0 && keycode < 256)
            modifiers[size_t(keycode)] = KeySymMapping::modifierForKeysym(keysym);
        return false;
    });
    return modifiers;
}
