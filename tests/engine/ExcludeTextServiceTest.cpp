/*
 * Checks that regular expressions stored as database rows decide whether a text is excluded. The
 * fixture opens a temporary database, and the service and ExcludeTextDao::shared() work on its
 * rows, so a test can change a row through the service, the manager or a second connection and
 * then ask isExcluded() again. A table covers how single patterns match; the remaining tests cover
 * broken and slow patterns, row order, storage, and edits that take effect without building a new
 * service.
 */
#include "engine/ExcludeTextService.h"
#include "persistence/ExcludeText.h"
#include "persistence/ExcludeTextDao.h"
#include "support/GTestPrinters.h"
#include "support/SlowPatterns.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

class ExcludeTextServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(database.isOpen()); }

    // Declared before the service, so the database is there when the service is built and is
    // closed after the service has gone.
    TemporaryDatabase database;
    ExcludeTextService service;
};

struct PatternCase {
    const char* name;
    QString pattern;
    QString text;
    bool excluded;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name when a
// check fails, instead of the bytes of the struct.
void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.name; }

class ExcludeByPattern : public ExcludeTextServiceTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(ExcludeByPattern, MatchesAnywhereInTheWholeText)
{
    const PatternCase& c = GetParam();
    service.add(c.pattern, QString());
    EXPECT_EQ(service.isExcluded(c.text), c.excluded);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ExcludeByPattern, ::testing::Values(
    PatternCase{"CaretAtStart", u"^abc"_s, u"abc def"_s, true},
    PatternCase{"CaretNotAfterStart", u"^abc"_s, u"x abc"_s, false},
    PatternCase{"CaretIsNotALineStart", u"^abc"_s, u"x\nabc"_s, false},
    PatternCase{"DollarIsTheTextEnd", u"abc$"_s, u"abc\nx"_s, false},
    PatternCase{"Inside", u"abc"_s, u"xxabcxx"_s, true},
    PatternCase{"CaseSensitive", u"ABC"_s, u"abc"_s, false},
    PatternCase{"DotSkipsLineBreak", u"a.b"_s, u"a\nb"_s, false},
    PatternCase{"CardNumber", u"\\b\\d{4}( \\d{4}){3}\\b"_s, u"card 1234 5678 9012 3456 ok"_s, true},
    PatternCase{"NonAscii", u"パスワード"_s, u"私のパスワードです"_s, true},
    PatternCase{"Emoji", u"🔑"_s, u"key 🔑 here"_s, true},
    PatternCase{"CombiningAccentIsItsOwnCodePoint", u"e\u0301"_s, u"cafe\u0301"_s, true},
    PatternCase{"PrecomposedDoesNotMatchDecomposed", u"é"_s, u"cafe\u0301"_s, false},
    PatternCase{"DoesNotCompile", u"("_s, u"("_s, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ExcludeTextServiceTest, NoPatternExcludesNothing)
{
    EXPECT_FALSE(service.isExcluded(u"anything"_s));
}

TEST_F(ExcludeTextServiceTest, APatternThatDoesNotCompileIsPassedOverInEitherPlace)
{
    // On an empty table the broken row gets sortNo 1 and "hello" gets 2, so the broken pattern
    // comes first here. It must not end the search before "hello" is tried.
    const auto broken = service.add(u"("_s, u"broken"_s);
    const auto hello = service.add(u"hello"_s, QString());
    EXPECT_TRUE(service.isExcluded(u"say hello"_s));
    EXPECT_FALSE(service.isExcluded(u"say goodbye"_s));

    // The same rows in the other order.
    service.updateSortNo(broken, hello->sortNo);
    // Broken has just taken hello's number 2, so this second step completes the swap: hello at 1,
    // broken at 2.
    service.updateSortNo(hello, 1);
    EXPECT_TRUE(service.isExcluded(u"say hello"_s));
}

TEST_F(ExcludeTextServiceTest, APatternThatRunsOutOfTimeKeepsTheTextOut)
{
    // A match that is cut off gives no answer, and the service then counts the text as excluded.
    // That is the opposite of a pattern that does not compile, which excludes nothing.
    service.add(slowPatterns::exclusion, QString());
    EXPECT_TRUE(service.isExcluded(slowPatterns::exclusionText));
    // Where the pattern ends in time, its answer holds.
    EXPECT_FALSE(service.isExcluded(u"one two!"_s));
    EXPECT_TRUE(service.isExcluded(u"one two"_s));
}

TEST_F(ExcludeTextServiceTest, AddPutsTheRowAtTheEndAndStoresIt)
{
    const auto first = service.add(u"a"_s, u"memo a"_s);
    EXPECT_EQ(first->sortNo, 1);
    // The gap tells two rules apart: the next row gets the highest number plus one, 7 + 1 = 8, and
    // not the row count plus one, which would be 2.
    service.updateSortNo(first, 7);
    const auto second = service.add(u"b"_s, u"memo b"_s);
    EXPECT_EQ(second->sortNo, 8);

    const auto stored = ExcludeTextDao::shared().findByKey(second->key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pattern, u"b"_s);
    EXPECT_EQ(stored->memo, u"memo b"_s);
    EXPECT_EQ(ExcludeTextDao::shared().findByKey(first->key)->sortNo, 7);
}

TEST_F(ExcludeTextServiceTest, EditsMadeAnywhereTakeEffectAtTheNextTest)
{
    const auto row = service.add(u"secret"_s, QString());
    EXPECT_TRUE(service.isExcluded(u"my secret"_s));

    // Through the manager's update with the service's change.
    ASSERT_TRUE(ExcludeTextDao::shared().update(row, [&](const std::shared_ptr<ExcludeText>& r) {
        return service.setValues(r, u"password"_s, u"memo"_s);
    }));
    EXPECT_FALSE(service.isExcluded(u"my secret"_s));
    EXPECT_TRUE(service.isExcluded(u"my password"_s));
    EXPECT_EQ(ExcludeTextDao::shared().findByKey(row->key)->memo, u"memo"_s);

    // By another connection to the same file, past the service.
    const auto other = database.openSecondConnection();
    ASSERT_TRUE(other);
    ExcludeTextDao otherDao(other);
    auto added = std::make_shared<ExcludeText>();
    added->pattern = u"token"_s;
    added->sortNo = 5;
    ASSERT_TRUE(otherDao.add(added));
    EXPECT_TRUE(service.isExcluded(u"a token"_s));

    // A pattern broken later no longer excludes; fixed again, it does.
    ExcludeTextDao::shared().update(row, [&](const std::shared_ptr<ExcludeText>& r) {
        // The parenthesis is left open, so the stored pattern does not compile and the row drops
        // out of matching, although it stays in the table.
        return service.setValues(r, u"pass(word"_s, QString());
    });
    EXPECT_FALSE(service.isExcluded(u"my password"_s));
    ExcludeTextDao::shared().update(row, [&](const std::shared_ptr<ExcludeText>& r) {
        return service.setValues(r, u"password"_s, QString());
    });
    EXPECT_TRUE(service.isExcluded(u"my password"_s));

    ExcludeTextDao::shared().deleteObject(row);
    EXPECT_FALSE(service.isExcluded(u"my password"_s));
}

} // namespace
