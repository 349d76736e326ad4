/*
 * Checks the text editing dialog from the outside: its character and line counter, its size, the
 * lossless passage of text through the editor, and its three menus. A parameterised suite calls
 * the counter function directly; the other tests share one fixture, which opens the dialog through
 * its logic object, acts on the view and reads the result from the model. Text that the dialog
 * accepts arrives through a callback that collects it in a list. Each fixture test opens the
 * dialog before it touches view or model, and window size and the register button are exercised
 * within a modal run.
 */
#include "editors/EditCounterText.h"
#include "editors/EditView.h"
#include "editors/EditViewLogic.h"
#include "editors/EditViewMenu.h"
#include "editors/EditViewObsModel.h"
#include "engine/AppServices.h"
#include "engine/TextFormattingType.h"
#include "persistence/TextFormatting.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "support/SharedFakeServices.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;
using Types = EditViewLogic::EditTypes;

// ---- the counter ----

struct CounterCase {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // hold no spaces or punctuation.
    const char* name;
    QString text;
    QString shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failed case instead
// of the raw bytes of the struct.
void PrintTo(const CounterCase& c, std::ostream* out) { *out << c.name; }

class Counter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(Counter, CountsCharactersAndLines)
{
    EXPECT_EQ(editCounterText(GetParam().text), GetParam().shown);
}

// Characters are counted as the user sees them, lines as one plus the number of break characters,
// except that an empty text has 0 lines. In "a\r\nb" the CR LF pair is one character yet two
// breaks, which gives 3 and 3. EveryBreakCharacter has 7 letters and 6 breaks, so 13 characters
// and 7 lines. The clusters are a joined family, an e with a combining accent and a flag: 3
// characters from many more code units.
INSTANTIATE_TEST_SUITE_P(
    Texts, Counter,
    ::testing::Values(CounterCase{"Empty", QString(), u"0 chars / 0 lines"_s},
                      CounterCase{"OneLine", u"abc"_s, u"3 chars / 1 lines"_s},
                      CounterCase{"FinalLf", u"a\n"_s, u"2 chars / 2 lines"_s},
                      CounterCase{"CrLfIsOneCharAndTwoBreaks", u"a\r\nb"_s, u"3 chars / 3 lines"_s},
                      CounterCase{"Grouped", QString(1234, u'x'), u"1,234 chars / 1 lines"_s},
                      CounterCase{"EveryBreakCharacter", u"a\u000Bb\u000Cc\u0085d\u2028e\u2029f\rg"_s,
                                  u"13 chars / 7 lines"_s},
                      CounterCase{"Clusters", u"👨‍👩‍👧e\u0301🇯🇵"_s, u"3 chars / 1 lines"_s},
                      CounterCase{"Millions", QString(1'234'567, u'a'), u"1,234,567 chars / 1 lines"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the dialog over the shared services ----

class EditViewTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // services.
    void SetUp() override { ASSERT_TRUE(fakes.isStarted()); }

    void open(const std::optional<QString>& text, Types type = Types::snippet)
    {
        logic.showWindow(text, type);
        // Appends each accepted text, so a list that stays empty means the dialog accepted
        // nothing.
        logic.cbCompleteEdit = [this](const QString& text) { completed << text; };
    }

    // The pointers are dereferenced unchecked here and in model(), so open() has to come first.
    EditView& view() const { return *logic.contentView(); }
    EditViewObsModel& model() const { return *logic.obsModel(); }
    QString counter() const { return view().counter()->text(); }
    TextFormattingService& formatting() const { return fakes.services().textFormattingService; }

    // The menu's items, read as when it opens.
    static QStringList items(EditViewMenu* menu)
    {
        // Brings the items up to date, so that rules added after open() are listed too.
        menu->refresh();
        QStringList texts;
        for (const QAction* action : menu->menu()->actions())
            texts << action->text();
        return texts;
    }

    static void choose(EditViewMenu* menu, int index)
    {
        // The index counts from 0 in the refreshed menu while the labels count from 1: index 3
        // triggers the item labelled "4: ...".
        menu->refresh();
        menu->menu()->actions().at(index)->trigger();
    }

    // Members are destroyed in reverse order, so the services declared first outlive the logic
    // that works on them.
    SharedFakeServices fakes;
    FakeWindowActivation activation;
    EditViewLogic logic;
    QStringList completed;
};

TEST_F(EditViewTest, TheContentIs500By350WithinTheMargins)
{
    open(u"x"_s, Types::snippet);
    QSize shown;
    ASSERT_TRUE(runModalWithStep(logic.window(), &activation, [&] {
        // Read during the modal run, while the window is on screen; the next statement ends that
        // run.
        shown = logic.window()->size();
        logic.window()->close();
    }));
    const QMargins margins = view().layout()->contentsMargins();
    // With margins of 0 the comparison below could not tell the content's size from the window's.
    EXPECT_GT(margins.left(), 0);
    EXPECT_EQ(shown, QSize(500, 350).grownBy(margins)) << "the window takes the content's size";
}

TEST_F(EditViewTest, TheCounterFollowsTheText)
{
    open(std::nullopt);
    EXPECT_EQ(counter(), u"0 chars / 0 lines"_s);
    model().setEditData(u"a\r\nb"_s);
    EXPECT_EQ(counter(), u"3 chars / 3 lines"_s);
    view().editor()->moveCursor(QTextCursor::End);
    // Return adds a plain LF at the end: the characters are now a, CR LF, b and LF, and the three
    // break characters make four lines. The CR LF already there keeps its form.
    QTest::keyClick(view().editor(), Qt::Key_Return);
    EXPECT_EQ(counter(), u"4 chars / 4 lines"_s);
    EXPECT_EQ(model().editData(), u"a\r\nb\n"_s);
}

struct RoundTripCase {
    const char* name;
    QString text;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

// EditViewTest is a plain fixture, so the parameter comes from the second base class.
class UntouchedRoundTrip : public EditViewTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(UntouchedRoundTrip, HandsBackTheTextItWasGiven)
{
    open(GetParam().text, Types::clipBoard);
    EXPECT_EQ(model().editData(), GetParam().text);
    const bool ended = runModalWithStep(logic.window(), &activation, [this] {
        QTest::mouseClick(view().registButton(), Qt::LeftButton);
        if (logic.window()->isVisible())
            logic.window()->close(); // the empty text is refused
    });
    ASSERT_TRUE(ended);
    // An empty text never reaches the callback: the window stays open, the step closes it, and
    // nothing is collected.
    const QStringList expected = GetParam().text.isEmpty() ? QStringList() : QStringList{GetParam().text};
    EXPECT_EQ(completed, expected);
}

// QTextDocument's own plain text turns U+00A0 into a space and U+2028 and U+2029 into LF, so these
// cases fail if the editor hands that back unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, UntouchedRoundTrip,
                         ::testing::Values(RoundTripCase{"CrLf", u"one\r\ntwo\r\n"_s},
                                           RoundTripCase{"LoneCr", u"one\rtwo"_s},
                                           RoundTripCase{"NoBreakSpace", u"1\u00A0000"_s},
                                           RoundTripCase{"LineSeparator", u"a\u2028b"_s},
                                           RoundTripCase{"ParagraphSeparator", u"a\u2029b"_s},
                                           RoundTripCase{"FinalLf", u"last\n"_s},
                                           RoundTripCase{"Empty", QString()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditViewTest, AnEditBesideACrLfChangesOnlyItself)
{
    open(u"a\r\nb\u00A0\r\n"_s, Types::clipBoard);
    QTextCursor cursor = view().editor()->textCursor();
    // CR LF takes up one cursor position: "a" ends at 1, the break at 2.
    cursor.setPosition(2); // before "b"
    view().editor()->setTextCursor(cursor);
    QTest::keyClicks(view().editor(), u"x"_s);
    EXPECT_EQ(model().editData(), u"a\r\nxb\u00A0\r\n"_s);
    QTest::keyClick(view().editor(), Qt::Key_Backspace);
    // The first Backspace removed the x; this one removes the whole CR LF, not just its LF. The
    // no-break space and the second CR LF stay as they were.
    QTest::keyClick(view().editor(), Qt::Key_Backspace);
    EXPECT_EQ(model().editData(), u"ab\u00A0\r\n"_s);
}

// ---- menus ----

std::shared_ptr<TextFormatting> addRule(TextFormattingService& formatting, const QString& name, bool hidden = false)
{
    return formatting.add(name, qint64(TextFormattingType::InsertBackAndForth), u"["_s, u"]"_s, false, hidden,
                          QString());
}

TEST_F(EditViewTest, TheFormattingMenuListsTheShownRulesByOrderAndAppliesOne)
{
    open(u"text"_s);
    // The three default rules come first.
    addRule(formatting(), u"hidden"_s, true);
    // A single & would mark a mnemonic in a Qt menu, and text after a tab would be shown as a
    // shortcut, so the label must double the one and replace the other with a space.
    addRule(formatting(), u"Tom & Jerry\tCtrl+Q"_s);
    // Adds 34 rules, which with the three defaults and the Tom rule make the 38 shown. "rule N" is
    // thus the Nth item, at index N - 1.
    for (int i = 5; i <= 38; ++i)
        addRule(formatting(), u"rule %1"_s.arg(i));
    const QStringList shown = items(view().textFormattingMenu());
    ASSERT_EQ(shown.size(), 38);
    EXPECT_EQ(shown.filter(u"hidden"_s), QStringList());
    EXPECT_EQ(shown.at(3), u"4: Tom && Jerry Ctrl+Q"_s);
    // The prefixes run 1 to 9, 0, then a to z, which covers 36 items; the 37th starts again at 1.
    EXPECT_EQ(shown.at(9), u"0: rule 10"_s);
    EXPECT_EQ(shown.at(10), u"a: rule 11"_s);
    EXPECT_EQ(shown.at(35), u"z: rule 36"_s);
    EXPECT_EQ(shown.at(36), u"1: rule 37"_s);
    EXPECT_EQ(view().textFormattingMenu()->text(), u"Format"_s);
    EXPECT_LE(view().textFormattingMenu()->maximumWidth(), 80);

    // Index 3 is the Tom rule; addRule() gives every rule the same brackets, hence "[text]".
    choose(view().textFormattingMenu(), 3);
    EXPECT_EQ(model().editData(), u"[text]"_s);
    EXPECT_EQ(view().editor()->text(), u"[text]"_s);
}

TEST_F(EditViewTest, TheConversionMenuConvertsTheWholeText)
{
    open(u"Mixed\tCase"_s, Types::clipBoard);
    EXPECT_EQ(items(view().conversionMenu()),
              (QStringList{u"1: %1"_s.arg(qtTrId("tf-type.lowercase")), u"2: %1"_s.arg(qtTrId("tf-type.uppercase")),
                           u"3: %1"_s.arg(qtTrId("tf-type.halfwidth")), u"4: %1"_s.arg(qtTrId("tf-type.fullwidth")),
                           u"5: %1"_s.arg(qtTrId("tf-type.tab-to-space")),
                           u"6: %1"_s.arg(qtTrId("tf-type.space-to-tab")),
                           u"7: %1"_s.arg(qtTrId("tf-type.delete-new-lines"))}));
    choose(view().conversionMenu(), 1);
    EXPECT_EQ(model().editData(), u"MIXED\tCASE"_s);
    // Works on the result of the previous conversion. The tab becomes four spaces, although it
    // stands at column 5, where a tab stop of 8 would need three.
    choose(view().conversionMenu(), 4);
    EXPECT_EQ(model().editData(), u"MIXED    CASE"_s);
}

TEST_F(EditViewTest, TheQueueMacroReplacesTheTextAndADateMacroAppendsItsTag)
{
    open(u"no break at the end"_s);
    ASSERT_EQ(items(view().macroMenu()).size(), 4);
    choose(view().macroMenu(), 0);
    // The tag follows the text directly, with no space or break put between them.
    EXPECT_EQ(model().editData(), u"no break at the end"_s + qtTrId("macro.tag.date-ymd-hms"));
    choose(view().macroMenu(), 2);
    EXPECT_TRUE(model().editData().endsWith(qtTrId("macro.tag.date-ampm_hm")));
    choose(view().macroMenu(), 3);
    // Unlike the date macros, this one drops the earlier text and tags.
    EXPECT_EQ(model().editData(), u"<$TVL_TFIFO/>\n<$TVL_DT>AAA</TVL_DT>\n<$TVL_DT>BBB</TVL_DT>"_s);
    // 13 for the first tag, 21 for each of the other two and 2 line feeds make 57, so no break
    // follows the last tag.
    EXPECT_EQ(model().editData().size(), 57);
}

} // namespace
