/*
 * Checks a one-line text field from the outside: keys and clipboard text go in through the inner
 * QLineEdit given by field(), and results are read from text(), the caret and a QSignalSpy on
 * textEdited. That signal stands for the write to the binding, so how often it is emitted matters
 * as much as the text it carries. A change that the field makes itself, by typing, pasting or
 * removing line breaks, is reported; program text taken over unchanged is not.
 */
#include "widgets/TextFieldSingleLine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct PasteCase {
    const char* name;
    QString pasted;
    QString expected;
};

// GoogleTest finds this overload through the namespace of PasteCase and prints the case name in
// failure messages instead of the bytes of the struct.
void PrintTo(const PasteCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextFieldSingleLinePaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(TextFieldSingleLinePaste, RemovesEveryLineTerminatorAtOnce)
{
    const PasteCase& c = GetParam();
    // The argument is the placeholder key, not the text. The field starts empty, so a paste that
    // ends up empty is no change.
    TextFieldSingleLine field(QStringLiteral("button.ok"));
    QSignalSpy edits(&field, &TextFieldSingleLine::textEdited);
    QGuiApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(field.field(), Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(field.text(), c.expected);
    // One binding write per change, already without the line breaks, and
    // none when nothing changed in the end.
    if (c.expected.isEmpty()) {
        EXPECT_EQ(edits.size(), 0);
    } else {
        // A wrong count must end the test here, because at(0) on an empty spy is out of range.
        ASSERT_EQ(edits.size(), 1);
        EXPECT_EQ(edits.at(0).at(0).toString(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldSingleLinePaste,
    ::testing::Values(
        PasteCase{"LineFeed", QStringLiteral("first\nsecond"), QStringLiteral("firstsecond")},
        PasteCase{"CarriageReturn", QStringLiteral("a\rb"), QStringLiteral("ab")},
        PasteCase{"CrLf", QStringLiteral("a\r\nb"), QStringLiteral("ab")},
        PasteCase{"NextLine", QStringLiteral("a\u0085b"), QStringLiteral("ab")},
        PasteCase{"LineSeparator", QStringLiteral("a\u2028b"), QStringLiteral("ab")},
        PasteCase{"ParagraphSeparator", QStringLiteral("a\u2029b"), QStringLiteral("ab")},
        PasteCase{"TrailingBreakIsLost", QStringLiteral("line\n"), QStringLiteral("line")},
        PasteCase{"OnlyBreaksBecomeEmpty", QStringLiteral("\n\r\n\u2029"), QString()},
        PasteCase{"TabsAndBlanksStay", QStringLiteral("a\tb  c\n"), QStringLiteral("a\tb  c")},
        PasteCase{"OtherControlsStay", QStringLiteral("a\vb\fc"), QStringLiteral("a\vb\fc")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFieldSingleLine, TypingWritesTheBindingOncePerKey)
{
    TextFieldSingleLine field(QStringLiteral("button.ok"));
    QSignalSpy edits(&field, &TextFieldSingleLine::textEdited);
    QTest::keyClicks(field.field(), QStringLiteral("abc"));
    // The signal carries the whole text, not the typed key: the third one holds "abc", not "c".
    ASSERT_EQ(edits.size(), 3);
    EXPECT_EQ(edits.at(2).at(0).toString(), QStringLiteral("abc"));
}

TEST(TextFieldSingleLine, PasteInTheMiddleKeepsTheCaretAfterThePaste)
{
    TextFieldSingleLine field(QStringLiteral("button.ok"), QStringLiteral("ad"));
    field.field()->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("b\r\nc"));
    QTest::keyClick(field.field(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("abcd"));
    // The caret moves by what was kept, 1 + 2 = 3. Counting the four raw characters of the
    // clipboard would give 5, past the end of "abcd".
    EXPECT_EQ(field.field()->cursorPosition(), 3);
}

TEST(TextFieldSingleLine, ProgramTextIsShownWithoutWriteBack)
{
    TextFieldSingleLine field(QStringLiteral("button.ok"));
    QSignalSpy edits(&field, &TextFieldSingleLine::textEdited);
    field.setText(QStringLiteral("plain text"));
    field.setText(QString());
    EXPECT_EQ(field.text(), QString());
    EXPECT_EQ(edits.size(), 0);
}

TEST(TextFieldSingleLine, ProgramTextWithBreaksIsJoinedAndWrittenBack)
{
    TextFieldSingleLine field(QStringLiteral("button.ok"));
    QSignalSpy edits(&field, &TextFieldSingleLine::textEdited);
    // The caller still holds "one\ntwo" after this call, so the field has to report the joined
    // text for the two sides to agree.
    field.setText(QStringLiteral("one\ntwo"));
    EXPECT_EQ(field.text(), QStringLiteral("onetwo"));
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits.at(0).at(0).toString(), QStringLiteral("onetwo"));
}

TEST(TextFieldSingleLine, ReturnDoesNothingOfItsOwn)
{
    TextFieldSingleLine field(QStringLiteral("button.ok"), QStringLiteral("keep"));
    QSignalSpy edits(&field, &TextFieldSingleLine::textEdited);
    QTest::keyClick(field.field(), Qt::Key_Return);
    EXPECT_EQ(field.text(), QStringLiteral("keep"));
    EXPECT_EQ(edits.size(), 0);
}

TEST(TextFieldSingleLine, PlaceholderIsTheKeysText)
{
    TextFieldSingleLine known(QStringLiteral("button.cancel"));
    EXPECT_EQ(known.field()->placeholderText(), QStringLiteral("Cancel"));
    // A key without a text is shown as it is, while placeHolder() returns the key even when a text
    // was found for it.
    TextFieldSingleLine unknown(QStringLiteral("no.such-placeholder"));
    EXPECT_EQ(unknown.field()->placeholderText(), QStringLiteral("no.such-placeholder"));
    EXPECT_EQ(known.placeHolder(), QStringLiteral("button.cancel"));
}

TEST(TextFieldSingleLine, LongTextComesBackWhole)
{
    // QLineEdit cuts text at 32767 characters by default, so this length fails unless the field
    // raises that limit.
    const QString longText(100000, QLatin1Char('x'));
    TextFieldSingleLine field(QStringLiteral("button.ok"), longText);
    EXPECT_EQ(field.text().size(), longText.size());
}

} // namespace
