/*
 * Checks the text that hotKeyDisplayText shows for a key with modifiers, a key alone and a doubled
 * modifier. The modifiers change their names on the way: Command reads as Ctrl, Control as Super
 * and Option as Alt.
 */
#include "common/HotKeyText.h"
#include "platform/HotKeyCombination.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct TextCase {
    const char* name;
    HotKeyCombination combination;
    QString text;
};

// GoogleTest finds this overload by argument type and names the case in its output instead of
// dumping the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class HotKeyDisplayText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HotKeyDisplayText, ReadsAsOnTheDesktop)
{
    EXPECT_EQ(hotKeyDisplayText(GetParam().combination), GetParam().text);
}

// The result of withKey is dereferenced unchecked, so a case may use only a key and modifiers that
// it accepts.
HotKeyCombination key(int qtKey, quint32 modifiers)
{
    return *HotKeyCombination::withKey(qtKey, modifiers);
}
HotKeyCombination doubled(quint32 modifier)
{
    return *HotKeyCombination::doubledModifier(modifier);
}

using HK = HotKeyCombination;

// The order shown is fixed as Ctrl, Alt, Shift, Super, whatever order the flags are combined in.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotKeyDisplayText,
    ::testing::Values(
        TextCase{"CommandShiftV", key(Qt::Key_V, HK::Command | HK::Shift), "Ctrl+Shift+V"},
        TextCase{"AllModifiersInOrder",
                 key(Qt::Key_K, HK::Control | HK::Shift | HK::Option | HK::Command),
                 "Ctrl+Alt+Shift+Super+K"},
        TextCase{"ControlIsSuper", key(Qt::Key_E, HK::Control), "Super+E"},
        TextCase{"OptionIsAlt", key(Qt::Key_Space, HK::Option), "Alt+Space"},
        TextCase{"FunctionKeyAlone", key(Qt::Key_F5, 0), "F5"},
        TextCase{"Digit", key(Qt::Key_1, HK::Command), "Ctrl+1"},
        TextCase{"ShiftedDigitIsTheDigit", key(Qt::Key_1, HK::Command | HK::Shift), "Ctrl+Shift+1"},
        TextCase{"ShiftedEqualIsTheEqualSign", key(Qt::Key_Equal, HK::Command | HK::Shift), "Ctrl+Shift+="},
        TextCase{"DoubledCommand", doubled(HK::Command), "Ctrl double tap"},
        TextCase{"DoubledControl", doubled(HK::Control), "Super double tap"},
        TextCase{"DoubledShift", doubled(HK::Shift), "Shift double tap"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
