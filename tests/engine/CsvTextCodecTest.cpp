/*
 * Checks the conversion between QString and bytes in UTF-8 and Shift_JIS, in both directions.
 * Encoding is lenient: what cannot be written is replaced and counted, and the result is still ok.
 * Decoding is strict: a single bad sequence gives no text at all, even after valid characters,
 * whereas empty input is valid and gives an empty string.
 */
#include "engine/CsvTextCodec.h"
#include "support/GTestPrinters.h"

#include <gtest/gtest.h>

namespace {

// The bare CR, bare LF and CRLF make a codec that translates line ends fail.
const QString TRICKY = QString::fromUtf16(u"quotes \" commas , CR \r LF \n CRLF \r\n 日本語 ① ～ 😀");

TEST(CsvTextCodecTest, Utf8IsWrittenWithoutByteOrderMarkAndReadWithOrWithoutOne)
{
    const auto encoded = CsvTextCodec::encode(TRICKY, CsvEncoding::UTF8);
    ASSERT_TRUE(encoded.ok);
    EXPECT_EQ(encoded.replaced, 0);
    EXPECT_EQ(encoded.data, TRICKY.toUtf8());
    EXPECT_FALSE(encoded.data.startsWith("\xEF\xBB\xBF"));

    EXPECT_EQ(CsvTextCodec::decode(encoded.data, CsvEncoding::UTF8), TRICKY);
    // The byte order mark is dropped on reading, not kept as a first character of the text.
    EXPECT_EQ(CsvTextCodec::decode("\xEF\xBB\xBF" + encoded.data, CsvEncoding::UTF8), TRICKY);
    EXPECT_EQ(CsvTextCodec::decode(QByteArray(), CsvEncoding::UTF8), QString());
}

TEST(CsvTextCodecTest, InvalidUtf8FailsTheWholeText)
{
    for (const QByteArray& bytes : {QByteArray("ok \xFF ok"), QByteArray("cut \xE6\x97"),
                                    QByteArray("\x83\x4F\x83\x8B\x81\x5B\x83\x76"), // Shift_JIS "グループ"
                                    QByteArray("\xED\xA0\x80")}) {                   // an encoded surrogate
        EXPECT_FALSE(CsvTextCodec::decode(bytes, CsvEncoding::UTF8)) << bytes.toHex().toStdString();
    }
}

TEST(CsvTextCodecTest, ShiftJisIsTheWindowsVariant)
{
    // "①" and "～" exist only in the Windows variant; 0x5C is the backslash.
    const QString text = QString::fromUtf16(u"\\①～ｱ漢字");
    // Six characters give ten bytes, as the backslash and the half-width kana take one byte each
    // and the others two. Comparing with fixed bytes in both directions keeps matching errors in
    // encoder and decoder from cancelling out.
    const QByteArray bytes("\x5C\x87\x40\x81\x60\xB1\x8A\xBF\x8E\x9A");
    const auto encoded = CsvTextCodec::encode(text, CsvEncoding::ShiftJIS);
    ASSERT_TRUE(encoded.ok);
    EXPECT_EQ(encoded.data, bytes);
    EXPECT_EQ(encoded.replaced, 0);
    EXPECT_EQ(CsvTextCodec::decode(bytes, CsvEncoding::ShiftJIS), text);
}

TEST(CsvTextCodecTest, ShiftJisCountsWhatItHadToReplaceAndTheResultReadsBack)
{
    // An emoji is one character (two UTF-16 units); "〜" (U+301C) is not the
    // Windows wave dash; a lone surrogate cannot be written at all.
    const QString text = QString::fromUtf16(u"a😀b〜c") + QChar(0xD800) + u'd';
    const auto encoded = CsvTextCodec::encode(text, CsvEncoding::ShiftJIS);
    ASSERT_TRUE(encoded.ok);
    // One each for the emoji, the wave dash and the lone surrogate; counting UTF-16 units would
    // give 4.
    EXPECT_EQ(encoded.replaced, 3);
    EXPECT_EQ(encoded.data, QByteArray("a?b?c?d"));
    EXPECT_EQ(CsvTextCodec::decode(encoded.data, CsvEncoding::ShiftJIS), QStringLiteral("a?b?c?d"));
}

struct SurrogateCase {
    const char* name;
    CsvEncoding encoding;
    QString text;
    QByteArray data;
};

void PrintTo(const SurrogateCase& c, std::ostream* out) { *out << c.name; }

class LoneSurrogates : public ::testing::TestWithParam<SurrogateCase> {};

// A high surrogate at the end of the text could still be waiting for its partner when the input
// stops, so that place has cases of its own.
TEST_P(LoneSurrogates, AreCountedAsReplacedWherever)
{
    const auto encoded = CsvTextCodec::encode(GetParam().text, GetParam().encoding);
    ASSERT_TRUE(encoded.ok);
    EXPECT_EQ(encoded.replaced, 1);
    EXPECT_EQ(encoded.data, GetParam().data);
}

// The literal of "Utf8Middle" is split before the "b" because a hex escape takes in every hex
// digit that follows, and "b" is one.
INSTANTIATE_TEST_SUITE_P(
    Places, LoneSurrogates,
    ::testing::Values(
        SurrogateCase{"Utf8Middle", CsvEncoding::UTF8, QStringLiteral("a") + QChar(0xDC00) + u'b', "a\xEF\xBF\xBD" "b"},
        SurrogateCase{"Utf8End", CsvEncoding::UTF8, QStringLiteral("ab") + QChar(0xD800), "ab\xEF\xBF\xBD"},
        SurrogateCase{"Utf8Alone", CsvEncoding::UTF8, QString(QChar(0xD83D)), "\xEF\xBF\xBD"},
        SurrogateCase{"ShiftJisEnd", CsvEncoding::ShiftJIS, QStringLiteral("ab") + QChar(0xD800), "ab?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvTextCodecTest, ShiftJisStopsAtAnInvalidByte)
{
    // The "lead" case has a lead byte followed by a byte that cannot complete it, and the "cut"
    // case ends right after a lead byte.
    for (const QByteArray& bytes : {QByteArray("ok \x80"), QByteArray("\xA0"), QByteArray("\xFD\xFE"),
                                    QByteArray("lead \x81\x20"), QByteArray("cut \x82")}) {
        EXPECT_FALSE(CsvTextCodec::decode(bytes, CsvEncoding::ShiftJIS)) << bytes.toHex().toStdString();
    }
}

TEST(CsvTextCodecTest, ShiftJisRoundTripsWhatItHolds)
{
    const QString text = QString::fromUtf16(u"グループ,\"メモ\"\r\n改行\n①②～∑ ABC abc 123");
    const auto encoded = CsvTextCodec::encode(text, CsvEncoding::ShiftJIS);
    ASSERT_TRUE(encoded.ok);
    EXPECT_EQ(encoded.replaced, 0);
    EXPECT_EQ(CsvTextCodec::decode(encoded.data, CsvEncoding::ShiftJIS), text);
    EXPECT_EQ(CsvTextCodec::decode(QByteArray(), CsvEncoding::ShiftJIS), QString());
}

} // namespace
