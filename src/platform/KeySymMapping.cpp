/*
 * Translates key codes and modifier flags between Qt, X11 and HotKeyCombination without keeping
 * any state. Both key directions go through the same stages: function keys by arithmetic, then the
 * table of named keys, then conversion by Unicode character. The stages must agree in both
 * directions, or a key grabbed through one would be reported as a different key by the other.
 */
#include "platform/KeySymMapping.h"

#include "platform/HotKeyCombination.h"

#include <QChar>
#include <Qt>
#include <array>
#include <utility>

#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

namespace {

struct KeyPair {
    int qtKey;
    quint32 keysym;
};

// Keys that type no character. Where two keysyms give one Qt key, the first
// is the one we grab and post.
constexpr std::array kNamedKeys{
    KeyPair{Qt::Key_Escape, XK_Escape},
    KeyPair{Qt::Key_Tab, XK_Tab},
    KeyPair{Qt::Key_Backtab, XK_ISO_Left_Tab},
    KeyPair{Qt::Key_Backspace, XK_BackSpace},
    KeyPair{Qt::Key_Return, XK_Return},
    KeyPair{Qt::Key_Enter, XK_KP_Enter},
    KeyPair{Qt::Key_Insert, XK_Insert},
    KeyPair{Qt::Key_Delete, XK_Delete},
    KeyPair{Qt::Key_Pause, XK_Pause},
    KeyPair{Qt::Key_Print, XK_Print},
    KeyPair{Qt::Key_SysReq, XK_Sys_Req},
    KeyPair{Qt::Key_Clear, XK_Clear},
    KeyPair{Qt::Key_Home, XK_Home},
    KeyPair{Qt::Key_End, XK_End},
    KeyPair{Qt::Key_Left, XK_Left},
    KeyPair{Qt::Key_Up, XK_Up},
    KeyPair{Qt::Key_Right, XK_Right},
    KeyPair{Qt::Key_Down, XK_Down},
    KeyPair{Qt::Key_PageUp, XK_Prior},
    KeyPair{Qt::Key_PageDown, XK_Next},
    KeyPair{Qt::Key_Menu, XK_Menu},
    KeyPair{Qt::Key_Help, XK_Help},
    KeyPair{Qt::Key_Space, XK_space},
    KeyPair{Qt::Key_VolumeDown, XF86XK_AudioLowerVolume},
    KeyPair{Qt::Key_VolumeMute, XF86XK_AudioMute},
    KeyPair{Qt::Key_VolumeUp, XF86XK_AudioRaiseVolume},
    KeyPair{Qt::Key_MediaPlay, XF86XK_AudioPlay},
    KeyPair{Qt::Key_MediaStop, XF86XK_AudioStop},
    KeyPair{Qt::Key_MediaPrevious, XF86XK_AudioPrev},
    KeyPair{Qt::Key_MediaNext, XF86XK_AudioNext},
    KeyPair{Qt::Key_Calculator, XF86XK_Calculator},
    KeyPair{Qt::Key_HomePage, XF86XK_HomePage},
    KeyPair{Qt::Key_LaunchMail, XF86XK_Mail},
    KeyPair{Qt::Key_Search, XF86XK_Search},
    KeyPair{Qt::Key_Shift, XK_Shift_L},
    KeyPair{Qt::Key_Shift, XK_Shift_R},
    KeyPair{Qt::Key_Control, XK_Control_L},
    KeyPair{Qt::Key_Control, XK_Control_R},
    KeyPair{Qt::Key_Alt, XK_Alt_L},
    KeyPair{Qt::Key_Alt, XK_Alt_R},
    KeyPair{Qt::Key_Meta, XK_Meta_L},
    KeyPair{Qt::Key_Meta, XK_Meta_R},
    KeyPair{Qt::Key_Super_L, XK_Super_L},
    KeyPair{Qt::Key_Super_R, XK_Super_R},
    KeyPair{Qt::Key_AltGr, XK_ISO_Level3_Shift},
    KeyPair{Qt::Key_CapsLock, XK_Caps_Lock},
    KeyPair{Qt::Key_NumLock, XK_Num_Lock},
    KeyPair{Qt::Key_ScrollLock, XK_Scroll_Lock},
};

// Both ranges are contiguous, so one offset serves for both directions. As a count it makes an
// exclusive upper bound: F1 + 35 is the first value past F35.
constexpr int kFunctionKeys = 35; // Qt::Key_F1 .. Qt::Key_F35, XK_F1 .. XK_F35

// Space is left out because the named table already covers it.
bool isCharacterKey(int qtKey)
{
    // Qt numbers the keys that type a character by that character's code
    // point; its named keys start at 0x01000000.
    return qtKey > 0x20 && qtKey < 0x01000000 && qtKey != Qt::Key_unknown;
}

} // namespace

QList<quint32> KeySymMapping::keysymsForKey(int qtKey)
{
    // F5 lies 4 above Key_F1 and so becomes XK_F1 + 4, which is XK_F5.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys)
        return {quint32(XK_F1 + (qtKey - Qt::Key_F1))};
    QList<quint32> keysyms;
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.qtKey == qtKey)
            keysyms.append(pair.keysym);
    }
    // A named key is finished here, and so is a key that is neither named nor a character, which
    // returns the empty list.
    if (!keysyms.isEmpty() || !isCharacterKey(qtKey))
        return keysyms;

    const char32_t upper = char32_t(qtKey);
    const char32_t lower = QChar::toLower(upper);
    // Lower case comes first, so Key_A (0x41) gives the keysyms of "a" and then "A". A character
    // without case, such as "1", gives the same keysym twice and is listed once.
    for (char32_t character : {lower, upper}) {
        const quint32 keysym = xkb_utf32_to_keysym(character);
        if (keysym != XKB_KEY_NoSymbol && !keysyms.contains(keysym))
            keysyms.append(keysym);
    }
    return keysyms;
}

int KeySymMapping::keyForKeysym(quint32 keysym)
{
    if (keysym >= XK_F1 && keysym < XK_F1 + kFunctionKeys)
        return Qt::Key_F1 + int(keysym - XK_F1);
    // The table has to be searched before the character conversion: Escape, Tab, space and Delete
    // also convert to characters, but to ones that the filter below rejects.
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.keysym == keysym)
            return pair.qtKey;
    }
    // Keypad keys type their character but are told apart by Qt's keypad
    // modifier, not by their key code.
    const char32_t character = xkb_keysym_to_utf32(keysym);
    // A keysym without a character converts to 0, so this test rejects it together with the
    // control characters.
    if (character <= 0x20 || character == 0x7f || (character >= 0x80 && character < 0xa0))
        return 0;
    // Both cases meet in one key: "a" (0x61) and "A" (0x41) both give Key_A.
    return int(QChar::toUpper(character));
}

// Left and right keys share one flag, so callers cannot tell the sides apart. Lock keys and AltGr
// give 0 like any ordinary key.
quint32 KeySymMapping::modifierForKeysym(quint32 keysym)
{
    switch (keysym) {
    case XK_Control_L:
    case XK_Control_R:
        return HotKeyCombination::Command;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return HotKeyCombination::Option;
    case XK_Shift_L:
    case XK_Shift_R:
        return HotKeyCombination::Shift;
    case XK_Super_L:
    case XK_Super_R:
        return HotKeyCombination::Control;
    default:
        return 0;
    }
}

unsigned KeySymMapping::x11ModifierMask(quint32 modifiers)
{
    constexpr std::array<std::pair<quint32, unsigned>, 4> masks{{
        {HotKeyCombination::Command, ControlMask},
        {HotKeyCombination::Option, Mod1Mask},
        {HotKeyCombination::Shift, ShiftMask},
        {HotKeyCombination::Control, Mod4Mask},
    }};
    // Bits outside the four flags are ignored. Command with Shift gives ControlMask | ShiftMask,
    // that is 4 | 1 = 5; no flags give 0.
    unsigned mask = 0;
    for (const auto& [flag, x11Mask] : masks) {
        if (modifiers & flag)
            mask |= x11Mask;
    }
    return mask;
}
