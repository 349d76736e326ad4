/*
 * Pins down how CSV text becomes a CsvTable: the delimiter is guessed, rows and fields are split,
 * broken quoting is refused and fields are paired with header names. The parsing tests that expect
 * success go through the helper read(), which reports a refusal as a test failure and hands back
 * an empty table so that the test can go on. The round-trip suite sends CsvWriter's lines through
 * the same helper and so checks writer and reader against each other, while the last test fixes
 * the exact quoting.
 */
#include "engine/CsvReader.h"
#include "engine/CsvWriter.h"
#include "support/GTestPrinters.h"

#include <gtest/gtest.h>

namespace {

struct DelimiterCase {
    const char* name;
    const char16_t* text;
    char16_t delimiter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DelimiterCase; without it a failing case would be shown as raw bytes.
void PrintTo(const DelimiterCase& c, std::ostream* out)
{
    *out << c.name;
}

class CsvDelimiterTest : public ::testing::TestWithParam<DelimiterCase> {};

TEST_P(CsvDelimiterTest, IsGuessedFromTheHeaderLineOutsideQuotes)
{
    EXPECT_EQ(CsvReader::guessDelimiter(QString::fromUtf16(GetParam().text)), QChar(GetParam().delimiter));
}

// In "quoted_semicolons_do_not_count" three semicolons lie inside quotes and two commas outside,
// so the comma wins by two to none. In "most_wins" three semicolons beat one comma. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Headers, CsvDelimiterTest,
    ::testing::Values(DelimiterCase{"comma", u"a,b,c,d\n", u','},
                      DelimiterCase{"semicolon", u"a;b;c;d\r\n", u';'},
                      DelimiterCase{"tab", u"a\tb\tc\td", u'\t'},
                      DelimiterCase{"quoted_semicolons_do_not_count", u"\"x;y;z;w\",b,c\n", u','},
                      DelimiterCase{"quoted_line_break_stays_in_the_header", u"\"a\nb;c;d;e\",f\n", u','},
                      DelimiterCase{"only_the_first_line_counts", u"a,b\nc;d;e;f;g\n", u','},
                      DelimiterCase{"most_wins", u"a,b;c;d;e", u';'},
                      DelimiterCase{"tie_goes_to_comma", u"a,b;c", u','},
                      DelimiterCase{"none_is_comma", u"single", u','},
                      DelimiterCase{"empty_is_comma", u"", u','}),
    [](const auto& info) { return std::string(info.param.name); });

// EXPECT is used because ASSERT works only in functions that return void; value_or then avoids
// reading an empty optional after a refusal.
CsvTable read(const QString& text)
{
    QString error;
    const auto table = CsvReader::read(text, &error);
    EXPECT_TRUE(table) << error.toStdString();
    return table.value_or(CsvTable{});
}

TEST(CsvReaderTest, ReadsEveryKindOfLineEndWithOrWithoutOneAfterTheLastRow)
{
    // The last text mixes all three line ends, so the reader cannot settle on the first kind it
    // meets.
    for (const QString& text : {QStringLiteral("h1,h2\r\na,b\r\nc,d\r\n"), QStringLiteral("h1,h2\na,b\nc,d"),
                                QStringLiteral("h1,h2\ra,b\rc,d\r"), QStringLiteral("h1,h2\r\na,b\nc,d\r")}) {
        const CsvTable table = read(text);
        EXPECT_EQ(table.header, (QStringList{"h1", "h2"})) << text.toStdString();
        EXPECT_EQ(table.rows, (QList<QStringList>{{"a", "b"}, {"c", "d"}})) << text.toStdString();
    }
}

TEST(CsvReaderTest, SkipsBlankLinesButKeepsRowsOfEmptyFields)
{
    // A line with just a comma is a row of two empty fields, and a line with just a quoted empty
    // field is a row of one. Neither counts as blank, and a row may be shorter than the header.
    const CsvTable table = read(QStringLiteral("\n\nh1,h2\n\na,b\r\n\r\n,\n\"\"\n\n"));
    EXPECT_EQ(table.header, (QStringList{"h1", "h2"}));
    EXPECT_EQ(table.rows, (QList<QStringList>{{"a", "b"}, {"", ""}, {""}}));
}

TEST(CsvReaderTest, QuotedFieldsHoldDelimitersLineBreaksAndDoubledQuotes)
{
    // Line breaks inside quotes must come back exactly as written, CRLF included. In the second
    // row, two quotes make an empty field, while four are an enclosing pair around one doubled
    // quote and give a single quote character.
    const CsvTable table =
        read(QStringLiteral("a,b,c\n\"x,y\",\"line1\r\nline2\nline3\rline4\",\"say \"\"hi\"\"\"\n\"\",\"\"\"\",end\n"));
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows.at(0),
              (QStringList{"x,y", "line1\r\nline2\nline3\rline4", "say \"hi\""}));
    EXPECT_EQ(table.rows.at(1), (QStringList{"", "\"", "end"}));
}

TEST(CsvReaderTest, KeepsBlanksAndQuotesInsideUnquotedFields)
{
    // A quote opens a quoted field only as the field's very first character. In the third field a
    // blank comes before it, so the lone quote is plain text and the field is not left
    // unterminated.
    const CsvTable table = read(QStringLiteral("a;b;c\n  x ; he said \"hi\"; \"\n"));
    ASSERT_EQ(table.rows.size(), 1);
    EXPECT_EQ(table.rows.at(0), (QStringList{"  x ", " he said \"hi\"", " \""}));
}

TEST(CsvReaderTest, RefusesAnUnterminatedQuoteAndTextAfterAClosingQuote)
{
    for (const QString& text : {QStringLiteral("a,b\n\"never ends,x\n"), QStringLiteral("\"a"),
                                QStringLiteral("a,b\n\"closed\"tail,x\n")}) {
        QString error;
        EXPECT_FALSE(CsvReader::read(text, &error)) << text.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(CsvReaderTest, AnEmptyTextHasNoHeader)
{
    // An empty text is no error: read() would fail the test if the reader returned no table.
    const CsvTable table = read(QString());
    EXPECT_TRUE(table.header.isEmpty());
    EXPECT_TRUE(table.rows.isEmpty());
}

TEST(CsvReaderTest, RecordsPairFieldsWithHeaderNamesOnlyWhenTheCountsMatch)
{
    // A row that is too short or too long gives an empty record, not a partial one, and so does an
    // index past the last row.
    const CsvTable table = read(QStringLiteral("g,s,m,h\n1,2,3,4\n1,2,3\n1,2,3,4,5\n"));
    EXPECT_EQ(table.record(0),
              (QHash<QString, QString>{{"g", "1"}, {"s", "2"}, {"m", "3"}, {"h", "4"}}));
    EXPECT_TRUE(table.record(1).isEmpty());
    EXPECT_TRUE(table.record(2).isEmpty());
    EXPECT_TRUE(table.record(3).isEmpty()); // no such row

    // Repeated names give fewer named values than columns.
    EXPECT_EQ(read(QStringLiteral("g,g,m,h\n1,2,3,4\n")).record(0).size(), 3);
}

// What the writer writes, the reader reads back field for field.
class CsvRoundTripTest : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(CsvRoundTripTest, WrittenFieldsReadBack)
{
    const QString tricky = QString::fromUtf16(GetParam());
    const QStringList header{"g", "s", "m", "h"};
    // The text stands both in the middle of the row and right before the last delimiter, and the
    // null string at the end must read back as an empty field, which compares equal to it.
    const QStringList row{QStringLiteral("group"), tricky, tricky, QString()};
    // Writing the row twice shows whether the first one ends where it should: a lost or extra row
    // end would change the count or the second row.
    const CsvTable table = read(CsvWriter::line(header) + CsvWriter::line(row) + CsvWriter::line(row));
    EXPECT_EQ(table.header, header);
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows.at(0), row);
    EXPECT_EQ(table.rows.at(1), row);
}

INSTANTIATE_TEST_SUITE_P(Texts, CsvRoundTripTest,
                         ::testing::Values(u"plain", u"", u"a,b", u"\"quoted\"", u"\"", u"\"\"", u"line1\nline2",
                                           u"line1\r\nline2", u"bare\rreturn", u"\r", u"\n", u"ends with\n",
                                           u" blanks ", u"semi;colon\ttab", u"日本語のテキスト①～",
                                           u"emoji 😀👍🏽", u"\",\r\n\"", u"<$TVL_HDATE>yyyy</TVL_HDATE>"));

TEST(CsvWriterTest, QuotesOnlyFieldsThatNeedIt)
{
    EXPECT_EQ(CsvWriter::escapeField(QStringLiteral("plain text")), QStringLiteral("plain text"));
    EXPECT_EQ(CsvWriter::escapeField(QString()), QString());
    EXPECT_EQ(CsvWriter::escapeField(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    EXPECT_EQ(CsvWriter::escapeField(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(CsvWriter::escapeField(QStringLiteral("a\nb")), QStringLiteral("\"a\nb\""));
    EXPECT_EQ(CsvWriter::escapeField(QStringLiteral("a\r\nb")), QStringLiteral("\"a\r\nb\""));
    // A bare carriage return would end the row on reading.
    EXPECT_EQ(CsvWriter::escapeField(QStringLiteral("a\rb")), QStringLiteral("\"a\rb\""));
    EXPECT_EQ(CsvWriter::escapeField(QStringLiteral("semi;colon\ttab")), QStringLiteral("semi;colon\ttab"));
    // The empty last field leaves a trailing comma, and the line ends with a bare LF.
    EXPECT_EQ(CsvWriter::line({"a", "b,c", ""}), QStringLiteral("a,\"b,c\",\n"));
}

} // namespace
