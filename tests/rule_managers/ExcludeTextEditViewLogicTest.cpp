// The excluded-text editor over the shared services on fakes: what it
// opens with, what OK refuses and hands over, and the ways out that report
// nothing.
#include "persistence/ExcludeText.h"
#include "rule_managers/ExcludeTextEditView.h"
#include "rule_managers/ExcludeTextEditViewLogic.h"
#include "rule_managers/ExcludeTextEditViewObsModel.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "support/SharedFakeServices.h"
#include "support/SheetRecorder.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

// Shows the editor with open(), acts on it inside run() while it is modal, and collects what it
// hands over as text in reports. An empty list therefore means that the editor closed without
// reporting.
class ExcludeTextEditViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fakes.isStarted());
    }

    // A null row opens the editor for a new text, any other row for editing that one.
    void open(const std::shared_ptr<ExcludeText>& row)
    {
        logic.showWindow(row);
        logic.cbCompleteEdit = [this, row](const std::shared_ptr<ExcludeText>& r, const QString& pattern,
                                           const QString& memo) {
            // Starts with 1 when the row handed back is the very one that was opened, null
            // included. Pattern and memo are filled in by one call, so a percent sign and digit
            // typed in the pattern would not be taken for a placeholder.
            reports << u"%1 [%2] [%3]"_s.arg(r == row).arg(pattern, memo);
        };
    }
    ExcludeTextEditView& view() const { return *logic.contentView(); }
    // The step runs while the window is modal. The steps in these tests end with the window
    // closed, by a button, by Escape or directly.
    bool run(const std::function<void()>& step) { return runModalWithStep(logic.window(), &activation, step); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    SharedFakeServices fakes;
    FakeWindowActivation activation;
    ExcludeTextEditViewLogic logic;
    QStringList reports;
    SheetRecorder sheets{[this] { return logic.window(); }};
};

TEST_F(ExcludeTextEditViewLogicTest, OpensEmptyOrWithTheRowsTexts)
{
    open(nullptr);
    EXPECT_EQ(logic.window()->windowTitle(), qtTrId("exclude-text"));
    EXPECT_EQ(view().patternField()->text(), QString());
    EXPECT_EQ(view().memoField()->text(), QString());
    EXPECT_EQ(logic.window()->defaultButton(), view().okButton());
    EXPECT_EQ(logic.window()->cancelButton(), view().cancelButton());

    auto row = std::make_shared<ExcludeText>();
    row->pattern = u"^secret-[0-9]+$"_s;
    row->memo = u"test tokens"_s;
    // A second editor, so its texts can come only from the row and not from the empty one opened
    // above.
    ExcludeTextEditViewLogic edit;
    edit.showWindow(row);
    EXPECT_EQ(edit.contentView()->patternField()->text(), row->pattern);
    EXPECT_EQ(edit.contentView()->memoField()->text(), row->memo);
}

// What OK does with the typed pattern.
struct OkCase {
    const char* name;
    QString pattern;
    // Messages expected in order; an empty list means that OK accepts the pattern.
    QStringList sheets;
    // In the form written by open(): row match, pattern, memo.
    QStringList reports;
};

void PrintTo(const OkCase& c, std::ostream* out) { *out << c.name; }

class Ok : public ExcludeTextEditViewLogicTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(Ok, RefusesAMissingOrBrokenPatternElseHandsItOver)
{
    const OkCase& c = GetParam();
    open(nullptr);
    // Noted inside the step, because the window is closed by the time the modal run returns.
    bool openAfterOk = false;
    ASSERT_TRUE(run([&] {
        QTest::keyClicks(view().patternField()->field(), c.pattern);
        QTest::keyClicks(view().memoField()->field(), u"memo"_s);
        click(view().okButton());
        openAfterOk = logic.window()->isVisible();
        // A refusal leaves the editor open, so the step has to close it itself to end the run.
        if (openAfterOk)
            logic.window()->close();
    }));
    EXPECT_EQ(sheets.messages, c.sheets);
    // Every message counted must also be a critical one.
    EXPECT_EQ(sheets.critical, c.sheets.size());
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(openAfterOk, !c.sheets.isEmpty());
}

// Blank differs from Empty: one space is a valid expression and is handed over untrimmed. The
// leading 1 appears because the editor was opened with no row and reports no row.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Ok,
    ::testing::Values(OkCase{"Empty", QString(), {u"Pattern: this field is required."_s}, {}},
                      OkCase{"UnclosedParenthesis", u"("_s,
                             {u"Pattern: this is not a valid regular expression."_s}, {}},
                      OkCase{"Blank", u" "_s, {}, {u"1 [ ] [memo]"_s}},
                      OkCase{"Anchored", u"^secret-[0-9]+$"_s, {}, {u"1 [^secret-[0-9]+$] [memo]"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExcludeTextEditViewLogicTest, APastedTextOfSeveralLinesArrivesAsOneLine)
{
    open(nullptr);
    ASSERT_TRUE(run([&] {
        // Mixes both kinds of line ending. The breaks are dropped with no space in their place, so
        // the three words run together.
        QApplication::clipboard()->setText(u"one\ntwo\r\nthree"_s);
        view().patternField()->field()->paste();
        view().memoField()->field()->paste();
        click(view().okButton());
    }));
    EXPECT_EQ(reports, QStringList{u"1 [onetwothree] [onetwothree]"_s});
}

TEST_F(ExcludeTextEditViewLogicTest, CancelEscapeAndCloseReportNothing)
{
    auto row = std::make_shared<ExcludeText>();
    row->pattern = u"kept"_s;
    // Held as std::function because each lambda has a type of its own. The same editor is opened
    // again for each way out, so one that left it in a bad state would show in the next round.
    for (const auto& leave : std::vector<std::function<void()>>{
             [&] { click(view().cancelButton()); },
             [&] { QTest::keyClick(view().patternField()->field(), Qt::Key_Escape); },
             [&] { logic.window()->close(); }}) {
        open(row);
        ASSERT_TRUE(run([&] {
            // Changes the field first, so that leaving has something to discard.
            QTest::keyClicks(view().patternField()->field(), u"changed"_s);
            leave();
        }));
    }
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(row->pattern, u"kept"_s) << "the editor never writes into the row";
    // All three openings must have given back their count, whichever way the editor was left.
    EXPECT_EQ(fakes.services().hotKeyService.suspension().openDialogs(), 0);
}

} // namespace
