/*
 * Checks that a plain text editor gives back exactly the string it was given, with its CRLF, lone
 * CR, no-break spaces and separators, which QTextDocument's plain text would flatten to newlines
 * and spaces. A shared fixture shows and activates one editor per test. The tests load a string
 * with setText, change the document through keys, the clipboard or a cursor, and compare text()
 * with the exact result. Positions count a CRLF as one step although it is two characters of the
 * text. A spy on textEdited tells edits, which are reported, from setText and format changes,
 * which are not.
 */
#include "support/GTestPrinters.h"
#include "widgets/LosslessPlainTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

class LosslessPlainTextEditTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so no keys are sent to an editor
    // that never became active.
    void SetUp() override
    {
        editor.resize(300, 200);
        editor.show();
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    }

    // Puts the cursor at a position of the document (a break is one).
    void placeCursor(int position, int anchor = -1)
    {
        // textCursor() hands out a copy, so nothing moves in the editor until setTextCursor below.
        QTextCursor cursor = editor.textCursor();
        // The first setPosition moves anchor and position together, the second only the position.
        // With the default anchor of -1 both land on the same place and nothing is selected;
        // placeCursor(2, 1) selects the one position from 1 to 2.
        cursor.setPosition(anchor >= 0 ? anchor : position);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }

    LosslessPlainTextEdit editor;
};

struct RoundTripCase {
    // Also becomes the suffix of the test's name, so it has to be unique in its table and made of
    // letters and digits.
    const char* name;
    QString text;
};

// gtest finds this by argument lookup and prints the case's name on a failure instead of the bytes
// of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class UntouchedText : public LosslessPlainTextEditTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(UntouchedText, ComesBackAsItWasGiven)
{
    // Created before setText, so a report caused by loading the text would be counted too.
    QSignalSpy edits(&editor, &LosslessPlainTextEdit::textEdited);
    editor.setText(GetParam().text);
    EXPECT_EQ(editor.text(), GetParam().text);

    // A change of formats over everything is no edit.
    QTextCursor all(editor.document());
    // Merging a format makes the document announce a change over its whole length although no
    // character differs. Taking that for newly typed text would lose the original breaks and
    // spaces.
    all.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    all.mergeCharFormat(bold);
    EXPECT_EQ(editor.text(), GetParam().text);
    EXPECT_EQ(edits.count(), 0);
}

// "OnlyBreaks" holds CRLF, LF, CR and CRLF in a row, so a CR may be paired only with an LF right
// after it; "LfCr" has the two in the opposite order, which is no pair. "FrameMarks" uses the code
// points QTextDocument itself takes for frame borders.
INSTANTIATE_TEST_SUITE_P(Texts, UntouchedText,
                         ::testing::Values(RoundTripCase{"CrLf", u"a\r\nb\r\n"_s},
                                           RoundTripCase{"LoneCr", u"a\rb"_s},
                                           RoundTripCase{"NoBreakSpace", u"a\u00A0b"_s},
                                           RoundTripCase{"LineSeparator", u"a\u2028b"_s},
                                           RoundTripCase{"ParagraphSeparator", u"a\u2029b"_s},
                                           RoundTripCase{"FinalLf", u"a\n"_s},
                                           RoundTripCase{"Empty", QString()},
                                           RoundTripCase{"OnlyBreaks", u"\r\n\n\r\r\n"_s},
                                           RoundTripCase{"LfCr", u"a\n\rb"_s},
                                           RoundTripCase{"FrameMarks", u"a\uFDD0b\uFDD1"_s},
                                           RoundTripCase{"TabsAndNul", QStringLiteral("a\tb") + QChar(0) + u"c"_s},
                                           RoundTripCase{"Markup", u"<b>x</b>&amp;"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys pressed at a position of "a\r\nb\u00A0c\r\nd" (positions: a 0, break
// 1, b 2, NBSP 3, c 4, break 5, d 6).
struct EditCase {
    const char* name;
    int position;
    // Receives the editor, with the cursor already placed at the position above.
    std::function<void(QWidget*)> keys;
    QString expected;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditBesideCrLf : public LosslessPlainTextEditTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditBesideCrLf, ChangesOnlyWhatWasEdited)
{
    editor.setText(u"a\r\nb\u00A0c\r\nd"_s);
    placeCursor(GetParam().position);
    // Set up after the text is loaded and the cursor placed, so it holds only what the keys cause.
    QSignalSpy edits(&editor, &LosslessPlainTextEdit::textEdited);
    GetParam().keys(&editor);
    EXPECT_EQ(editor.text(), GetParam().expected);
    // An assertion and not an expectation, because last() below needs a list that is not empty.
    ASSERT_FALSE(edits.isEmpty());
    // The signal carries the whole text. Several keys may report several times, so only the last
    // report has to match the final state.
    EXPECT_EQ(edits.last().at(0).toString(), GetParam().expected);
}

void type(QWidget* w, const char* text) { QTest::keyClicks(w, QString::fromUtf8(text)); }
void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w, key, modifiers);
}

// Position 2 is just behind the first break, so Backspace there takes out both characters of
// "\r\n" and "a\r\nb" becomes "ab". Return at position 4 adds a bare LF before the c, while the
// CRLFs on either side stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditBesideCrLf,
    ::testing::Values(
        EditCase{"TypeAfterTheBreak", 2, [](QWidget* w) { type(w, "x"); }, u"a\r\nxb\u00A0c\r\nd"_s},
        EditCase{"TypeBeforeTheBreak", 1, [](QWidget* w) { type(w, "xy"); }, u"axy\r\nb\u00A0c\r\nd"_s},
        EditCase{"TypeAtTheEnd", 7, [](QWidget* w) { type(w, "!"); }, u"a\r\nb\u00A0c\r\nd!"_s},
        EditCase{"ReturnTypesLf", 4, [](QWidget* w) { press(w, Qt::Key_Return); }, u"a\r\nb\u00A0\nc\r\nd"_s},
        EditCase{"ShiftReturnTypesLf", 7, [](QWidget* w) { press(w, Qt::Key_Return, Qt::ShiftModifier); },
                 u"a\r\nb\u00A0c\r\nd\n"_s},
        EditCase{"BackspaceRemovesTheWholeCrLf", 2, [](QWidget* w) { press(w, Qt::Key_Backspace); },
                 u"ab\u00A0c\r\nd"_s},
        EditCase{"DeleteRemovesTheWholeCrLf", 5, [](QWidget* w) { press(w, Qt::Key_Delete); },
                 u"a\r\nb\u00A0cd"_s},
        EditCase{"DeleteTheNoBreakSpace", 3, [](QWidget* w) { press(w, Qt::Key_Delete); }, u"a\r\nbc\r\nd"_s},
        EditCase{"TypeOverTheNoBreakSpace", 2,
                 [](QWidget* w) {
                     // From position 2 the two steps select the b and the NBSP, so "B " replaces
                     // both, and the typed space must come back as an ordinary one.
                     press(w, Qt::Key_Right, Qt::ShiftModifier);
                     press(w, Qt::Key_Right, Qt::ShiftModifier);
                     type(w, "B ");
                 },
                 u"a\r\nB c\r\nd"_s},
        EditCase{"UndoRestoresTheText", 6,
                 [](QWidget* w) {
                     // Both letters go with one undo, as typing in a row is one undo step. The
                     // dash typed next lands before the d only if positions are still counted
                     // right after the undo.
                     type(w, "zz");
                     press(w, Qt::Key_Z, Qt::ControlModifier);
                     type(w, "-");
                 },
                 u"a\r\nb\u00A0c\r\n-d"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LosslessPlainTextEditTest, APastedTextKeepsItsOwnBreaksAndSpaces)
{
    editor.setText(u"a\r\nb"_s);
    placeCursor(2, 1); // the break selected
    QApplication::clipboard()->setText(u"x\r\ny\u00A0z\u2028"_s);
    // The paste replaces a selection, a removal and an insertion, yet it has to arrive as one
    // report.
    QSignalSpy edits(&editor, &LosslessPlainTextEdit::textEdited);
    editor.paste();
    EXPECT_EQ(editor.text(), u"ax\r\ny\u00A0z\u2028b"_s);
    EXPECT_EQ(edits.count(), 1);

    // And what follows it is counted right: typing after the paste.
    QTest::keyClicks(&editor, u"!"_s);
    EXPECT_EQ(editor.text(), u"ax\r\ny\u00A0z\u2028!b"_s);
}

TEST_F(LosslessPlainTextEditTest, ACopyCarriesTheTextItself)
{
    editor.setText(u"a\r\nb\u00A0c"_s);
    // Selects positions 0 to 4, which are a, the break, b and the NBSP: four positions, but five
    // characters on the clipboard.
    placeCursor(4, 0);
    editor.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), u"a\r\nb\u00A0"_s);
    editor.cut();
    EXPECT_EQ(editor.text(), u"c"_s);
    // The cut left the cursor before the c, so pasting there restores the first text in full.
    editor.paste();
    EXPECT_EQ(editor.text(), u"a\r\nb\u00A0c"_s);
}

// Two changes in one edit block, reported as one at its end, as a drag
// within the editor makes them: a text removed here and put there. The text
// is "a\r\nb\u00A0c\r\nd\r\ne" (positions: a 0, break 1, b 2, NBSP 3, c 4,
// break 5, d 6, break 7, e 8).
struct BlockCase {
    const char* name;
    // The removed range is half open: 2 to 3 takes only the b.
    int removeFrom;
    int removeTo;
    int insertAt; // after the removal
    QString inserted;
    QString expected;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class OneEditBlock : public LosslessPlainTextEditTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(OneEditBlock, AppliesEachChangeAndKeepsWhatLiesBetween)
{
    const BlockCase& c = GetParam();
    editor.setText(u"a\r\nb\u00A0c\r\nd\r\ne"_s);
    QSignalSpy edits(&editor, &LosslessPlainTextEdit::textEdited);
    QTextCursor cursor(editor.document());
    // The document holds its change notice back until endEditBlock, so the editor sees one span
    // covering both places and must find the untouched breaks and NBSP in between by itself.
    cursor.beginEditBlock();
    cursor.setPosition(c.removeFrom);
    cursor.setPosition(c.removeTo, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(c.insertAt);
    cursor.insertText(c.inserted);
    cursor.endEditBlock();
    EXPECT_EQ(edits.count(), 1);
    // The hex dump makes CR, LF and NBSP distinguishable in a failure message.
    EXPECT_EQ(editor.text(), c.expected) << editor.text().toUtf8().toHex().toStdString();
}

// In the first case removing the b at 2 moves the d from 6 to 5, so inserting at 5 puts the b
// right before the d. In the last, the break between d and e is removed and comes back before the
// b as the LF that was inserted, not as a CRLF.
INSTANTIATE_TEST_SUITE_P(
    Drags, OneEditBlock,
    ::testing::Values(BlockCase{"RemovedBeforeInsertedAfter", 2, 3, 5, u"b"_s, u"a\r\n\u00A0c\r\nbd\r\ne"_s},
                      BlockCase{"InsertedBeforeRemovedAfter", 6, 7, 2, u"d"_s, u"a\r\ndb\u00A0c\r\n\r\ne"_s},
                      BlockCase{"ABreakMovedAcrossBreaks", 7, 8, 2, u"\n"_s, u"a\r\n\nb\u00A0c\r\nde"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LosslessPlainTextEditTest, SetTextReportsNothingAndReplacesEverything)
{
    QSignalSpy edits(&editor, &LosslessPlainTextEdit::textEdited);
    editor.setText(u"one\r\n"_s);
    editor.setText(u"two\rthree"_s);
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(editor.text(), u"two\rthree"_s);
    // Position 3 lies between the o and the CR, so Backspace takes the o and leaves the break
    // alone.
    placeCursor(3);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.text(), u"tw\rthree"_s);
}

TEST_F(LosslessPlainTextEditTest, AnEditInAMebibyteOfCrLfLinesChangesNothingElse)
{
    const QString line = u"a line of the long text\r\n"_s;
    // A line has 25 characters, so the division gives 41943 lines and 1048575 characters.
    const QString text = line.repeated(1024 * 1024 / line.size());
    editor.setText(text);
    // characterCount() includes the document's closing paragraph separator, so one less is the
    // last place a cursor can stand.
    placeCursor(editor.document()->characterCount() - 1);
    QTest::keyClicks(&editor, u"end"_s);
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of a mebibyte each.
    EXPECT_TRUE(editor.text() == text + u"end"_s);
    QTextCursor cursor = editor.textCursor();
    // 23 letters and spaces plus one position for the CRLF make 24, the start of the second line.
    cursor.setPosition(line.size() - 1); // after the first break
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    // Backspace joined the first two lines: the first without its two break characters, then
    // everything from character 25 on.
    EXPECT_TRUE(editor.text() == line.chopped(2) + text.mid(line.size()) + u"end"_s);
}

} // namespace
