/*
 * Checks the small dialog that asks for a snippet group's name, both for a new group and for a
 * rename. The tests open it with a group or with nullptr, then run() enters its modal loop and
 * carries out a step there. A confirmed name comes out through cbCompleteEdit, which the fixture
 * records in calls; a refused one shows up as a sheet in the harness while the dialog stays open.
 * The dialog itself is not expected to write anything, so the checks look at the callback, the
 * sheets and the window.
 */
#include "editors/SnippetGroupEditView.h"
#include "editors/SnippetGroupEditViewLogic.h"
#include "editors/SnippetGroupEditViewObsModel.h"
#include "engine/AppServices.h"
#include "persistence/SnippetGroup.h"
#include "support/DialogHarness.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

const QString Required = u"Group name: this field is required."_s;
const QString Unique = u"Group name: this value is already in use."_s;

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The group editor over the shared services, whose groups are "Group 1" and
// "Group 2".
class SnippetGroupEditViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.fakes.isStarted());
        // Records the call as "old name -> new name", with "new" for a null group: renaming "Group
        // 1" to "Meetings" gives "Group 1 -> Meetings". The callback has to come before the window
        // closes.
        logic.cbCompleteEdit = [this](const std::shared_ptr<SnippetGroup>& group, const QString& name) {
            calls << (group ? group->groupName : u"new"_s) + u" -> "_s + name;
            EXPECT_TRUE(logic.window()->isVisible()) << "called back while open";
        };
    }

    std::shared_ptr<SnippetGroup> group(const QString& name) const
    {
        return h.services().snippetService.findSnippetGroup(name);
    }
    SnippetGroupEditView& view() const { return *logic.contentView(); }
    bool run(const std::function<void()>& step)
    {
        // The step runs inside the modal loop. Whether the window survived it is noted before the
        // window is closed here, since closing is what lets the loop end when the step left the
        // dialog open.
        return runModalWithStep(logic.window(), &activation, [&] {
            step();
            still = logic.window()->isVisible();
            if (still)
                logic.window()->close();
        });
    }

    DialogHarness h;
    FakeWindowActivation activation;
    QStringList calls;
    bool still = false; // the dialog was open after the step
    // Declared last and so destroyed first: its callback writes to calls through the fixture.
    SnippetGroupEditViewLogic logic;
};

// A name typed for a new group or for "Group 1": what the sheet says.
struct NameCase {
    const char* name;
    bool editsGroup1;
    QString typed;
    // The expected messages; an empty list means that the name is accepted, called back and the
    // dialog closes.
    QStringList sheets;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class Names : public SnippetGroupEditViewLogicTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(Names, AreRequiredAndUnlikeAnotherGroups)
{
    const NameCase& c = GetParam();
    logic.showWindow(c.editsGroup1 ? group(u"Group 1"_s) : nullptr);
    // The name is set in the model, and Return in the field then has to trigger the default
    // button.
    logic.obsModel()->setGroupName(c.typed);
    ASSERT_TRUE(run([&] { QTest::keyClick(view().nameField()->field(), Qt::Key_Return); }));
    EXPECT_EQ(h.sheetMessages(), c.sheets);
    if (c.sheets.isEmpty()) {
        EXPECT_EQ(calls, QStringList{(c.editsGroup1 ? u"Group 1"_s : u"new"_s) + u" -> "_s + c.typed});
        EXPECT_FALSE(still);
    } else {
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_TRUE(still) << "the dialog stays open with the name as typed";
        EXPECT_EQ(logic.obsModel()->groupName(), c.typed);
    }
    for (const auto& sheet : h.sheets)
        EXPECT_TRUE(sheet.critical && sheet.window == logic.window());
}

// The comparison is exact: "group 2" passes beside "Group 2", and blanks are not trimmed to an
// empty name. A group's own unchanged name does not count as taken. The last argument makes the
// test names, which must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Typed, Names,
    ::testing::Values(NameCase{"Empty", false, QString(), {Required}},
                      NameCase{"EmptyForAGroup", true, QString(), {Required}},
                      NameCase{"BlanksAreAName", false, u"   "_s, {}},
                      NameCase{"AnotherGroupsName", false, u"Group 2"_s, {Unique}},
                      NameCase{"OtherCase", false, u"group 2"_s, {}},
                      NameCase{"OwnNameUnchanged", true, u"Group 1"_s, {}},
                      NameCase{"AnotherGroupsNameForAGroup", true, u"Group 2"_s, {Unique}},
                      NameCase{"ANewName", true, u"Meetings"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetGroupEditViewLogicTest, OpensWithTheGroupsNameAndTheManagersTitle)
{
    const auto edited = group(u"Group 2"_s);
    logic.showWindow(edited);
    EXPECT_EQ(logic.window()->windowTitle(), u"Snippet group"_s);
    EXPECT_EQ(logic.snippetGroup, edited);
    EXPECT_EQ(view().nameField()->text(), u"Group 2"_s);
    EXPECT_EQ(view().nameField()->field()->placeholderText(), u"Group name"_s);
    EXPECT_EQ(logic.window()->defaultButton(), view().okButton());
    EXPECT_EQ(logic.window()->cancelButton(), view().cancelButton());
}

TEST_F(SnippetGroupEditViewLogicTest, PastedLineBreaksDoNotReachTheName)
{
    logic.showWindow(nullptr);
    ASSERT_TRUE(run([&] {
        // Both the CR LF in the middle and the final LF have to vanish without leaving a space:
        // "Week\r\nly\n" becomes "Weekly".
        QApplication::clipboard()->setText(u"Week\r\nly\n"_s);
        QLineEdit* field = view().nameField()->field();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        click(view().okButton());
    }));
    EXPECT_EQ(calls, QStringList{u"new -> Weekly"_s});
}

// The ways out that call nothing back.
struct ExitCase {
    const char* name;
    // Takes the logic as an argument because the cases are built before any fixture exists.
    std::function<void(SnippetGroupEditViewLogic&)> step;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class Exits : public SnippetGroupEditViewLogicTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exits, CloseWithoutCallback)
{
    logic.showWindow(group(u"Group 1"_s));
    ASSERT_TRUE(run([&] {
        // An acceptable changed name, so that a way out that confirmed by mistake would show up in
        // calls.
        logic.obsModel()->setGroupName(u"typed"_s);
        GetParam().step(logic);
    }));
    EXPECT_FALSE(still);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(h.openDialogs(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Exits,
    ::testing::Values(
        ExitCase{"Cancel", [](SnippetGroupEditViewLogic& l) { click(l.contentView()->cancelButton()); }},
        ExitCase{"Escape",
                 [](SnippetGroupEditViewLogic& l) { QTest::keyClick(l.contentView()->nameField()->field(), Qt::Key_Escape); }},
        ExitCase{"TitleBar", [](SnippetGroupEditViewLogic& l) { l.window()->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
