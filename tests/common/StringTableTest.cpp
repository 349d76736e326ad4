/*
 * Checks that qtTrId gives a known key's English text and returns an unknown key unchanged.
 */
#include <QString>
#include <gtest/gtest.h>

TEST(StringTable, KnownKeyGivesItsEnglishText)
{
    EXPECT_EQ(qtTrId("button.ok"), QStringLiteral("OK"));
    EXPECT_EQ(qtTrId("button.cancel"), QStringLiteral("Cancel"));
}

TEST(StringTable, UnknownKeyShowsTheKeyItself)
{
    EXPECT_EQ(qtTrId("no.such-key"), QStringLiteral("no.such-key"));
}
