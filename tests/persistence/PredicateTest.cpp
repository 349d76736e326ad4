/*
 * Checks which stored rows the predicates of four entities select. The history cases load one
 * fixed set of texts into a temporary database, run a single predicate and compare the texts found
 * with the expected ones, so a row too many fails as surely as one too few. Two further tests
 * chain filters with an order and a slice, and try the other entities. Rows are written and read
 * through the shared DAOs, so a TemporaryDatabase has to exist before they are used.
 */
#include "persistence/ClipBoardDao.h"
#include "persistence/ExcludeAppDao.h"
#include "persistence/SnippetGroupDao.h"
#include "persistence/TextFormattingDao.h"
#include "support/TemporaryDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Near pairs make a wrong match visible: "100 percent sure" would be caught if % acted as a
// wildcard, "fileXname.txt" if _ did.
const QStringList HISTORY = {
    QStringLiteral("Grüße aus MÜNCHEN"),
    QStringLiteral("grüße aus münchen"),
    QStringLiteral("100% sure"),
    QStringLiteral("100 percent sure"),
    QStringLiteral("file_name.txt"),
    QStringLiteral("fileXname.txt"),
    QStringLiteral("it's a 'quote'"),
    QStringLiteral("ΟΔΥΣΣΕΥΣ"),
    // Same length and the same first 32 characters, apart only at the end.
    QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-A"),
    QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-B"),
    QStringLiteral("ééééééééééééééééééééééééééééééééé1"),
    QStringLiteral("ééééééééééééééééééééééééééééééééé2"),
    QString(),
    // Texts whose length SQL counts in its own way: up to a NUL, a lone
    // surrogate (stored as a question mark) as one character.
    QStringLiteral("nul\u0000inside"),
    QStringLiteral("nul\u0000inside, longer"),
    QStringLiteral("lone \xD800 surrogate"),
    QStringLiteral("pair 😀 and a lone one \xDC00"),
};

struct Query {
    const char* name;
    ClipBoard::Predicate predicate;
    QString argument;
    QStringList expected;
};

class HistoryPredicates : public ::testing::TestWithParam<Query> {
protected:
    // In SetUp and not in a constructor, since ASSERT_TRUE returns from its function and cannot be
    // used there. The database member is already built by then.
    void SetUp() override
    {
        for (const QString& text : HISTORY) {
            auto e = std::make_shared<ClipBoard>();
            e->clipData = text;
            ASSERT_TRUE(ClipBoardDao::shared().add(e));
        }
    }
    TemporaryDatabase database;
};

TEST_P(HistoryPredicates, MatchWhatTheyShouldAndNothingElse)
{
    const Query& query = GetParam();
    ClipBoardDao& dao = ClipBoardDao::shared();
    const auto found = dao.filter(dao.findAll(), query.predicate, query.argument);
    QStringList texts;
    for (const auto& e : found.toVector())
        texts.append(e->clipData);
    // The order is not under test here, so both lists are sorted before they are compared.
    texts.sort();
    QStringList expected = query.expected;
    expected.sort();
    EXPECT_EQ(texts, expected);
    // Checked beside the fetched rows, so that counting and fetching agree.
    EXPECT_EQ(found.count(), expected.size());
}

using P = ClipBoard::Predicate;
// Contains folds letter case beyond ASCII: ß equals SS, so "GRÜSSE AUS" finds both spellings, and
// a plain σ at the end of a word matches Σ. In an argument %, _ and ' are ordinary characters: "0%
// s" leaves "100 percent sure" out. Equality is exact, so two texts of 38 characters are told
// apart by the last one. A lone surrogate comes back from the table as a question mark, yet the
// original text as argument still finds the row. A null QString finds the empty entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryPredicates,
    ::testing::Values(
        Query{"ContainsIgnoresCaseOfNonAscii", P::clipDataContainsIgnoringCase, QStringLiteral("GRÜSSE AUS"),
              {QStringLiteral("Grüße aus MÜNCHEN"), QStringLiteral("grüße aus münchen")}},
        Query{"ContainsGreek", P::clipDataContainsIgnoringCase, QStringLiteral("οδυσσευσ"),
              {QStringLiteral("ΟΔΥΣΣΕΥΣ")}},
        Query{"ContainsPercentIsPlain", P::clipDataContainsIgnoringCase, QStringLiteral("0% s"),
              {QStringLiteral("100% sure")}},
        Query{"ContainsUnderscoreIsPlain", P::clipDataContainsIgnoringCase, QStringLiteral("FILE_"),
              {QStringLiteral("file_name.txt")}},
        Query{"ContainsQuoteIsPlain", P::clipDataContainsIgnoringCase, QStringLiteral("'QUOTE'"),
              {QStringLiteral("it's a 'quote'")}},
        Query{"ContainsNoInjection", P::clipDataContainsIgnoringCase, QStringLiteral("') OR 1=1 --"), {}},
        Query{"EqualsIsExactAndCaseSensitive", P::clipDataEquals, QStringLiteral("grüße aus münchen"),
              {QStringLiteral("grüße aus münchen")}},
        Query{"EqualsOtherCaseFindsNothing", P::clipDataEquals, QStringLiteral("GRÜSSE AUS MÜNCHEN"), {}},
        Query{"EqualsPercentIsPlain", P::clipDataEquals, QStringLiteral("100% sure"),
              {QStringLiteral("100% sure")}},
        Query{"EqualsWildcardsDoNotMatch", P::clipDataEquals, QStringLiteral("file_name.tx%"), {}},
        Query{"EqualsNoInjection", P::clipDataEquals, QStringLiteral("x' OR '1'='1"), {}},
        Query{"EqualsTellsLongTextsApartAtTheEnd", P::clipDataEquals,
              QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-B"),
              {QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-B")}},
        Query{"EqualsNonAsciiPrefix", P::clipDataEquals, QStringLiteral("ééééééééééééééééééééééééééééééééé2"),
              {QStringLiteral("ééééééééééééééééééééééééééééééééé2")}},
        Query{"EqualsEmpty", P::clipDataEquals, QString(), {QString()}},
        Query{"EqualsPrefixIsNotEqual", P::clipDataEquals, QStringLiteral("100"), {}},
        Query{"EqualsWithANulInside", P::clipDataEquals, QStringLiteral("nul\u0000inside"),
              {QStringLiteral("nul\u0000inside")}},
        Query{"EqualsUpToTheNulIsNotEqual", P::clipDataEquals, QStringLiteral("nul"), {}},
        Query{"EqualsWithALoneSurrogate", P::clipDataEquals, QStringLiteral("lone \xD800 surrogate"),
              {QStringLiteral("lone ? surrogate")}},
        Query{"EqualsWithAPairAndALoneSurrogate", P::clipDataEquals,
              QStringLiteral("pair 😀 and a lone one \xDC00"), {QStringLiteral("pair 😀 and a lone one ?")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Predicates, CombineWithOrderAndOtherPredicates)
{
    TemporaryDatabase database;
    const QDateTime now = QDateTime::currentDateTime();
    // n is divisible by 3 for 0, 3, up to 27, so 10 of the 30 texts say "Match", with two others
    // between neighbours.
    for (int n = 0; n < 30; ++n) {
        auto e = std::make_shared<ClipBoard>();
        e->clipData = (n % 3 == 0 ? QStringLiteral("Match %1") : QStringLiteral("other %1")).arg(n);
        // One second apart, so the order by createDate is unambiguous however fast the loop runs.
        e->createDate = now.addSecs(n);
        ASSERT_TRUE(ClipBoardDao::shared().add(e));
    }
    ClipBoardDao& dao = ClipBoardDao::shared();
    // The filter has to keep the order of the query it is given: newest first, so the first four
    // are 27, 24, 21 and 18.
    const auto matches = dao.filter(dao.findAllSorted(u"createDate", false), P::clipDataContainsIgnoringCase,
                                    QStringLiteral("match"));
    EXPECT_EQ(matches.count(), 10);
    const auto page = matches.slice(0, 4);
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[0]->clipData, QStringLiteral("Match 27"));
    EXPECT_EQ(page[3]->clipData, QStringLiteral("Match 18"));
    // Narrowing twice: both must hold.
    const auto narrower = matches.filter(P::clipDataContainsIgnoringCase, QStringLiteral("2"));
    // If the new filter replaced the old one, 12 texts would hold a 2: those numbered 2, 12 and 20
    // to 29.
    EXPECT_EQ(narrower.count(), 4); // 27, 24, 21, 12
    EXPECT_EQ(narrower.filter(P::clipDataEquals, QStringLiteral("Match 24")).count(), 1);
}

TEST(Predicates, OfTheOtherEntities)
{
    TemporaryDatabase database;
    // One hidden rule and two shown ones, so the counts 1 and 2 tell the two values apart.
    for (bool hidden : {true, false, false}) {
        auto rule = std::make_shared<TextFormatting>();
        rule->notDisplayList = hidden;
        ASSERT_TRUE(TextFormattingDao::shared().add(rule));
    }
    TextFormattingDao& rules = TextFormattingDao::shared();
    const auto all = rules.findAllSorted(u"sortNo", true);
    EXPECT_EQ(rules.filter(all, TextFormatting::Predicate::notDisplayListEquals, false).count(), 2);
    EXPECT_EQ(rules.filter(all, TextFormatting::Predicate::notDisplayListEquals, true).count(), 1);
    // A text where a Boolean belongs matches nothing.
    EXPECT_EQ(rules.filter(all, TextFormatting::Predicate::notDisplayListEquals, "false").count(), 0);

    // The identifiers differ only in the case of one letter, so a comparison that ignored case
    // would find both.
    for (const char* identifier : {"org.gnome.Terminal", "org.gnome.terminal"}) {
        auto app = std::make_shared<ExcludeApp>();
        app->identifier = QString::fromLatin1(identifier);
        ASSERT_TRUE(ExcludeAppDao::shared().add(app));
    }
    ExcludeAppDao& apps = ExcludeAppDao::shared();
    const auto found = apps.filter(apps.findAllSorted(u"name", true), ExcludeApp::Predicate::identifierEquals,
                                   "org.gnome.terminal");
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.first()->identifier, QStringLiteral("org.gnome.terminal"));

    // Two groups may share a name and both are found; "work" is left out by its case.
    for (const char* name : {"Work", "work", "Work"}) {
        auto group = std::make_shared<SnippetGroup>();
        group->groupName = QString::fromLatin1(name);
        ASSERT_TRUE(SnippetGroupDao::shared().add(group));
    }
    SnippetGroupDao& groups = SnippetGroupDao::shared();
    const auto named = groups.filter(groups.findAll(), SnippetGroup::Predicate::groupNameEquals, "Work");
    EXPECT_EQ(named.count(), 2);
    // No order was asked for, so this pins the one a caller gets without sorting.
    EXPECT_LT(named.at(0)->key, named.at(1)->key); // first match: the smallest key
}

} // namespace
