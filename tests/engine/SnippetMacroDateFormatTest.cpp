/*
 * Checks that SnippetMacroDateFormat turns ICU date patterns into text for a given locale and time
 * zone, and that it derives the locale name from POSIX names and environment variables. The
 * pattern tests replace the clock with one fixed moment, so their results depend neither on the
 * current time nor on the machine's settings. The environment test changes process-wide variables
 * and puts them back at its end.
 */
#include "engine/SnippetMacroDateFormat.h"
#include "support/GTestPrinters.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// 2 January 2025, 08:05:09.123 in Tokyo (a Thursday).
QDateTime tokyoMorning()
{
    // The same moment is 23:05:09 on 1 January in UTC. That is why Berlin shows 00:05 on the 2nd,
    // while New York and Los Angeles are still on Wednesday the 1st.
    return QDateTime(QDate(2025, 1, 2), QTime(8, 5, 9, 123), QTimeZone("Asia/Tokyo"));
}

// The name becomes the test's suffix and must be unique in the list. Pattern and result are UTF-16
// so that they can hold Japanese text and emoji.
struct FormatCase {
    const char* name;
    const char* locale;
    const char* timeZone;
    const char16_t* pattern;
    const char16_t* expected;
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class SnippetMacroDateFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SnippetMacroDateFormatTest, FormatsInTheGivenLocaleAndTimeZone)
{
    SnippetMacroDateFormat format;
    format.setLocaleName(GetParam().locale);
    format.setTimeZoneId(QString::fromLatin1(GetParam().timeZone));
    // Passes the function itself, so formatNow() gets its time from there and not from the system.
    format.setClock(tokyoMorning);
    EXPECT_EQ(format.formatNow(QString::fromUtf16(GetParam().pattern)), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, SnippetMacroDateFormatTest,
    ::testing::Values(
        FormatCase{"year", "en_US", "Asia/Tokyo", u"yyyy", u"2025"},
        FormatCase{"date_and_time", "en_US", "Asia/Tokyo", u"yyyy-MM-dd HH:mm:ss", u"2025-01-02 08:05:09"},
        FormatCase{"other_time_zone", "en_US", "Europe/Berlin", u"yyyy-MM-dd HH:mm:ss", u"2025-01-02 00:05:09"},
        FormatCase{"day_before_in_new_york", "en_US", "America/New_York", u"MM/dd EEEE", u"01/01 Wednesday"},
        FormatCase{"weekday_english", "en_US", "Asia/Tokyo", u"yyyy-MM-dd (EEE)", u"2025-01-02 (Thu)"},
        FormatCase{"weekday_japanese", "ja_JP", "Asia/Tokyo", u"yyyy/MM/dd(E)", u"2025/01/02(木)"},
        FormatCase{"weekday_german", "de_DE", "Asia/Tokyo", u"EEEE, d. MMMM", u"Donnerstag, 2. Januar"},
        FormatCase{"am_pm", "en_US", "Asia/Tokyo", u"h:mm a", u"8:05 AM"},
        FormatCase{"pm_in_los_angeles_the_day_before", "en_US", "America/Los_Angeles", u"h:mm a", u"3:05 PM"},
        FormatCase{"milliseconds", "en_US", "Asia/Tokyo", u"yyyyMMdd_HHmmssSSS", u"20250102_080509123"},
        FormatCase{"empty_pattern", "en_US", "Asia/Tokyo", u"", u""},
        FormatCase{"quoted_text_is_copied", "en_US", "Asia/Tokyo", u"'year' yyyy", u"year 2025"},
        // What ICU makes of patterns that are no proper date patterns.
        FormatCase{"unterminated_quote_copies_the_rest", "en_US", "Asia/Tokyo", u"'abc", u"abc"},
        FormatCase{"letter_that_is_no_field_gives_nothing", "en_US", "Asia/Tokyo", u"yyyy-j", u"2025-"},
        FormatCase{"non_letters_are_copied", "en_US", "Asia/Tokyo", u"<>#!😀", u"<>#!😀"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnippetMacroDateFormatLocaleTest, PosixLocaleNamesBecomeIcuLocaleIds)
{
    // The codeset after the dot and the modifier after the @ are cut off, also when both are
    // present.
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromPosix("de_DE.UTF-8"), QByteArray("de_DE"));
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromPosix("ja_JP.eucJP"), QByteArray("ja_JP"));
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromPosix("sr_RS@latin"), QByteArray("sr_RS"));
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromPosix("de_DE.UTF-8@euro"), QByteArray("de_DE"));
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromPosix("C"), QByteArray("en_US_POSIX"));
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromPosix("POSIX"), QByteArray("en_US_POSIX"));
    // Has to lose its codeset before it can be recognised as C. An empty name is treated like C as
    // well.
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromPosix("C.UTF-8"), QByteArray("en_US_POSIX"));
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromPosix(""), QByteArray("en_US_POSIX"));
}

TEST(SnippetMacroDateFormatLocaleTest, TheUserLocaleFollowsLcTimeUnlessLcAllIsSet)
{
    // Saved for the end of the test; a null value stands for a variable that was not set.
    const QByteArray all = qgetenv("LC_ALL");
    const QByteArray time = qgetenv("LC_TIME");
    // LC_ALL takes precedence, so one set on the machine would hide LC_TIME in the first check.
    qunsetenv("LC_ALL");
    qputenv("LC_TIME", "fr_FR.UTF-8");
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromEnvironment(), QByteArray("fr_FR"));
    qputenv("LC_ALL", "it_IT.UTF-8");
    EXPECT_EQ(SnippetMacroDateFormat::localeNameFromEnvironment(), QByteArray("it_IT"));
    // Restored for later tests in the same process. The checks above are EXPECT and not ASSERT, so
    // a mismatch does not skip this.
    all.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", all);
    time.isNull() ? qunsetenv("LC_TIME") : qputenv("LC_TIME", time);
}

} // namespace
