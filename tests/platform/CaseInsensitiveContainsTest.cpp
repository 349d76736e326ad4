#include "platform/CaseInsensitiveContains.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct ContainsCase {
    const char* haystack;
    const char* needle;
    bool found;
};

class CaseInsensitiveContains : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(CaseInsensitiveContains, FoldsBothSides)
{
    const ContainsCase& c = GetParam();
    EXPECT_EQ(containsIgnoringCase(c.haystack, c.needle), c.found) << c.haystack << " / " << c.needle;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseInsensitiveContains,
    ::testing::Values(ContainsCase{"Hello World", "WORLD", true}, ContainsCase{"Hello World", "lo wo", true},
                      ContainsCase{"Hello World", "worlds", false}, ContainsCase{"", "a", false},
                      ContainsCase{"anything", "", true}, ContainsCase{"", "", true},
                      // Non-ASCII letters, haystack and needle in either case.
                      ContainsCase{"Ärger über Öl", "ÄRGER ÜBER ÖL", true},
                      ContainsCase{"ÄRGER", "ärger", true},
                      ContainsCase{"Привет, МИР", "мир", true},
                      ContainsCase{"ΣΊΣΥΦΟΣ", "σίσυφος", true}, // final sigma folds like sigma
                      ContainsCase{"Straße", "STRASSE", true},   // full folding: ß is ss
                      ContainsCase{"ＡＢＣ full width", "ａｂｃ", true},
                      ContainsCase{"日本語のテキスト", "テキスト", true},
                      // Folding is not accent stripping.
                      ContainsCase{"resume", "RÉSUMÉ", false}, ContainsCase{"café", "CAFE", false},
                      // An ASCII needle in a non-ASCII text, and the other way round.
                      ContainsCase{"naïve CODE here", "code", true}, ContainsCase{"plain ascii", "ä", false},
                      // Characters whose folding is ASCII: Kelvin sign, long s.
                      ContainsCase{"5 \u212A", "5 k", true}, ContainsCase{"\u017Fun", "SUN", true},
                      // ASCII and non-ASCII runs folded apart must still meet.
                      ContainsCase{"MIXED Ärger TEXT", "mixed ärger text", true},
                      ContainsCase{"abc\u0390DEF", "\u0390def", true}, // ΐ folds to three code points
                      ContainsCase{"x\u0130y", "X\u0069\u0307Y", true}));

TEST(CaseInsensitiveContainsLong, FindsTheNeedleAtTheEndOfALongText)
{
    std::string text(200000, 'x');
    text += "Needle";
    EXPECT_TRUE(containsIgnoringCase(text, "NEEDLE"));
    std::string nonAscii = "é" + text;
    EXPECT_TRUE(containsIgnoringCase(nonAscii, "nEEDLE"));
    EXPECT_FALSE(containsIgnoringCase(nonAscii, "needles"));
}

} // namespace
