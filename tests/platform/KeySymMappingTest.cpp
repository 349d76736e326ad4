/*
 * Checks how Qt key codes translate to X keysyms and back, and how modifiers translate to X. A
 * table drives the round trip: the key in a row must give exactly the listed keysyms, and those
 * keysyms must lead back to the same key. The plain tests cover what the table cannot hold: keys
 * without a keysym, keysyms that lead to a key but not back, and the two modifier functions, which
 * share the flags of HotKeyCombination.
 */
#include "platform/HotKeyCombination.h"
#include "platform/KeySymMapping.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    int qtKey;
    // Compared as a whole list, so the order counts: the small letter comes before the capital
    // (0x76, then 0x56) and the left key before the right one.
    QList<quint32> keysyms;
};

class KeySymsOfKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySymsOfKey, GivesTheKeysymsAndBack)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(KeySymMapping::keysymsForKey(c.qtKey), c.keysyms);
    // The way back is many to one: 0x76 and 0x56 must both give Qt::Key_V.
    for (quint32 keysym : c.keysyms)
        EXPECT_EQ(KeySymMapping::keyForKeysym(keysym), c.qtKey) << std::hex << keysym;
}

// Keysym values as X defines them (keysymdef.h).
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySymsOfKey,
    ::testing::Values(KeyCase{Qt::Key_V, {0x76, 0x56}},             // v, V
                      KeyCase{Qt::Key_Z, {0x7a, 0x5a}},             // z, Z
                      KeyCase{Qt::Key_1, {0x31}},                   // 1
                      KeyCase{Qt::Key_Comma, {0x2c}},               // comma
                      KeyCase{Qt::Key_Udiaeresis, {0xfc, 0xdc}},    // udiaeresis, Udiaeresis
                      KeyCase{Qt::Key_ssharp, {0xdf}},              // ssharp
                      KeyCase{0x424, {0x6c6, 0x6e6}},               // Cyrillic_ef, Cyrillic_EF
                      KeyCase{0x20ac, {0x20ac}},                    // EuroSign
                      KeyCase{Qt::Key_F1, {0xffbe}},
                      KeyCase{Qt::Key_F12, {0xffc9}},
                      KeyCase{Qt::Key_F35, {0xffe0}},
                      KeyCase{Qt::Key_Space, {0x20}},
                      KeyCase{Qt::Key_Return, {0xff0d}},
                      KeyCase{Qt::Key_Enter, {0xff8d}},             // KP_Enter
                      KeyCase{Qt::Key_Escape, {0xff1b}},
                      KeyCase{Qt::Key_Backtab, {0xfe20}},           // ISO_Left_Tab
                      KeyCase{Qt::Key_PageUp, {0xff55}},            // Prior
                      KeyCase{Qt::Key_Delete, {0xffff}},
                      KeyCase{Qt::Key_Control, {0xffe3, 0xffe4}},   // Control_L, Control_R
                      KeyCase{Qt::Key_NumLock, {0xff7f}},
                      KeyCase{Qt::Key_VolumeUp, {0x1008ff13}}));

TEST(KeySymMapping, KeysWithoutAKeysym)
{
    EXPECT_TRUE(KeySymMapping::keysymsForKey(0).isEmpty());
    EXPECT_TRUE(KeySymMapping::keysymsForKey(Qt::Key_unknown).isEmpty());
    // A key that Qt names can still lack a keysym; the answer is an empty list, as for key 0.
    EXPECT_TRUE(KeySymMapping::keysymsForKey(Qt::Key_LaunchG).isEmpty());
    EXPECT_EQ(KeySymMapping::keyForKeysym(0), 0);
    EXPECT_EQ(KeySymMapping::keyForKeysym(0xfe04), 0); // ISO_Level3_Latch, no Qt key
}

TEST(KeySymMapping, KeypadKeysGiveTheirCharacter)
{
    // Keypad keysyms work in one direction only: 0xffb1 gives Key_1, while the table above expects
    // Key_1 to give 0x31 alone.
    EXPECT_EQ(KeySymMapping::keyForKeysym(0xffb1), Qt::Key_1);        // KP_1
    EXPECT_EQ(KeySymMapping::keyForKeysym(0xffab), Qt::Key_Plus);     // KP_Add
    // A Unicode keysym is 0x1000000 plus the code point. Here that is 0x430, the small letter, and
    // the key code is that of its capital, 0x410.
    EXPECT_EQ(KeySymMapping::keyForKeysym(0x1000430), 0x410);         // Unicode а -> А
}

TEST(KeySymMapping, ModifierKeysymsAreTheCombinationFlags)
{
    // The flag names differ from the key names: Command belongs to the Ctrl keys and Control to
    // Super.
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0xffe3), HotKeyCombination::Command); // Control_L
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0xffe4), HotKeyCombination::Command); // Control_R
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0xffe9), HotKeyCombination::Option);  // Alt_L
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0xffe7), HotKeyCombination::Option);  // Meta_L
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0xffe1), HotKeyCombination::Shift);   // Shift_L
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0xffeb), HotKeyCombination::Control); // Super_L
    // Locks, AltGr and ordinary keys give 0, so they add no flag to a combination.
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0xffe5), 0u);                         // Caps_Lock
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0xfe03), 0u);                         // AltGr
    EXPECT_EQ(KeySymMapping::modifierForKeysym(0x76), 0u);                           // v
}

TEST(KeySymMapping, CombinationFlagsAreTheXModifierMasks)
{
    // Bits of the X core protocol's modifier state. Mod1 and Mod4 are expected here for Option and
    // Control.
    constexpr unsigned shift = 1, control = 4, mod1 = 8, mod4 = 0x40;
    EXPECT_EQ(KeySymMapping::x11ModifierMask(0), 0u);
    EXPECT_EQ(KeySymMapping::x11ModifierMask(HotKeyCombination::Command), control);
    EXPECT_EQ(KeySymMapping::x11ModifierMask(HotKeyCombination::Option), mod1);
    EXPECT_EQ(KeySymMapping::x11ModifierMask(HotKeyCombination::Shift), shift);
    EXPECT_EQ(KeySymMapping::x11ModifierMask(HotKeyCombination::Control), mod4);
    // All four flags together: 1 | 4 | 8 | 0x40 = 0x4d, with no lock bit among them.
    EXPECT_EQ(KeySymMapping::x11ModifierMask(HotKeyCombination::ModifierMask),
              shift | control | mod1 | mod4);
}

} // namespace
