/*
 * Checks which copied texts are kept out of the history: the empty text, texts from an excluded
 * application, texts that match a pattern, and texts that are too long. The fixture joins real
 * exclusion services, backed by a temporary database, with a fake front application whose identity
 * the test sets. Each case changes one of these sources and asks the same isExclude question.
 */
#include "engine/CaptureExclusion.h"
#include "engine/ExcludeAppService.h"
#include "engine/ExcludeTextService.h"
#include "support/FakeFrontApplication.h"
#include "support/GTestPrinters.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

class CaptureExclusionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(database.isOpen()); }

    TemporaryDatabase database;
    FakeFrontApplication front;
    ExcludeAppService apps;
    ExcludeTextService patterns;
    // Members are built in declaration order and this one takes references to the three above, so
    // it has to stay below them, and the database above the services.
    CaptureExclusion exclusion{front, apps, patterns};
};

TEST_F(CaptureExclusionTest, TheEmptyTextIsAlwaysExcluded)
{
    EXPECT_TRUE(exclusion.isExclude(QString()));
    EXPECT_TRUE(exclusion.isExclude(u""_s));
    EXPECT_FALSE(exclusion.isExclude(u" "_s));
}

TEST_F(CaptureExclusionTest, TextsCopiedInAnExcludedApplicationAreExcluded)
{
    apps.addExcludeApp(u"KeePassXC"_s, u"KeePassXC"_s);
    const QString text = u"hunter2"_s;

    // The identity differs from the stored name in letter case and has no second part, yet it must
    // still match.
    front.setIdentity({u"keepassxc"_s, QString()});
    EXPECT_TRUE(exclusion.isExclude(text));
    front.setIdentity({u"Gedit"_s, u"org.gnome.gedit"_s});
    EXPECT_FALSE(exclusion.isExclude(text));
    front.clear(); // no active window, or no display
    EXPECT_FALSE(exclusion.isExclude(text));
}

TEST_F(CaptureExclusionTest, TextsMatchingAPatternAreExcluded)
{
    // An unclosed group is not a valid regular expression. It must neither match everything nor
    // keep the pattern added after it from working.
    patterns.add(u"("_s, QString());
    patterns.add(u"^secret"_s, QString());
    EXPECT_TRUE(exclusion.isExclude(u"secret stuff"_s));
    EXPECT_FALSE(exclusion.isExclude(u"no secret"_s));
}

// At the limit, measured in user-perceived characters; the texts are
// made by repetition, and the count stops just past the limit.
TEST_F(CaptureExclusionTest, TextsOfMoreThanTheLimitOfCharactersAreExcluded)
{
    constexpr qint64 limit = CaptureExclusion::MAX_TEXT_LENGTH;
    static_assert(limit == 1'048'576);

    EXPECT_FALSE(exclusion.isExclude(QString(limit, u'a')));
    EXPECT_TRUE(exclusion.isExclude(QString(limit + 1, u'a')));

    // Two code units per character: 2 MiB of UTF-16 units still pass.
    const QString accented = u"e\u0301"_s;
    EXPECT_FALSE(exclusion.isExclude(accented.repeated(limit)));
    EXPECT_TRUE(exclusion.isExclude(accented.repeated(limit) + u"x"_s));

    // CR LF counts as one character, so a line of three code units counts as two, and limit / 2
    // lines reach the limit exactly. The lone CR added below is one more.
    const QString crLfLines = u"a\r\n"_s.repeated(limit / 2);
    EXPECT_FALSE(exclusion.isExclude(crLfLines));
    EXPECT_TRUE(exclusion.isExclude(crLfLines + u"\r"_s));
}

} // namespace
