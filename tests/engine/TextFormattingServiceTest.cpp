/*
 * Checks how TextFormattingService rewrites a text, by tables of cases that each name an input and
 * its exact result. Rules go through format, which picks the rewrite by the rule's raw type
 * number; the fixed conversions are also called directly through convert, and both ways must
 * agree. Separate tests cover the translation of backslash escapes, which regex replacements
 * depend on, and the mapping from raw numbers to enum values. A rule that cannot be applied,
 * because of an unknown type or a failing pattern or template, gives the text back unchanged.
 */
#include "engine/TextFormattingService.h"
#include "persistence/TextFormatting.h"
#include "support/GTestPrinters.h"
#include "support/SlowPatterns.h"

#include <gtest/gtest.h>

// The rewrites of single rules; nothing here touches the database.

namespace {

using namespace Qt::Literals::StringLiterals;

// The meaning of the two values depends on the type: search text and replacement for REPLACE, text
// before and after for AROUND and EACH_LINE.
struct RuleCase {
    const char* name;
    // A raw number and not the enum, so that a case can hold a value that no enumerator has.
    qint64 type;
    QString value1;
    QString value2;
    // For REPLACE this decides whether value1 is a pattern and value2 a template, or both are
    // taken literally. Without it, \t$0 comes out as those four characters.
    bool useRegex;
    QString text;
    QString expected;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

// Sets the four fields that the cases vary; everything else keeps the default of a new
// TextFormatting.
TextFormatting ruleOf(const RuleCase& c)
{
    TextFormatting rule;
    rule.type = c.type;
    rule.value1 = c.value1;
    rule.value2 = c.value2;
    rule.useRegex = c.useRegex;
    return rule;
}

class FormatRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FormatRule, RewritesTheText)
{
    const RuleCase& c = GetParam();
    // A new service for each case, so no result can depend on an earlier one.
    EXPECT_EQ(TextFormattingService().format(ruleOf(c), c.text), c.expected);
}

// Raw type numbers for the tables below; the last test in the file checks that such numbers map to
// the enum.
constexpr qint64 REPLACE = 1;
constexpr qint64 AROUND = 2;
constexpr qint64 EACH_LINE = 3;

// clang-format off
INSTANTIATE_TEST_SUITE_P(LiteralReplace, FormatRule, ::testing::Values(
    RuleCase{"CaseSensitive", REPLACE, "a", "b", false, "aAa", "bAb"},
    RuleCase{"FromTheStartWithoutOverlaps", REPLACE, "aa", "b", false, "aaaaa", "bba"},
    RuleCase{"PatternCharactersAreLiteral", REPLACE, "a.c", "X", false, "abc a.c", "abc X"},
    RuleCase{"TemplateCharactersAreLiteral", REPLACE, "x", "\\t$0", false, "x", "\\t$0"},
    RuleCase{"EmptySearchFindsNothing", REPLACE, "", "X", false, "abc", "abc"},
    RuleCase{"EmptyReplacementDeletes", REPLACE, u"é"_s, "", false, u"café!"_s, "caf!"},
    // No normalisation: a decomposed e + U+0301 is not the precomposed é.
    RuleCase{"DecomposedIsNotPrecomposed", REPLACE, u"é"_s, "e", false, u"cafe\u0301"_s, u"cafe\u0301"_s},
    RuleCase{"Emoji", REPLACE, u"😀"_s, u"🙂"_s, false, u"a😀b😀"_s, u"a🙂b🙂"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// The template is unescaped before ICU reads it. Otherwise ICU would take \t as an escaped t and
// insert the letter. \$1 passes through unescaping untouched and ICU then makes it a literal $1.
// Anchors apply to the whole text, so ^a changes just the first line of a two-line text. A dot
// takes a whole code point: the emoji, e and U+0301 are four UTF-16 units but give XXX.
INSTANTIATE_TEST_SUITE_P(RegexReplace, FormatRule, ::testing::Values(
    RuleCase{"GroupTemplate", REPLACE, "(\\d+)", "<$1>", true, "a12b3", "a<12>b<3>"},
    RuleCase{"WholeMatch", REPLACE, "\\d", "[$0]", true, "a1b2", "a[1]b[2]"},
    RuleCase{"EscapedTabInTemplate", REPLACE, "x", "\\t", true, "axb", "a\tb"},
    RuleCase{"EscapedNewLineInTemplate", REPLACE, ",", "\\n", true, "a,b", "a\nb"},
    RuleCase{"CaseSensitive", REPLACE, "ABC", "X", true, "abc", "abc"},
    RuleCase{"CaretAnchorsTheWholeText", REPLACE, "^a", "X", true, "a\na", "X\na"},
    RuleCase{"DollarAnchorsTheWholeText", REPLACE, "a$", "X", true, "a\na", "a\nX"},
    RuleCase{"DotSkipsLineBreaks", REPLACE, "a.b", "X", true, "a\nb a-b", "a\nb X"},
    RuleCase{"DotIsACodePoint", REPLACE, ".", "X", true, u"😀e\u0301"_s, "XXX"},
    RuleCase{"NonAsciiClass", REPLACE, "\\p{Han}+", "[$0]", true, u"漢字とかな"_s, u"[漢字]とかな"_s},
    RuleCase{"PatternThatDoesNotCompile", REPLACE, "(", "X", true, "a(b", "a(b"},
    RuleCase{"PatternThatRunsOutOfTimeLeavesTheTextUnchanged", REPLACE, slowPatterns::replacement, "X", true,
             slowPatterns::replacementText, slowPatterns::replacementText},
    // Template edge cases, pinned: ICU refuses a $ that names no group, and
    // then the text stays as it was; a trailing backslash escapes nothing
    // and ICU drops it; $12 with one group is group 1 and a literal 2.
    RuleCase{"LoneDollarLeavesTheTextUnchanged", REPLACE, "b", "$", true, "abc", "abc"},
    RuleCase{"DollarAndLetterLeavesTheTextUnchanged", REPLACE, "b", "$x", true, "abc", "abc"},
    RuleCase{"GroupPastThePatternsLeavesTheTextUnchanged", REPLACE, "(b)", "$2", true, "abc", "abc"},
    RuleCase{"GroupDigitsStopAtTheLastGroup", REPLACE, "(b)", "<$12>", true, "abc", "a<b2>c"},
    RuleCase{"TrailingBackslashIsDropped", REPLACE, "b", "x\\", true, "abc", "axc"},
    RuleCase{"EscapedDollarIsLiteral", REPLACE, "b", "\\$1", true, "abc", "a$1c"},
    // \\n unescapes to a backslash and LF; the backslash then escapes the LF.
    RuleCase{"DoubledBackslashThenN", REPLACE, "b", "\\\\n", true, "abc", "a\nc"}),
    [](const auto& info) { return std::string(info.param.name); });

// EACH_LINE writes value1, the line, value2 and one LF for each line, so a missing final line
// break is added. CR LF counts as one terminator but LF CR as two: a\n\n\rb has the lines a,
// empty, empty and b. A terminator at the end starts no further line, and an empty text has no
// lines at all. AROUND ignores line breaks and wraps even an empty text.
INSTANTIATE_TEST_SUITE_P(Insert, FormatRule, ::testing::Values(
    RuleCase{"AroundText", AROUND, "<", ">", false, "a\nb", "<a\nb>"},
    RuleCase{"AroundEmptyText", AROUND, "<", ">", false, "", "<>"},
    RuleCase{"EachLineCrLfAndFinalLf", EACH_LINE, "> ", "", false, "a\r\nb\n", "> a\n> b\n"},
    RuleCase{"EachLineEmptyText", EACH_LINE, "> ", "", false, "", ""},
    RuleCase{"EachLineWithoutFinalTerminator", EACH_LINE, "\"", "\"", false, "a\nb", "\"a\"\n\"b\"\n"},
    RuleCase{"EachLineKeepsEmptyLines", EACH_LINE, "[", "]", false, "a\n\n\rb", "[a]\n[]\n[]\n[b]\n"},
    RuleCase{"EachLineEveryTerminatorBecomesLf", EACH_LINE, "", "|", false,
             u"a\rb\u2028c\u2029d\u0085e\r\n"_s, "a|\nb|\nc|\nd|\ne|\n"},
    // A vertical tab or form feed is not a line terminator here.
    RuleCase{"EachLineOtherControlsStay", EACH_LINE, "", "|", false, "a\vb\fc", "a\vb\fc|\n"},
    RuleCase{"EachLineOnlyATerminator", EACH_LINE, "> ", "", false, "\n", "> \n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Type values the program does not know leave the text as it is.
INSTANTIATE_TEST_SUITE_P(UnknownType, FormatRule, ::testing::Values(
    RuleCase{"Zero", 0, "a", "b", false, "abc", "abc"},
    RuleCase{"Eleven", 11, "a", "b", true, "abc", "abc"},
    RuleCase{"Negative", -1, "", "", false, "abc", "abc"},
    RuleCase{"NextToCombination", 998, "", "", false, "abc", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ConversionCase {
    const char* name;
    ConversionType type;
    QString text;
    // May be longer than the input, as case mapping works on whole strings: straße has six
    // characters and STRASSE seven.
    QString expected;
};

void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class Convert : public ::testing::TestWithParam<ConversionCase> {};

// Each case runs twice, through convert and through a rule of the matching type, so the two entry
// points cannot drift apart.
TEST_P(Convert, RewritesTheTextAsItsRuleTypeDoes)
{
    const ConversionCase& c = GetParam();
    const TextFormattingService service;
    EXPECT_EQ(service.convert(c.type, c.text), c.expected);
    TextFormatting rule;
    // The two enums have their own numbering, so the conversion is translated by ruleTypeOf and
    // its number is not used directly.
    rule.type = int(ruleTypeOf(c.type));
    // Filler that must not show up in the result; conversions take nothing from the rule but its
    // type.
    rule.value1 = QStringLiteral("ignored");
    rule.value2 = QStringLiteral("ignored");
    EXPECT_EQ(service.format(rule, c.text), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Case, Convert, ::testing::Values(
    ConversionCase{"LowerAccented", ConversionType::Lowercase, u"ÀÉÎ Straße"_s, u"àéî straße"_s},
    ConversionCase{"LowerFinalSigma", ConversionType::Lowercase, u"ΟΔΟΣ ΟΔΟΣ"_s, u"οδος οδος"_s},
    // The root locale: no Turkish dotless rules, İ keeps its dot as U+0307.
    ConversionCase{"LowerDottedCapitalI", ConversionType::Lowercase, u"İI"_s, u"i\u0307i"_s},
    ConversionCase{"LowerKeepsCombiningMarks", ConversionType::Lowercase, u"E\u0301"_s, u"e\u0301"_s},
    ConversionCase{"UpperSharpS", ConversionType::Uppercase, u"straße"_s, u"STRASSE"_s},
    ConversionCase{"UpperLigature", ConversionType::Uppercase, u"ﬁne"_s, u"FINE"_s},
    ConversionCase{"UpperPlainI", ConversionType::Uppercase, u"istanbul"_s, u"ISTANBUL"_s},
    ConversionCase{"UpperLeavesEmojiAndCjk", ConversionType::Uppercase, u"a😀漢"_s, u"A😀漢"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// The width of voiced katakana changes the length: ガ becomes ｶ plus a separate sound mark, and the
// pair joins into one character on the way back. Characters without a counterpart, such as kanji
// and emoji, stay as they are. The ASCII space takes part too and turns into U+3000 and back.
INSTANTIATE_TEST_SUITE_P(Width, Convert, ::testing::Values(
    ConversionCase{"HalfAsciiVariants", ConversionType::Halfwidth, u"ＡＢＣ１２３！"_s, u"ABC123!"_s},
    ConversionCase{"HalfIdeographicSpace", ConversionType::Halfwidth, u"a\u3000b"_s, u"a b"_s},
    ConversionCase{"HalfKatakana", ConversionType::Halfwidth, u"カタカナ"_s, u"ｶﾀｶﾅ"_s},
    ConversionCase{"HalfVoicedKatakanaSplits", ConversionType::Halfwidth, u"ガ"_s, u"ｶﾞ"_s},
    ConversionCase{"HalfLeavesKanjiAndEmoji", ConversionType::Halfwidth, u"漢字😀"_s, u"漢字😀"_s},
    ConversionCase{"FullAscii", ConversionType::Fullwidth, u"AB 12!"_s, u"ＡＢ　１２！"_s},
    ConversionCase{"FullKatakana", ConversionType::Fullwidth, u"ｶﾀｶﾅ"_s, u"カタカナ"_s},
    ConversionCase{"FullVoicedKatakanaJoins", ConversionType::Fullwidth, u"ｶﾞ"_s, u"ガ"_s},
    ConversionCase{"FullLeavesKanjiAndEmoji", ConversionType::Fullwidth, u"漢字😀"_s, u"漢字😀"_s},
    ConversionCase{"FullEmptyText", ConversionType::Fullwidth, u""_s, u""_s}),
    [](const auto& info) { return std::string(info.param.name); });

// A tab becomes four spaces wherever it stands, without regard to tab stops: after a single a it
// still gives four, not three. In the other direction each group of four from the left becomes a
// tab and the rest remains, so five spaces give a tab and one space. This applies inside a line as
// well as to its indent.
INSTANTIATE_TEST_SUITE_P(Spacing, Convert, ::testing::Values(
    ConversionCase{"OneTab", ConversionType::TabToSpace, "\t", "    "},
    ConversionCase{"TabsInText", ConversionType::TabToSpace, "a\tb\t\t", "a    b        "},
    ConversionCase{"SixSpaces", ConversionType::SpaceToTab, "      ", "\t  "},
    ConversionCase{"EightSpaces", ConversionType::SpaceToTab, "        ", "\t\t"},
    ConversionCase{"ThreeSpacesStay", ConversionType::SpaceToTab, "   ", "   "},
    ConversionCase{"IdeographicSpaceIsNotASpace", ConversionType::SpaceToTab, u"\u3000\u3000\u3000\u3000"_s,
                   u"\u3000\u3000\u3000\u3000"_s},
    ConversionCase{"IndentedLine", ConversionType::SpaceToTab, "    x     y", "\tx\t y"}),
    [](const auto& info) { return std::string(info.param.name); });

// Terminators vanish without a space in their place, so the neighbouring lines run together. The
// set is the one that EACH_LINE splits at, including U+2028, U+2029 and U+0085.
INSTANTIATE_TEST_SUITE_P(Lines, Convert, ::testing::Values(
    ConversionCase{"EveryTerminator", ConversionType::DeleteNewLines,
                   u"a\nb\r\nc\rd\u2028e\u2029f\u0085g\n"_s, "abcdefg"},
    ConversionCase{"NoTerminator", ConversionType::DeleteNewLines, u"a b😀"_s, u"a b😀"_s},
    ConversionCase{"OtherControlsStay", ConversionType::DeleteNewLines, "a\vb\fc\t", "a\vb\fc\t"},
    ConversionCase{"OnlyTerminators", ConversionType::DeleteNewLines, "\r\n\n\r", ""}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct EscapeCase {
    const char* name;
    QString text;
    // The Nul case needs the _s literal, which carries its length; a plain C string would end at
    // the embedded NUL and the expected text would be just a.
    QString expected;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class Unescaped : public ::testing::TestWithParam<EscapeCase> {};

// The order matters because each translation sees the result of the one before. In the text \\n
// the second backslash and the n become LF first, which leaves a single backslash that the later
// step for pairs no longer matches.
TEST_P(Unescaped, TranslatesTheEscapesInOrder)
{
    EXPECT_EQ(TextFormattingService::unescaped(GetParam().text), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Unescaped, ::testing::Values(
    EscapeCase{"Nul", "a\\0b", u"a\0b"_s},
    EscapeCase{"Tab", "\\t", "\t"},
    EscapeCase{"LineFeed", "\\n", "\n"},
    EscapeCase{"CarriageReturn", "\\r", "\r"},
    EscapeCase{"DoubleQuote", "\\\"", "\""},
    EscapeCase{"SingleQuote", "\\'", "'"},
    EscapeCase{"Backslash", "\\\\", "\\"},
    // The doubled backslash comes last, so it cannot protect an n.
    EscapeCase{"DoubledBackslashThenN", "\\\\n", "\\\n"},
    EscapeCase{"OtherEscapesStay", "\\d\\$1\\", "\\d\\$1\\"},
    EscapeCase{"Plain", u"ü😀"_s, u"ü😀"_s}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ConversionAndTypeValues, RawValuesMapBothWays)
{
    // The valid numbers are 1 to 10 and, apart from them, 999 for a combination of rules.
    for (qint64 raw = 1; raw <= 10; ++raw)
        EXPECT_EQ(textFormattingTypeFromRaw(raw), TextFormattingType(raw));
    EXPECT_EQ(textFormattingTypeFromRaw(999), TextFormattingType::Combination);
    // The neighbours on both sides of each valid range must give nullopt; a plain cast to the enum
    // would accept them.
    for (qint64 raw : {0, 11, 998, 1000, -1})
        EXPECT_EQ(textFormattingTypeFromRaw(raw), std::nullopt) << raw;

    // Conversions have a shorter range of their own, 1 to 7, so 8 is a rule type but no
    // conversion.
    for (qint64 raw = 1; raw <= 7; ++raw)
        EXPECT_EQ(conversionTypeFromRaw(raw), ConversionType(raw));
    for (qint64 raw : {0, 8, -1})
        EXPECT_EQ(conversionTypeFromRaw(raw), std::nullopt) << raw;

    EXPECT_EQ(ruleTypeOf(ConversionType::Lowercase), TextFormattingType::Lowercase);
    EXPECT_EQ(ruleTypeOf(ConversionType::DeleteNewLines), TextFormattingType::DeleteNewLines);
}

} // namespace
