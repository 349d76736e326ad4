/*
 * Runs small SELECT statements that hand their own parameters straight back, so what SQLite was
 * given can be compared with what was bound. Values go in through bind(), one step() yields the
 * row, and the column getters read it; no table is needed. The tests change, drop or replace the
 * source values between bind() and step(), which is when a binding that still pointed at the
 * caller's memory would show.
 */
#include "platform/SqlDatabase.h"
#include "platform/SqlStatement.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

namespace {

// Bound values are not copied by SQLite; the statement keeps them alive.
class SqlStatementBinding : public ::testing::Test {
protected:
    SqlStatement prepare(const char* sql) { return database.connection()->prepare(sql); }
    TemporaryDatabase database;
};

TEST_F(SqlStatementBinding, ATextOutlivesTheStringItWasBoundFrom)
{
    SqlStatement statement = prepare("SELECT ?1, length(?1), ?2");
    {
        // The inner scope ends before step(), so the string is first overwritten and then
        // destroyed while the statement still needs its characters.
        QString text = QStringLiteral("Grüße, 日本語 😀 ").repeated(1000);
        statement.bind(1, text);
        statement.bind(2, QString());
        text.fill(QLatin1Char('x'));
    }
    // Moving must carry the kept values along without invalidating the addresses SQLite already
    // holds.
    SqlStatement moved = std::move(statement);
    ASSERT_EQ(moved.step(), SqlStatement::Step::Row);
    EXPECT_EQ(moved.columnText(0), QStringLiteral("Grüße, 日本語 😀 ").repeated(1000));
    // One repeat has 13 characters: 7 up to the first space, 3 Japanese ones, a space, the emoji
    // and a space. The emoji takes two UTF-16 units in QString but counts once in SQL.
    EXPECT_EQ(moved.columnInt64(1), 13 * 1000);
    // A null string is the empty text, not NULL.
    EXPECT_EQ(moved.columnText(2), QString());
    // Only this line tells empty text from NULL: a NULL column would give no value.
    EXPECT_TRUE(moved.columnBlob(2).has_value());
}

// With or without a NUL inside, a text is what was bound, and the SQL
// functions see it as SQLite sees a stored text (length stops at a NUL).
TEST_F(SqlStatementBinding, ATextWithANulInsideKeepsEveryCharacter)
{
    SqlStatement statement = prepare("SELECT ?1, length(?1), substr(?1, 1, 2), ?2, length(?2), substr(?2, 2, 3)");
    const QString withNul = QStringLiteral("ab\u0000cd");
    statement.bind(1, withNul);
    statement.bind(2, QStringLiteral("äbcd"));
    ASSERT_EQ(statement.step(), SqlStatement::Step::Row);
    EXPECT_EQ(statement.columnText(0), withNul);
    EXPECT_EQ(statement.columnInt64(1), 2);
    EXPECT_EQ(statement.columnText(2), QStringLiteral("ab"));
    EXPECT_EQ(statement.columnText(3), QStringLiteral("äbcd"));
    EXPECT_EQ(statement.columnInt64(4), 4);
    EXPECT_EQ(statement.columnText(5), QStringLiteral("bcd"));
}

TEST_F(SqlStatementBinding, TextLengthIsWhatSqlLengthGives)
{
    for (const QString& text :
         {QString(), QStringLiteral(""), QStringLiteral("a"), QStringLiteral("Grüße, 日本語"), QStringLiteral("😀👨‍👩‍👧"),
          QStringLiteral("e\u0301"), QStringLiteral("ab\u0000cd"), QStringLiteral("\u0000"), QStringLiteral("a\xD800" "b"),
          QStringLiteral("\xDC00\xD800"), QStringLiteral("\xD800\xD800\xDC00"), QStringLiteral("😀\xDC00\xDC00"),
          QStringLiteral("x\xD83D")}) {
        SqlStatement statement = prepare("SELECT length(?1)");
        statement.bind(1, text);
        ASSERT_EQ(statement.step(), SqlStatement::Step::Row);
        EXPECT_EQ(SqlStatement::textLength(text), statement.columnInt64(0)) << text.toStdU16String().size();
    }
}

TEST_F(SqlStatementBinding, ABlobKeepsTheBytesItWasBoundWith)
{
    SqlStatement statement = prepare("SELECT ?1, ?2");
    QByteArray shared("shared bytes");
    char raw[] = "raw bytes";
    statement.bind(1, std::optional<QByteArray>(shared));
    // fromRawData() does not copy, so this QByteArray reads raw itself and the later write to
    // raw[0] would reach it. The -1 leaves out the closing NUL, giving 9 bytes.
    statement.bind(2, std::optional<QByteArray>(QByteArray::fromRawData(raw, int(sizeof raw - 1))));
    shared[0] = 'S';
    raw[0] = 'R';
    ASSERT_EQ(statement.step(), SqlStatement::Step::Row);
    EXPECT_EQ(statement.columnBlob(0), QByteArray("shared bytes"));
    EXPECT_EQ(statement.columnBlob(1), QByteArray("raw bytes"));
}

TEST_F(SqlStatementBinding, RebindingAndResetReplaceTheValues)
{
    SqlStatement statement = prepare("SELECT ?1, ?2");
    statement.bind(1, QStringLiteral("first"));
    statement.bind(1, QStringLiteral("second"));
    statement.bind(2, QStringLiteral("a text"));
    // The same parameter goes from text to integer, so the new value has to replace the old one's
    // type as well.
    statement.bind(2, qint64(7));
    ASSERT_EQ(statement.step(), SqlStatement::Step::Row);
    EXPECT_EQ(statement.columnText(0), QStringLiteral("second"));
    EXPECT_EQ(statement.columnInt64(1), 7);

    // Unlike sqlite3_reset() alone, this also clears the bindings: parameter 1 is not bound again
    // and reads as NULL below. Parameter 2 gets a null QByteArray inside a filled optional, which
    // is an empty blob and not NULL.
    statement.reset();
    statement.bind(2, std::optional<QByteArray>(QByteArray()));
    ASSERT_EQ(statement.step(), SqlStatement::Step::Row);
    EXPECT_FALSE(statement.columnBlob(0).has_value()); // cleared: NULL
    EXPECT_EQ(statement.columnBlob(1), QByteArray(""));
}

TEST_F(SqlStatementBinding, AnIndexOutsideTheStatementIsIgnored)
{
    // The statement has one parameter, so 1 is the only valid index. It is bound last to show that
    // the calls before it did no harm.
    SqlStatement statement = prepare("SELECT ?1");
    statement.bind(0, QStringLiteral("zero"));
    statement.bind(2, QStringLiteral("two"));
    statement.bind(1'000'000, std::optional<QByteArray>(QByteArray("far")));
    statement.bind(1, QStringLiteral("one"));
    ASSERT_EQ(statement.step(), SqlStatement::Step::Row);
    EXPECT_EQ(statement.columnText(0), QStringLiteral("one"));
}

} // namespace
