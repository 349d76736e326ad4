#include "engine/UnicodeText.h"
#include "support/GTestPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

TEST(UnicodeTextLines, SplitsAtEveryTerminatorAndStartsNoLineAfterTheLast)
{
    EXPECT_EQ(UnicodeText::lines(QString()), QStringList());
    EXPECT_EQ(UnicodeText::lines(u"\n"_s), QStringList{QString()});
    EXPECT_EQ(UnicodeText::lines(u"a"_s), QStringList{u"a"_s});
    EXPECT_EQ(UnicodeText::lines(u"a\r\nb"_s), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(UnicodeText::lines(u"a\n\rb"_s), (QStringList{u"a"_s, QString(), u"b"_s}));
    EXPECT_EQ(UnicodeText::lines(u"a\u0085b\u2028c\u2029d\re\n"_s),
              (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}));
    EXPECT_EQ(UnicodeText::lines(u"a\r"_s), QStringList{u"a"_s});
}

struct GraphemeCase {
    const char* name;
    QString unit; // one user-perceived character
    qint64 unitsPerCharacter;
};

void PrintTo(const GraphemeCase& c, std::ostream* out) { *out << c.name; }

class GraphemeLimit : public ::testing::TestWithParam<GraphemeCase> {};

// Counting stops just past the limit, so the test of a text around the
// real limit is cheap whatever its length; here a small limit shows the
// boundary for clusters of several code units.
TEST_P(GraphemeLimit, CountsUserPerceivedCharacters)
{
    const GraphemeCase& c = GetParam();
    ASSERT_EQ(c.unit.size(), c.unitsPerCharacter);
    EXPECT_FALSE(UnicodeText::hasMoreGraphemesThan(c.unit.repeated(10), 10));
    EXPECT_TRUE(UnicodeText::hasMoreGraphemesThan(c.unit.repeated(11), 10));
    EXPECT_FALSE(UnicodeText::hasMoreGraphemesThan(QString(), 0));
    EXPECT_TRUE(UnicodeText::hasMoreGraphemesThan(c.unit, 0));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Clusters, GraphemeLimit, ::testing::Values(
    GraphemeCase{"Ascii", u"a"_s, 1},
    GraphemeCase{"CrLf", u"\r\n"_s, 2},
    GraphemeCase{"CombiningAccent", u"e\u0301"_s, 2},
    GraphemeCase{"Emoji", u"😀"_s, 2},
    GraphemeCase{"SkinToneEmoji", u"👍🏽"_s, 4},
    GraphemeCase{"FamilyEmoji", u"👨‍👩‍👧"_s, 8},
    GraphemeCase{"Flag", u"🇯🇵"_s, 4},
    GraphemeCase{"HangulJamo", u"\u1100\u1161\u11A8"_s, 3}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
