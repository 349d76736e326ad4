/*
 * Checks both directions between a QColor and its hex text: toHex, with and without alpha, and
 * colorFromHex. Two tables of cases feed the parameterised tests, and the last test chains the two
 * functions. They report bad input differently: toHex gives an empty optional for an invalid
 * colour, while colorFromHex gives opaque black for text it can't read, so its result alone
 * doesn't tell bad text from a real black.
 */
#include "common/ColorHex.h"
#include "support/GTestPrinters.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

struct ToHexCase {
    const char* name;
    QColor color;
    // Both expected texts are optional because an invalid colour has no text at all, which is not
    // the same as an empty string.
    std::optional<QString> rgb;
    std::optional<QString> rgba;
};

class ToHexTest : public ::testing::TestWithParam<ToHexCase> {};

TEST_P(ToHexTest, WritesUpperCaseDigits)
{
    EXPECT_EQ(toHex(GetParam().color, false), GetParam().rgb);
    EXPECT_EQ(toHex(GetParam().color, true), GetParam().rgba);
}

// A component of 0.5 is written as 80, that is 128 of 255. Small values keep their leading zero,
// so 1, 2, 10 becomes 01020A. The HSV case shows that the colour need not be stored as RGB.
INSTANTIATE_TEST_SUITE_P(
    Colours, ToHexTest,
    ::testing::Values(
        ToHexCase{"red", QColor(255, 0, 0), QStringLiteral("FF0000"), QStringLiteral("FF0000FF")},
        ToHexCase{"half", QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.5f), QStringLiteral("808080"),
                  QStringLiteral("80808080")},
        ToHexCase{"small_digits", QColor(1, 2, 10, 11), QStringLiteral("01020A"), QStringLiteral("01020A0B")},
        ToHexCase{"hsv_red", QColor::fromHsv(0, 255, 255), QStringLiteral("FF0000"), QStringLiteral("FF0000FF")},
        // Extended RGB may lie outside 0-1; each component stays a byte.
        ToHexCase{"out_of_range", QColor::fromRgbF(1.5f, -0.25f, 0.0f).toExtendedRgb(), QStringLiteral("FF0000"),
                  QStringLiteral("FF0000FF")},
        ToHexCase{"invalid", QColor(), std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToHex, ExtendedRgbOutsideTheRangeIsClamped)
{
    QColor color = QColor::fromRgbF(0.0f, 0.0f, 0.0f).toExtendedRgb();
    color.setRedF(2.0f);
    color.setBlueF(-1.0f);
    // These two guards prove that the colour still holds 2.0 and -1.0. If QColor had limited them
    // itself, the last check would pass without testing the clamping in toHex.
    ASSERT_GT(color.redF(), 1.0f);
    ASSERT_LT(color.blueF(), 0.0f);
    EXPECT_EQ(toHex(color, true), QStringLiteral("FF0000FF"));
}

struct FromHexCase {
    const char* name;
    const char16_t* text;
    QColor expected;
};

class ColorFromHexTest : public ::testing::TestWithParam<FromHexCase> {};

TEST_P(ColorFromHexTest, ReadsTheDigits)
{
    EXPECT_EQ(colorFromHex(QStringView(GetParam().text)), GetParam().expected);
}

const QColor Red(255, 0, 0);
const QColor Black(0, 0, 0);
// Differs from Black in alpha alone, so the comparison tells a text read with alpha 0 from the
// black given for unreadable text.
const QColor Transparent(0, 0, 0, 0);

// The digits are read as one number, not channel by channel: F00 is 0x000F00, which gives green
// 15. With eight characters the lowest byte is alpha, so 12FF0000 has red 0x12 and alpha 0. The
// fourteen digits of the leading zeros case are read as an opaque RGB value again.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorFromHexTest,
    ::testing::Values(
        FromHexCase{"hash_small_letters", u"#ff0000", Red},
        FromHexCase{"capitals", u"FF0000", Red},
        FromHexCase{"white_space_around", u" FF0000\n", Red},
        FromHexCase{"blank_after_hash", u" # ff0000 ", Red},
        FromHexCase{"alpha", u"FF000080", QColor(255, 0, 0, 128)},
        FromHexCase{"hash_alpha", u"#FF000080", QColor(255, 0, 0, 128)},
        FromHexCase{"three_digits_are_a_number", u"F00", QColor(0, 15, 0)},
        FromHexCase{"higher_bits_ignored", u"12FF0000", QColor(0x12, 0xff, 0, 0)},
        FromHexCase{"leading_zeros", u"00000000AABBCC", QColor(0xaa, 0xbb, 0xcc)},
        FromHexCase{"more_than_64_bits", u"1FFFFFFFFFFFFFFFF", Black},
        FromHexCase{"not_hex", u"xyz", Black},
        FromHexCase{"empty", u"", Black},
        FromHexCase{"only_hash", u"#", Black},
        FromHexCase{"two_hashes", u"##FF0000", Black},
        FromHexCase{"inner_blank", u"FF 000", Black},
        // Only digits count: no prefix, no sign. "0x…" has eight characters,
        // so it is read as RRGGBBAA of the value 0.
        FromHexCase{"prefix", u"0xFF0000", Transparent},
        FromHexCase{"plus_sign", u"+FF0000", Black},
        FromHexCase{"minus_sign", u"-FF0000", Black}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorHex, WrittenTextReadsBack)
{
    // Four different components, so that swapped channels would show. Without alpha in the text
    // the colour reads back opaque, which is why the second check expects no 0x40.
    const QColor colour(0x12, 0xab, 0xef, 0x40);
    EXPECT_EQ(colorFromHex(*toHex(colour, true)), colour);
    EXPECT_EQ(colorFromHex(*toHex(colour, false)), QColor(0x12, 0xab, 0xef));
}

} // namespace
