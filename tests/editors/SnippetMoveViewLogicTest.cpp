/*
 * Tests the dialog that picks the group a snippet should move to. The fixture prepares groups
 * whose snippets differ from the moved one by nothing or by case, and open() shows the dialog for
 * it. run() then performs a step in the modal loop and tells whether the step closed the window.
 * The dialog's result is the key passed to cbCompleteEdit, collected in calls; a target that
 * already has the same text gives a sheet and no callback.
 */
#include "editors/SnippetGroupPicker.h"
#include "editors/SnippetMoveView.h"
#include "editors/SnippetMoveViewLogic.h"
#include "editors/SnippetViewObsModel.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "support/DialogHarness.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "widgets/ModalWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The move dialog on the snippet "Minutes" of "Group 1", with "Work"
// holding "minutes" and "Notes" holding "Minutes".
class SnippetMoveViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.fakes.isStarted());
        SnippetService& snippets = h.services().snippetService;
        from = snippets.findSnippetGroup(u"Group 1"_s);
        work = snippets.addSnippetGroup(u"Work"_s);
        notes = snippets.addSnippetGroup(u"Notes"_s);
        moved = snippets.addSnippet(from->key, u"Minutes"_s, QString(), std::nullopt);
        // Differs from the moved text only in case, so "Work" is an allowed target while "Notes"
        // is not.
        snippets.addSnippet(work->key, u"minutes"_s, QString(), std::nullopt);
        snippets.addSnippet(notes->key, u"Minutes"_s, QString(), std::nullopt);
        logic.cbCompleteEdit = [this](const QString& target) {
            calls << target;
            EXPECT_TRUE(logic.window()->isVisible()) << "called back while open";
        };
    }

    void open()
    {
        logic.showWindow(from->key, moved);
        // One turn of the event loop, so that what showWindow() has queued is done before a test
        // looks at the picker or changes the choice.
        QTest::qWait(0);
    }
    SnippetMoveView& view() const { return *logic.contentView(); }
    // Runs the dialog with the step; true when the dialog was closed by then.
    bool run(const std::function<void()>& step)
    {
        bool open = false;
        const bool ended = runModalWithStep(logic.window(), &activation, [&] {
            step();
            // Noted before the window is closed below. A dialog that the step left open is closed
            // to end the modal loop, but still makes run() return false.
            open = logic.window()->isVisible();
            if (open)
                logic.window()->close();
        });
        return ended && !open;
    }

    DialogHarness h;
    std::shared_ptr<SnippetGroup> from;
    std::shared_ptr<SnippetGroup> work;
    std::shared_ptr<SnippetGroup> notes;
    std::shared_ptr<Snippet> moved;
    FakeWindowActivation activation;
    QStringList calls;
    SnippetMoveViewLogic logic;
};

TEST_F(SnippetMoveViewLogicTest, OffersEveryGroupWithTheSnippetsOwnChosen)
{
    open();
    EXPECT_EQ(logic.window()->windowTitle(), u"Move Snippet"_s);
    QComboBox* picker = view().groupPicker()->comboBox();
    // The two default groups come first, then "Work" and "Notes" in the order they were added.
    ASSERT_EQ(picker->count(), 4);
    EXPECT_EQ(picker->itemText(0), u"Group 1"_s);
    EXPECT_EQ(picker->itemText(3), u"Notes"_s);
    EXPECT_EQ(picker->currentText(), u"Group 1"_s);
    EXPECT_EQ(logic.window()->defaultButton(), view().okButton());
    EXPECT_EQ(logic.window()->cancelButton(), view().cancelButton());
}

// OK with a target group: the message, if any, and whether it calls back.
struct TargetCase {
    const char* name;
    const char* group;
    QStringList sheets;
    // Kept apart from closes because choosing the snippet's own group closes the dialog without a
    // callback.
    bool callsBack;
    bool closes;
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

class Targets : public SnippetMoveViewLogicTest, public ::testing::WithParamInterface<TargetCase> {};

// The target is set in the model and OK is clicked inside the modal run. A refused target has to
// leave the window open, with nothing in calls.
TEST_P(Targets, AreCheckedForTheSameTextBeforeTheCallback)
{
    const TargetCase& c = GetParam();
    open();
    const auto target = h.services().snippetService.findSnippetGroup(QString::fromUtf8(c.group));
    const bool closed = run([&] {
        logic.obsModel()->setSelectedDataGroup(target->key);
        click(view().okButton());
    });
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(h.sheetMessages(), c.sheets);
    EXPECT_EQ(calls, c.callsBack ? QStringList{target->key} : QStringList());
}

// The own group holds the same text, the snippet itself, yet gives no message: there is nothing to
// move. In "Notes" the same text belongs to another snippet and is refused.
INSTANTIATE_TEST_SUITE_P(
    Groups, Targets,
    ::testing::Values(TargetCase{"OwnGroupClosesWithoutCallback", "Group 1", {}, false, true},
                      TargetCase{"EmptyGroup", "Group 2", {}, true, true},
                      TargetCase{"OtherCaseOfTheText", "Work", {}, true, true},
                      TargetCase{"SameText", "Notes", {u"Snippet: this value is already in use."_s}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetMoveViewLogicTest, ReturnWithoutAChoiceClosesAndMovesNothing)
{
    open();
    // The key goes to the window and reaches its default button, OK. The snippet's own group is
    // still chosen, so this ends like the own-group case above.
    EXPECT_TRUE(run([&] { QTest::keyClick(logic.window(), Qt::Key_Return); }));
    EXPECT_TRUE(calls.isEmpty());
}

// The ways out that call nothing back.
struct ExitCase {
    const char* name;
    std::function<void(SnippetMoveViewLogic&)> step;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class Exits : public SnippetMoveViewLogicTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exits, CloseWithoutCallback)
{
    open();
    EXPECT_TRUE(run([&] {
        // "Work" would pass the check, so a way out that confirmed by mistake would call back.
        logic.obsModel()->setSelectedDataGroup(work->key);
        GetParam().step(logic);
    }));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(h.openDialogs(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Exits,
    ::testing::Values(ExitCase{"Cancel", [](SnippetMoveViewLogic& l) { click(l.contentView()->cancelButton()); }},
                      ExitCase{"Escape", [](SnippetMoveViewLogic& l) { QTest::keyClick(l.window(), Qt::Key_Escape); }},
                      ExitCase{"TitleBar", [](SnippetMoveViewLogic& l) { l.window()->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetMoveViewLogicTest, WithoutASnippetNothingPasses)
{
    logic.showWindow(from->key, nullptr);
    QTest::qWait(0);
    EXPECT_EQ(logic.snippet, nullptr);
    EXPECT_EQ(logic.selectedKey, std::nullopt);
    logic.obsModel()->setSelectedDataGroup(work->key);
    // Fails without a message, even though a target group has been chosen.
    EXPECT_FALSE(logic.validate());
    EXPECT_TRUE(h.sheets.isEmpty());
}

} // namespace
