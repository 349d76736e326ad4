/*
 * Checks version comparison, the decoding of the update answer and the building of the request and
 * download addresses, mostly from tables. A row struct holds the input and the expected result, a
 * parameterized fixture runs one test body over the rows, and PrintTo gives a failing row a
 * readable form. Where a row expects an optional result, nullopt stands for refused input, and the
 * body compares presence before it looks at the value. The tests share no mutable state, so rows
 * can be added or reordered freely.
 */
#include "common/AppVersion.h"
#include "common/NumericCompare.h"
#include "engine/AppService.h"

#include <QUrl>
#include <QUrlQuery>
#include <cctype>
#include <gtest/gtest.h>

namespace {

// ---- numericCompare ----

struct CompareCase {
    const char16_t* left;
    const char16_t* right;
    int expected; // -1, 0, 1
};

// A std::weak_ordering can only be compared with a literal 0, so it is folded into an int that a
// table row can hold and the reversed check can negate.
int sign(std::weak_ordering order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.left).toStdString() << " vs " << QString::fromUtf16(c.right).toStdString();
}

class NumericCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(NumericCompareTest, ComparesRunsOfDigitsByValue)
{
    const CompareCase& c = GetParam();
    const QString left = QString::fromUtf16(c.left);
    const QString right = QString::fromUtf16(c.right);
    EXPECT_EQ(sign(numericCompare(left, right)), c.expected) << left.toStdString() << " vs " << right.toStdString();
    // Swapping the sides must flip the sign, so the row 1.9 against 1.10 with -1 also demands 1
    // for 1.10 against 1.9. Rows that expect 0 demand 0 both ways.
    EXPECT_EQ(sign(numericCompare(right, left)), -c.expected) << "reversed";
}

INSTANTIATE_TEST_SUITE_P(
    Versions, NumericCompareTest,
    ::testing::Values(CompareCase{u"1.9", u"1.10", -1}, CompareCase{u"1.10", u"1.9", 1},
                      CompareCase{u"1.0", u"1.0", 0}, CompareCase{u"0.1.0", u"0.1.0", 0},
                      CompareCase{u"1.0", u"1.0.1", -1}, CompareCase{u"1.0.0", u"1.0", 1},
                      CompareCase{u"2", u"10", -1}, CompareCase{u"10.0", u"9.99", 1},
                      CompareCase{u"01", u"1", 0}, CompareCase{u"1.01", u"1.1", 0},
                      CompareCase{u"1.002", u"1.1", 1},
                      // Far past 64 bits.
                      CompareCase{u"99999999999999999999999", u"100000000000000000000000", -1},
                      CompareCase{u"1.2a", u"1.2b", -1}, CompareCase{u"1.2B", u"1.2a", -1},
                      CompareCase{u"1.0-beta", u"1.0", 1}, CompareCase{u"1.0-beta2", u"1.0-beta10", -1},
                      CompareCase{u"", u"1", -1}, CompareCase{u"", u"", 0},
                      // Only ASCII digits are numbers: Arabic-Indic two is just a character.
                      CompareCase{u"1.\u0662", u"1.10", 1}));

// ---- AppVersion::fromJson ----

struct DecodeCase {
    const char* name;
    QByteArray body;
    std::optional<QString> version; // nullopt: unreadable
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

// JSON permits blanks after the value, so the body stays well-formed and its size is the one thing
// that changes between the two size rows.
QByteArray padded(const QByteArray& json, qsizetype size)
{
    return json + QByteArray(size - json.size(), ' ');
}

class AppVersionDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AppVersionDecodeTest, ReadsOnlyWellFormedAnswers)
{
    const DecodeCase& c = GetParam();
    const std::optional<AppVersion> answer = AppVersion::fromJson(c.body);
    // Presence must agree before the values are compared: the assertion ends the test on a
    // mismatch, so c.version is known to hold a value when it is dereferenced below.
    ASSERT_EQ(answer.has_value(), c.version.has_value());
    if (answer) {
        EXPECT_EQ(answer->version, *c.version);
    }
}

// 62 ones and the two characters of ".0" make 64. The row for 65 characters puts one more 1 in
// front of it.
const QByteArray version64 = QByteArray(62, '1') + ".0";

// Both members must be strings, although the version alone is compared afterwards. In the line
// break row the raw string keeps \n as a JSON escape, so the JSON is valid and it is the decoded
// version that gets refused. The size limit is inclusive: 65536 bytes are read and 65537 are not.
INSTANTIATE_TEST_SUITE_P(
    Answers, AppVersionDecodeTest,
    ::testing::Values(
        DecodeCase{"plain", R"({"id":"tovaly","version":"1.2.3"})", QStringLiteral("1.2.3")},
        DecodeCase{"other members ignored", R"({"version":"2.0-rc1","x":[1],"id":"a"})", QStringLiteral("2.0-rc1")},
        DecodeCase{"id missing", R"({"version":"1.2.3"})", std::nullopt},
        DecodeCase{"version missing", R"({"id":"a"})", std::nullopt},
        DecodeCase{"id a number", R"({"id":7,"version":"1.2.3"})", std::nullopt},
        DecodeCase{"version a number", R"({"id":"a","version":1.2})", std::nullopt},
        DecodeCase{"version null", R"({"id":"a","version":null})", std::nullopt},
        DecodeCase{"array", R"([{"id":"a","version":"1.0"}])", std::nullopt},
        DecodeCase{"html page", "<html><body>Not here</body></html>", std::nullopt},
        DecodeCase{"empty body", "", std::nullopt},
        DecodeCase{"truncated", R"({"id":"a","version":"1.)", std::nullopt},
        DecodeCase{"version of 64 characters", R"({"id":"a","version":")" + version64 + R"("})",
                   QString::fromLatin1(version64)},
        DecodeCase{"version of 65 characters", R"({"id":"a","version":"1)" + version64 + R"("})", std::nullopt},
        DecodeCase{"version empty", R"({"id":"a","version":""})", std::nullopt},
        DecodeCase{"markup in the version", R"({"id":"a","version":"1.0<b>x</b>"})", std::nullopt},
        DecodeCase{"blank in the version", R"({"id":"a","version":"1.0 beta"})", std::nullopt},
        DecodeCase{"line break in the version", R"({"id":"a","version":"1.0\nOpen now"})", std::nullopt},
        DecodeCase{"full-width digits", "{\"id\":\"a\",\"version\":\"\xef\xbc\x91.0\"}", std::nullopt},
        DecodeCase{"exactly 64 KiB", padded(R"({"id":"a","version":"3.1"})", 64 * 1024), QStringLiteral("3.1")},
        DecodeCase{"one byte over 64 KiB", padded(R"({"id":"a","version":"3.1"})", 64 * 1024 + 1),
                   std::nullopt}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "id a
        // number" becomes id_a_number. Row names must still differ after this replacement, or the
        // suite fails to register.
        std::string name = info.param.name;
        for (char& ch : name) {
            // std::isalnum is undefined for negative values, which a plain char may have, hence
            // the cast.
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

// ---- request and download addresses ----

struct UrlCase {
    QString base;
    QString type;
    std::optional<QString> encoded; // nullopt: no request
};

void PrintTo(const UrlCase& c, std::ostream* os)
{
    *os << c.base.toStdString() << " + " << c.type.toStdString();
}

class UpdateInfoUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UpdateInfoUrlTest, PercentEncodesTheTypeAndTakesHttpsOnly)
{
    const UrlCase& c = GetParam();
    const std::optional<QUrl> url = AppService::updateInfoUrl(c.base, c.type);
    // A mismatch stops here. Rows that expect no request then leave at the return below, before
    // the address is dereferenced.
    ASSERT_EQ(url.has_value(), c.encoded.has_value()) << c.base.toStdString();
    if (!url)
        return;
    EXPECT_EQ(url->toString(QUrl::FullyEncoded), *c.encoded);
    // The server reads back exactly the text that was meant, and nothing else.
    const QUrlQuery query(*url);
    // An unescaped & in the type would split it into a second query item, so "a&b=c d+e" has to
    // come back as a single one.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded), c.type);
}

// A slash at the end of the base is not doubled, and a port is kept. The refused rows cover other
// schemes, a missing host, a missing scheme and a blank in the host.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UpdateInfoUrlTest,
    ::testing::Values(
        UrlCase{"https://tovaly.example", "en", "https://tovaly.example/appinfo/tovaly-for-mac.json?type=en"},
        UrlCase{"https://tovaly.example/", "en", "https://tovaly.example/appinfo/tovaly-for-mac.json?type=en"},
        UrlCase{"https://127.0.0.1:8443", "en", "https://127.0.0.1:8443/appinfo/tovaly-for-mac.json?type=en"},
        UrlCase{"https://tovaly.example", "a&b=c d+e",
                "https://tovaly.example/appinfo/tovaly-for-mac.json?type=a%26b%3Dc%20d%2Be"},
        UrlCase{"https://tovaly.example", "x#y?z", "https://tovaly.example/appinfo/tovaly-for-mac.json?type=x%23y%3Fz"},
        UrlCase{"https://tovaly.example", QString::fromUtf8("日本"),
                "https://tovaly.example/appinfo/tovaly-for-mac.json?type=%E6%97%A5%E6%9C%AC"},
        UrlCase{"http://tovaly.example", "en", std::nullopt},
        UrlCase{"ftp://tovaly.example", "en", std::nullopt},
        UrlCase{"https://", "en", std::nullopt},
        UrlCase{"tovaly.example", "en", std::nullopt},
        UrlCase{"https://tovaly example", "en", std::nullopt},
        UrlCase{"", "en", std::nullopt}));

TEST(DownloadPageUrlTest, AppendsTheDownloadPathToAnAbsoluteAddress)
{
    EXPECT_EQ(AppService::downloadPageUrl(QStringLiteral("https://tovaly.example/")),
              QUrl(QStringLiteral("https://tovaly.example/download/")));
    EXPECT_EQ(AppService::downloadPageUrl(QStringLiteral("https://tovaly.example/en/")),
              QUrl(QStringLiteral("https://tovaly.example/en/download/")));
    EXPECT_FALSE(AppService::downloadPageUrl(QStringLiteral("")));
    // qtTrId returns the id itself when no translation is found, so this is what a missing site
    // address looks like. It has no scheme and must not become a link.
    EXPECT_FALSE(AppService::downloadPageUrl(QStringLiteral("site-url.top")));
    EXPECT_FALSE(AppService::downloadPageUrl(QStringLiteral("https://tovaly example/")));
}

TEST(DownloadPageUrlTest, TheShippedSiteAddressFormsOne)
{
    // Uses the translated text itself, so the test fails if the translation is not loaded or if
    // its address cannot carry the download path.
    const std::optional<QUrl> url = AppService::downloadPageUrl(qtTrId("site-url.top"));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), QStringLiteral("https"));
    EXPECT_TRUE(url->path().endsWith(QStringLiteral("/download/")));
}

} // namespace
