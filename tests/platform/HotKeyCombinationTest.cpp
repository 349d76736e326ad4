/*
 * Checks hot key combinations: how they are built, written as text, read back, and which of them
 * may be recorded. A combination is either a key with modifier flags or a double tap of one
 * modifier. Reading takes the modifier symbols and the blank out of the text and asks a keyboard
 * layout for the key that is left, here a fake one that notes each lookup. The tests of
 * keyTextForKey and keyForKeyText cover the key names that this text form relies on.
 */
#include "platform/HotKeyCombination.h"
#include "platform/KeyText.h"
#include "support/FakeKeyboardLayout.h"
#include "support/GTestPrinters.h"

#include <QMetaEnum>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using HK = HotKeyCombination;

// Unwraps the optional for combinations that must be valid. A refused one throws from value()
// instead of passing as an empty expectation.
HK withKey(int key, quint32 modifiers)
{
    return HK::withKey(key, modifiers).value();
}

HK doubled(quint32 modifier)
{
    return HK::doubledModifier(modifier).value();
}

struct WriteCase {
    const char* name;
    HK combination;
    // UTF-16, so that the symbols can be written directly in u"" literals.
    const char16_t* text;
};

class HotKeyToTextTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(HotKeyToTextTest, WritesSymbolsBlankAndKey)
{
    EXPECT_EQ(GetParam().combination.toText(), QString::fromUtf16(GetParam().text));
}

// The symbols come in the fixed order ⌃⌥⇧⌘ whatever the order of the flags, so Command | Shift
// with V gives "⇧⌘ V". The blank is written even without modifiers, which makes F5 alone " F5".
// The key is named without regard to Shift: Shift with 1 stays "1".
INSTANTIATE_TEST_SUITE_P(
    Combinations, HotKeyToTextTest,
    ::testing::Values(
        WriteCase{"command_shift_v", withKey(Qt::Key_V, HK::Command | HK::Shift), u"⇧⌘ V"},
        WriteCase{"option_command_c", withKey(Qt::Key_C, HK::Option | HK::Command), u"⌥⌘ C"},
        WriteCase{"all_modifiers_in_fixed_order", withKey(Qt::Key_A, HK::ModifierMask), u"⌃⌥⇧⌘ A"},
        WriteCase{"digit", withKey(Qt::Key_1, HK::Command), u"⌘ 1"},
        WriteCase{"no_modifiers_begins_with_the_blank", withKey(Qt::Key_F5, 0), u" F5"},
        WriteCase{"named_key_upper_case", withKey(Qt::Key_Escape, HK::Control), u"⌃ ESC"},
        WriteCase{"punctuation", withKey(Qt::Key_Comma, HK::Command), u"⌘ ,"},
        WriteCase{"latin_letter", withKey(Qt::Key_Adiaeresis, HK::Option), u"⌥ Ä"},
        WriteCase{"space_by_name", withKey(Qt::Key_Space, HK::Command), u"⌘ SPACE"},
        WriteCase{"shifted_digit_is_the_digit", withKey(Qt::Key_1, HK::Shift | HK::Command), u"⇧⌘ 1"},
        WriteCase{"double_tap_command", doubled(HK::Command), u"⌘ double tap"},
        WriteCase{"double_tap_control", doubled(HK::Control), u"⌃ double tap"}),
    [](const auto& info) { return std::string(info.param.name); });

// The error flag is separate from the result, because there are two ways to get no combination.
// Text that cannot be read sets it, while text that is understood but names something not allowed,
// such as "⌘ Shift", leaves it false.
struct ReadCase {
    const char* name;
    const char16_t* text;
    std::optional<HK> expected;
    bool error;
};

class HotKeyFromTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HotKeyFromTextTest, ReadsTheTextForm)
{
    FakeKeyboardLayout layout;
    // Starts as the opposite of the expected value, so the test passes only if fromText writes the
    // flag in both cases.
    bool error = !GetParam().error;
    EXPECT_EQ(HK::fromText(QString::fromUtf16(GetParam().text), layout, &error), GetParam().expected);
    EXPECT_EQ(error, GetParam().error);
}

// Built during static initialisation, before main, and shared by the rows that spell the same
// combination in different ways.
const HK CommandShiftV = withKey(Qt::Key_V, HK::Command | HK::Shift);

// The first blank after the symbols is the separator and a further one is the Space key, so "⌘  "
// is Command with Space while "⌘ " has no key and is an error. A text with the marker "double tap"
// drops any key, as the V in "⌘ V double tap". Of several symbols it takes the first in the order
// ⌃⌥⇧⌘, not in the text, so "⌘⌥ double tap" is a double tap of Option.
INSTANTIATE_TEST_SUITE_P(
    Texts, HotKeyFromTextTest,
    ::testing::Values(
        ReadCase{"double_tap_command", u"⌘ double tap", doubled(HK::Command), false},
        ReadCase{"double_tap_without_modifier_is_refused", u"double tap", std::nullopt, false},
        ReadCase{"double_tap_ignores_the_key", u"⌘ V double tap", doubled(HK::Command), false},
        ReadCase{"double_tap_takes_the_first_symbol_in_order", u"⌘⌥ double tap", doubled(HK::Option), false},
        ReadCase{"double_tap_marker_is_case_sensitive", u"⌘ Double Tap", std::nullopt, true},
        ReadCase{"written_order", u"⇧⌘ V", CommandShiftV, false},
        ReadCase{"other_order", u"⌘⇧ V", CommandShiftV, false},
        ReadCase{"no_blank", u"⇧⌘V", CommandShiftV, false},
        ReadCase{"blanks_everywhere", u" ⌘ ⇧  V ", CommandShiftV, false},
        ReadCase{"symbols_after_the_key", u"V⌘⇧", CommandShiftV, false},
        ReadCase{"small_letter", u"⌘⇧ v", CommandShiftV, false},
        ReadCase{"all_modifiers", u"⌃⌥⇧⌘ A", withKey(Qt::Key_A, HK::ModifierMask), false},
        ReadCase{"no_modifiers", u" F5", withKey(Qt::Key_F5, 0), false},
        ReadCase{"named_key_any_case", u"⌃ Esc", withKey(Qt::Key_Escape, HK::Control), false},
        ReadCase{"modifier_in_letters", u"Ctrl+V", std::nullopt, true},
        ReadCase{"two_keys", u"⌘ VV", std::nullopt, true},
        ReadCase{"space_by_name", u"⌘ SPACE", withKey(Qt::Key_Space, HK::Command), false},
        ReadCase{"space_by_name_any_case", u"⌥⌘ Space", withKey(Qt::Key_Space, HK::Option | HK::Command), false},
        ReadCase{"space_as_a_blank_key_part", u"⌘  ", withKey(Qt::Key_Space, HK::Command), false},
        ReadCase{"space_as_several_blanks", u"⇧⌘   ", withKey(Qt::Key_Space, HK::Shift | HK::Command), false},
        ReadCase{"space_without_modifiers", u"  ", withKey(Qt::Key_Space, 0), false},
        ReadCase{"only_the_separating_blank", u"⌘ ", std::nullopt, true},
        ReadCase{"blanks_between_symbols_are_no_key", u"⌘ ⇧ ", std::nullopt, true},
        ReadCase{"one_blank", u" ", std::nullopt, true},
        ReadCase{"shifted_digit", u"⇧⌘ 1", withKey(Qt::Key_1, HK::Shift | HK::Command), false},
        ReadCase{"older_shifted_symbol_still_loads", u"⇧⌘ !", withKey(Qt::Key_Exclam, HK::Shift | HK::Command),
                 false},
        ReadCase{"only_symbols", u"⌘⇧", std::nullopt, true},
        ReadCase{"empty", u"", std::nullopt, true},
        ReadCase{"modifier_key_is_refused", u"⌘ Shift", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Removing Q from the layout makes a well-formed text unreadable, which shows that the key comes
// from the layout and not from a fixed table.
TEST(HotKeyFromText, AsksTheLayoutForTheKeyText)
{
    FakeKeyboardLayout layout;
    layout.removeKey(QStringLiteral("Q"));
    bool error = false;
    EXPECT_EQ(HK::fromText(QStringLiteral("⌘ Q"), layout, &error), std::nullopt);
    EXPECT_TRUE(error);
    // A single lookup, with symbol and blank already removed. It is checked before the calls
    // below, which ask the layout again.
    EXPECT_EQ(layout.lookups(), QStringList{QStringLiteral("Q")});

    // The error pointer may be left out.
    EXPECT_EQ(HK::fromText(QStringLiteral("⌘ Q"), layout), std::nullopt);
    // W is still in the layout, so the failures above come from the missing Q alone.
    EXPECT_EQ(HK::fromText(QStringLiteral("⌘ W"), layout), withKey(Qt::Key_W, HK::Command));
}

// Writes 55 keys with each of the 16 sets of modifiers and expects the same combination back. A
// change to toText or to fromText alone breaks this test if the two no longer agree.
TEST(HotKeyText, WrittenCombinationsReadBack)
{
    std::vector<int> keys;
    for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
        keys.push_back(key);
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
        keys.push_back(key);
    // Plus, comma and Space are the delicate ones here, since their characters can also separate
    // keys or parts of a text.
    for (int key : {Qt::Key_F1, Qt::Key_F12, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Home,
                    Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Minus, Qt::Key_Slash,
                    Qt::Key_Plus, Qt::Key_Comma, Qt::Key_Adiaeresis, Qt::Key_MediaPlay, Qt::Key_Launch0,
                    Qt::Key_VolumeDown, Qt::Key_Space, Qt::Key_Exclam})
        keys.push_back(key);

    FakeKeyboardLayout layout;
    for (int key : keys) {
        // Each bit of the counter stands for one entry of the modifier array: subset 5 has bits 0
        // and 2 and gives Control | Shift. The counter cannot serve as the flags itself, as
        // withKey refuses a value like 0x1.
        for (quint32 subset = 0; subset <= 0xf; ++subset) {
            quint32 flags = 0;
            const quint32 modifiers[] = {HK::Control, HK::Option, HK::Shift, HK::Command};
            for (int bit = 0; bit < 4; ++bit) {
                if (subset & (1u << bit))
                    flags |= modifiers[bit];
            }
            const HK combination = withKey(key, flags);
            // Set to true beforehand, so a successful read has to clear it.
            bool error = true;
            EXPECT_EQ(HK::fromText(combination.toText(), layout, &error), combination)
                << combination.toText().toStdString();
            EXPECT_FALSE(error);
        }
    }
    // Double taps have no key and take another path through both functions, so they are checked
    // apart from the loop above.
    for (quint32 modifier : {HK::Control, HK::Option, HK::Shift, HK::Command})
        EXPECT_EQ(HK::fromText(doubled(modifier).toText(), layout), doubled(modifier));
}

TEST(KeyText, KeysWithoutAReadableNameHaveNoText)
{
    EXPECT_EQ(keyTextForKey(Qt::Key_Dead_Grave), QString());
    EXPECT_EQ(keyTextForKey(Qt::Key_unknown), QString());
    EXPECT_EQ(keyTextForKey(0), QString());
    // Such a combination can still be built, but its text ends after the separating blank.
    // fromText reports an error for "⌘ ", so it cannot be stored as text and read back.
    EXPECT_EQ(HK::withKey(Qt::Key_Dead_Grave, HK::Command)->toText(), QStringLiteral("⌘ "));
}

// Goes through the names that Qt's meta-object system knows for Qt::Key, so keys of the installed
// Qt are covered without a list here. Names that share a value are checked once for each name.
TEST(KeyText, EveryTextOfAKeyNamesThatKey)
{
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    int named = 0;
    for (int i = 0; i < keys.keyCount(); ++i) {
        const int key = keys.value(i);
        const QString text = keyTextForKey(key);
        if (text.isEmpty())
            continue;
        ++named;
        // Qt gives a key that types a letter the upper case of that letter
        // (µ arrives as Μ), so that is what its text names.
        const int expected = key < Qt::Key_Escape ? int(QChar::toUpper(char32_t(key))) : key;
        EXPECT_EQ(keyForKeyText(text), expected) << keys.key(i);
    }
    // Keys without a text are skipped above, so the loop would also pass if keyTextForKey returned
    // nothing at all. This lower bound rules that out.
    EXPECT_GT(named, 200);
}

TEST(KeyText, NamesOnlySingleKeysWithoutModifiers)
{
    EXPECT_EQ(keyForKeyText(QStringLiteral("A")), int(Qt::Key_A));
    EXPECT_EQ(keyForKeyText(QStringLiteral("ä")), int(Qt::Key_Adiaeresis));
    // ß stays as it is, because upper-casing it to "SS" would make two letters that no longer name
    // one key.
    EXPECT_EQ(keyTextForKey(Qt::Key_ssharp), QStringLiteral("ß"));
    EXPECT_EQ(keyForKeyText(QStringLiteral("ß")), int(Qt::Key_ssharp));
    EXPECT_EQ(keyForKeyText(QStringLiteral("PGDOWN")), int(Qt::Key_PageDown));
    EXPECT_EQ(keyForKeyText(QStringLiteral("MediaPlay")), int(Qt::Key_MediaPlay));
    EXPECT_EQ(keyTextForKey(Qt::Key_MediaPlay), QStringLiteral("MEDIAPLAY"));
    // Plus and comma are keys when they stand alone, although they join keys in a text like
    // "CTRL+V" or "A,B", which is refused below.
    EXPECT_EQ(keyForKeyText(QStringLiteral("+")), int(Qt::Key_Plus));
    EXPECT_EQ(keyForKeyText(QStringLiteral(",")), int(Qt::Key_Comma));
    EXPECT_EQ(keyTextForKey(Qt::Key_Space), QStringLiteral("SPACE"));
    EXPECT_EQ(keyForKeyText(QStringLiteral("SPACE")), int(Qt::Key_Space));
    EXPECT_EQ(keyForKeyText(QStringLiteral("space")), int(Qt::Key_Space));
    // Zero means that the text names no single key. "PAGEUP" is among these, as the page keys go
    // by their short names, like "PGDOWN" above.
    for (const char* text : {"", "CTRL+V", "A,B", "SPACES", "PAGEUP", "\t", "Ctrl+"})
        EXPECT_EQ(keyForKeyText(QString::fromLatin1(text)), 0) << text;
}

struct RecordableCase {
    const char* name;
    HK combination;
    bool recordable;
};

// Names the case in failure output, as a combination has no readable form of its own there.
void PrintTo(const RecordableCase& c, std::ostream* os) { *os << c.name; }

class HotKeyRecordable : public ::testing::TestWithParam<RecordableCase> {};

TEST_P(HotKeyRecordable, LeavesTypingKeysAlone)
{
    EXPECT_EQ(GetParam().combination.isRecordable(), GetParam().recordable);
}

// A key needs Command, Option or Control to be recordable. Shift is not enough, since Shift with A
// is ordinary typing. Function keys up to F35 are free of this rule, and so are double taps, even
// of Shift. Escape stays out even with Command, because it ends a recording.
INSTANTIATE_TEST_SUITE_P(
    Combinations, HotKeyRecordable,
    ::testing::Values(
        RecordableCase{"CtrlLetter", withKey(Qt::Key_V, HK::Command), true},
        RecordableCase{"AltLetter", withKey(Qt::Key_V, HK::Option), true},
        RecordableCase{"SuperLetter", withKey(Qt::Key_V, HK::Control), true},
        RecordableCase{"CtrlShiftSpace", withKey(Qt::Key_Space, HK::Command | HK::Shift), true},
        RecordableCase{"FunctionKeyAlone", withKey(Qt::Key_F5, 0), true},
        RecordableCase{"LastFunctionKeyWithShift", withKey(Qt::Key_F35, HK::Shift), true},
        RecordableCase{"DoubleTapOfShift", doubled(HK::Shift), true},
        RecordableCase{"DoubleTapOfCtrl", doubled(HK::Command), true},
        RecordableCase{"LetterAlone", withKey(Qt::Key_A, 0), false},
        RecordableCase{"ShiftLetter", withKey(Qt::Key_A, HK::Shift), false},
        RecordableCase{"ShiftDigit", withKey(Qt::Key_1, HK::Shift), false},
        RecordableCase{"SpaceAlone", withKey(Qt::Key_Space, 0), false},
        RecordableCase{"ReturnAlone", withKey(Qt::Key_Return, 0), false},
        RecordableCase{"CtrlEscapeEndsARecording", withKey(Qt::Key_Escape, HK::Command), false}),
    [](const auto& info) { return std::string(info.param.name); });

// withKey and doubledModifier answer with an empty optional instead of a combination that could
// never be pressed.
TEST(HotKeyCombinationType, RefusesWhatIsNoCombination)
{
    EXPECT_FALSE(HK::withKey(0, HK::Command));
    EXPECT_FALSE(HK::withKey(Qt::Key_Shift, HK::Command));
    EXPECT_FALSE(HK::withKey(Qt::Key_unknown, 0));
    // Modifiers packed into the key code, as Qt does in its key sequences, are refused. They have
    // to come in the second argument.
    EXPECT_FALSE(HK::withKey(Qt::Key_A | int(Qt::ControlModifier), 0));
    // 0x1 lies outside the four modifier flags, so unknown bits are refused and not dropped.
    EXPECT_FALSE(HK::withKey(Qt::Key_A, 0x1));
    EXPECT_FALSE(HK::doubledModifier(0));
    // A double tap belongs to exactly one modifier, so neither none nor two are accepted.
    EXPECT_FALSE(HK::doubledModifier(HK::Command | HK::Shift));
    EXPECT_NE(withKey(Qt::Key_A, HK::Command), withKey(Qt::Key_A, HK::Shift));
    // Equality also has to tell the two kinds apart, not just keys and flags.
    EXPECT_NE(doubled(HK::Command), withKey(Qt::Key_A, HK::Command));
}

} // namespace
