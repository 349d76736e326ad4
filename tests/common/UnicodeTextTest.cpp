#include "common/UnicodeText.h"
#include "support/GTestPrinters.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <random>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <vector>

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

// ICU's own answers, against which the bounds of clusterBounds (the fast
// path of hasMoreGraphemesThan) are checked.
std::unique_ptr<icu::BreakIterator> icuClusters(const QString& text, icu::UnicodeString& storage)
{
    storage = icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    EXPECT_TRUE(U_SUCCESS(status));
    iterator->setText(storage);
    return iterator;
}

qint64 icuClusterCount(const QString& text)
{
    icu::UnicodeString storage;
    const auto iterator = icuClusters(text, storage);
    qint64 count = 0;
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next())
        ++count;
    return count;
}

// ICU's cut after the first count clusters.
QString icuLeftClusters(const QString& text, qint64 count)
{
    icu::UnicodeString storage;
    const auto iterator = icuClusters(text, storage);
    int32_t end = 0;
    for (qint64 i = 0; i < count; ++i) {
        const int32_t next = iterator->next();
        if (next == icu::BreakIterator::DONE)
            break;
        end = next;
    }
    return text.left(end);
}

// The bounds hold, the count and every cut are ICU's, and every limit
// around the count gets ICU's answer.
void expectSameAnswersAsIcu(const QString& text)
{
    const qint64 count = icuClusterCount(text);
    const UnicodeText::ClusterBounds bounds = UnicodeText::clusterBounds(text, text.size());
    EXPECT_LE(bounds.least, count);
    EXPECT_GE(bounds.most, count);
    EXPECT_EQ(UnicodeText::graphemeCount(text), count);
    for (qint64 limit = -1; limit <= count + 1; ++limit) {
        EXPECT_EQ(UnicodeText::hasMoreGraphemesThan(text, limit), count > limit) << "limit " << limit;
        EXPECT_EQ(UnicodeText::leftGraphemes(text, limit), icuLeftClusters(text, limit)) << "cut " << limit;
    }
}

// Below U+0300 no code point joins another, apart from CR LF: there the
// bounds are the count itself, and no text of them needs ICU's iterator.
// Each text is one code point followed by every code point (and so also
// preceded by it): all pairs are seen.
TEST(GraphemeBounds, BelowU0300EveryCodePointIsAClusterButCrLf)
{
    for (char16_t a = 0; a < 0x300; ++a) {
        ASSERT_NE(UnicodeText::clusterRole(a), UnicodeText::ClusterRole::Joining) << int(a);
        ASSERT_NE(UnicodeText::clusterRole(a), UnicodeText::ClusterRole::Contextual) << int(a);
        QString text;
        for (char16_t b = 0; b < 0x300; ++b) {
            text += QChar(a);
            text += QChar(b);
        }
        icu::UnicodeString storage;
        const auto iterator = icuClusters(text, storage);
        qint64 count = 0;
        int32_t expected = 0;
        for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next(), ++count) {
            ++expected;
            if (text[expected - 1] == u'\r' && expected < text.size() && text[expected] == u'\n')
                ++expected;
            ASSERT_EQ(end, expected) << int(a);
        }
        const UnicodeText::ClusterBounds bounds = UnicodeText::clusterBounds(text, text.size());
        ASSERT_EQ(bounds.least, count) << int(a);
        ASSERT_EQ(bounds.most, count) << int(a);
    }
}

// Latin-1 texts take a quick pass of their own: the same count, with CRs
// alone, in pairs and last, and with one code point past Latin-1 at the
// very end or within the last four units.
TEST(GraphemeCount, Latin1TextsCountAsIcuDoes)
{
    const QString text = u"Grüße, café\r\n\tÿ\r\r\n\n\u0001"_s.repeated(1000) + u"\r"_s;
    EXPECT_EQ(UnicodeText::graphemeCount(text), icuClusterCount(text));
    EXPECT_EQ(UnicodeText::graphemeCount(text), text.size() - 2000);
    for (const QString& past : {text + u"e\u0301"_s, text + u"\u0100"_s, u"\u0100abc"_s, u"ab\u0300"_s})
        EXPECT_EQ(UnicodeText::graphemeCount(past), icuClusterCount(past)) << past.size();
}

TEST(GraphemeBounds, CombiningMarksNeedNoIcuIteratorToStayUnderTheLimit)
{
    const QString accents = u"e\u0301"_s.repeated(1000);
    EXPECT_EQ(UnicodeText::clusterBounds(accents, accents.size()).most, 1000);
    const QString mixed = u"Grüße, café, 日本語.\r\n"_s.repeated(100);
    const UnicodeText::ClusterBounds bounds = UnicodeText::clusterBounds(mixed, mixed.size());
    EXPECT_EQ(bounds.least, bounds.most);
    EXPECT_EQ(bounds.least, icuClusterCount(mixed));
}

// A text of code points; a surrogate alone is one lone unit.
QString codePoints(std::initializer_list<char32_t> list)
{
    QString text;
    for (const char32_t c : list) {
        if (c < 0x10000) {
            text += QChar(char16_t(c));
        } else {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        }
    }
    return text;
}

std::string hexUnits(const QString& text)
{
    std::string out;
    for (const QChar unit : text)
        out += QString::number(unit.unicode(), 16).toStdString() + ' ';
    return out;
}

class GraphemeFastPath : public ::testing::TestWithParam<QString> {};

TEST_P(GraphemeFastPath, GivesIcusAnswerForEveryLimit)
{
    SCOPED_TRACE(hexUnits(GetParam()));
    expectSameAnswersAsIcu(GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(TrickyTexts, GraphemeFastPath, ::testing::Values(
    u"a"_s, u"\r\n"_s, u"\n\r"_s, u"\r\r\n\n"_s, u"a\r\nb"_s, u"\t\u0301"_s, u"\r\u0301"_s,
    u"\u00AD\u0301"_s, u"\u0301\u0301a"_s, u"e\u0301\u0302\u0303"_s, u"\u00A9\u200D\u00A9"_s,
    u"👨‍👩‍👧‍👦"_s, u"👍🏽👍"_s, u"❤️‍🔥"_s, u"🇯🇵🇫🇷🇩"_s, u"a🇯🇵🇫"_s, u"\u0600a\u0600\u0301"_s,
    u"\u0600\r\n"_s, u"क्ष"_s, u"क्\u200Dष"_s, u"\u0915\u093F"_s, u"\u0915\u0903"_s,
    u"\u1100\u1161\u11A8\uAC00\u11A8\uAC01\u1161"_s, u"\u200D\u200D"_s, u"\u2028\u0301\u2029"_s,
    u"\uFEFF\u0301"_s, u"\u0E01\u0E33"_s, u"\U0001F1E6\u0301"_s,
    codePoints({0xD800, U'a'}), codePoints({U'a', 0xDC00, 0x0301}), codePoints({0xDC00, 0xD800}),
    codePoints({0x1F600, 0xD83D}), codePoints({0x0000, 0x0301}), codePoints({0xD800, 0x0301, 0x0301})),
    [](const auto& info) { return "Text" + std::to_string(info.index); });
// clang-format on

// Random texts of the code points that the rules treat specially.
TEST(GraphemeFastPath, GivesIcusAnswerForRandomTextsOfTrickyCodePoints)
{
    const std::vector<char32_t> alphabet = {
        U'a', U'\r', U'\n', U'\t', 0x00AD, 0x00A9, 0x0301, 0x200D, 0xFE0F, 0x0903, 0x0600, 0x0915, 0x094D,
        0x1100, 0x1161, 0x11A8, 0xAC00, 0xAC01, 0x1F1E6, 0x1F1E7, 0x1F600, 0x1F3FD, 0x2764, 0xD800, 0xDC00,
        0x0E33, 0x2028, 0x3042,
    };
    std::mt19937 random(20240517);
    for (int n = 0; n < 3000; ++n) {
        QString text;
        const int length = 1 + int(random() % 10);
        for (int i = 0; i < length; ++i)
            text += codePoints({alphabet[random() % alphabet.size()]});
        SCOPED_TRACE(hexUnits(text));
        expectSameAnswersAsIcu(text);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
