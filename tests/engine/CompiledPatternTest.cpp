#include "engine/CompiledPattern.h"
#include "support/GTestPrinters.h"
#include "support/SlowPatterns.h"

#include <gtest/gtest.h>

// Matching under the step budget. The time of a test only guards against a
// hang (the test's own time-out); what is asserted is ICU's outcome.

namespace {

using namespace Qt::Literals::StringLiterals;

QDeadlineTimer freshBudget()
{
    return QDeadlineTimer(CompiledPattern::stepBudget);
}

TEST(CompiledPattern, AnExclusionThatBacktracksForeverTimesOut)
{
    const auto pattern = CompiledPattern::compile(slowPatterns::exclusion);
    ASSERT_TRUE(pattern);
    const CompiledPattern::Search search = pattern->search(slowPatterns::exclusionText, freshBudget());
    EXPECT_EQ(search.status, U_REGEX_TIME_OUT);
    EXPECT_FALSE(search.found);
}

TEST(CompiledPattern, AReplacementThatBacktracksForSecondsTimesOut)
{
    const auto pattern = CompiledPattern::compile(slowPatterns::replacement);
    ASSERT_TRUE(pattern);
    const CompiledPattern::Replacement replacement =
        pattern->replaceAll(slowPatterns::replacementText, u"X"_s, freshBudget());
    EXPECT_EQ(replacement.status, U_REGEX_TIME_OUT);
    EXPECT_EQ(replacement.text, QString());
}

TEST(CompiledPattern, ATimeOutAfterEarlierMatchesIsStillReported)
{
    // The first matches are quick; the last one backtracks.
    const auto pattern = CompiledPattern::compile(u"x|(a+)+$"_s);
    ASSERT_TRUE(pattern);
    const CompiledPattern::Replacement replacement =
        pattern->replaceAll(u"x x "_s + slowPatterns::replacementText, u"-"_s, freshBudget());
    EXPECT_EQ(replacement.status, U_REGEX_TIME_OUT);
}

TEST(CompiledPattern, ThePatternsOfOneStepShareTheBudget)
{
    const auto slow = CompiledPattern::compile(slowPatterns::exclusion);
    const auto alsoSlow = CompiledPattern::compile(slowPatterns::replacement);
    const auto quick = CompiledPattern::compile(u"two"_s);
    const QDeadlineTimer budget = freshBudget();
    EXPECT_EQ(slow->search(slowPatterns::exclusionText, budget).status, U_REGEX_TIME_OUT);
    ASSERT_TRUE(budget.hasExpired());
    // Nothing is left for a second slow pattern, but a quick one still ends
    // before the engine first looks at the time.
    EXPECT_EQ(alsoSlow->search(slowPatterns::replacementText, budget).status, U_REGEX_TIME_OUT);
    const CompiledPattern::Search quickSearch = quick->search(slowPatterns::exclusionText, budget);
    EXPECT_EQ(quickSearch.status, U_ZERO_ERROR);
    EXPECT_TRUE(quickSearch.found);
}

TEST(CompiledPattern, AFreshBudgetLiftsTheLimitOfAnEarlierTimeOut)
{
    const auto pattern = CompiledPattern::compile(slowPatterns::exclusion);
    // A budget spent by other patterns: the time-out comes at the engine's
    // first look at the time.
    const QDeadlineTimer spent(0);
    ASSERT_EQ(pattern->search(slowPatterns::exclusionText, spent).status, U_REGEX_TIME_OUT);
    // Long enough that the engine looks at the time, quick enough to end.
    const QString words = u"word "_s.repeated(10000);
    const CompiledPattern::Search search = pattern->search(words, freshBudget());
    EXPECT_EQ(search.status, U_ZERO_ERROR);
    EXPECT_TRUE(search.found);
}

TEST(CompiledPattern, ReplacesEveryMatchByTheTemplate)
{
    const auto pattern = CompiledPattern::compile(u"(\\d+)"_s);
    const CompiledPattern::Replacement replacement = pattern->replaceAll(u"a12b3"_s, u"<$1>"_s, freshBudget());
    EXPECT_EQ(replacement.status, U_ZERO_ERROR);
    EXPECT_EQ(replacement.text, u"a<12>b<3>"_s);

    const CompiledPattern::Replacement refused = pattern->replaceAll(u"a12b3"_s, u"$2"_s, freshBudget());
    EXPECT_TRUE(U_FAILURE(refused.status));
}

TEST(CompiledPattern, APatternThatDoesNotCompileGivesNothing)
{
    EXPECT_EQ(CompiledPattern::compile(u"("_s), nullptr);
}

} // namespace
