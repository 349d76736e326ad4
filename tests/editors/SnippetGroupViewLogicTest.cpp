/*
 * Exercises the window that lists the snippet groups and lets the user add, rename, reorder and
 * delete them. The fixture fills the store first, and the tests open the manager, select a row and
 * click. For adding and renaming, inEditor() also works the child dialog in its own modal run.
 * Most checks compare three places that have to agree: the rows of the model, the stored groups
 * read again through the DAO, and the registered hot keys. Temporary SQLite triggers make chosen
 * writes fail, to show that a refused change leaves these places as they were.
 */
#include "editors/SnippetGroupEditView.h"
#include "editors/SnippetGroupEditViewLogic.h"
#include "editors/SnippetGroupEditViewObsModel.h"
#include "editors/SnippetGroupView.h"
#include "editors/SnippetGroupViewLogic.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "support/DialogHarness.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "support/ModalSteps.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;
using HK = HotKeyCombination;
using Combination = std::optional<HotKeyCombination>;

constexpr int kDeadline = 5000;

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The group manager over the shared services: "Group 1" (sortNo 1) with
// three snippets, two of them with hot keys, "Group 2" (2), "Work" (9).
class SnippetGroupViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.fakes.isStarted());
        SnippetService& snippets = h.services().snippetService;
        full = snippets.findSnippetGroup(u"Group 1"_s);
        empty = snippets.findSnippetGroup(u"Group 2"_s);
        work = snippets.addSnippetGroup(u"Work"_s);
        // The gap before 9 tells the highest number plus one apart from a count of the groups.
        snippets.updateSnippetGroupSortNo(work, 9);
        withKeys = {
            snippets.addSnippet(full->key, u"one"_s, QString(), HK::withKey(Qt::Key_F5, HK::Command)),
            snippets.addSnippet(full->key, u"two"_s, QString(), std::nullopt),
            snippets.addSnippet(full->key, u"three"_s, QString(), HK::withKey(Qt::Key_F6, HK::Command)),
        };
        // A hot key outside "Group 1", which has to survive when that group is deleted.
        kept = snippets.addSnippet(work->key, u"kept"_s, QString(), HK::withKey(Qt::Key_F7, HK::Command));
        // Registers F5, F6 and F7, so three identifiers are known before a test starts.
        h.services().hotKeyService.registAllSnippets();
    }

    SnippetGroupView& view() const { return *logic.contentView(); }
    ListViewObsModel<SnippetGroup>& model() const { return *logic.obsModel(); }
    void select(int row) { model().select(model().at(row)); }

    QStringList rowNames() const
    {
        QStringList names;
        for (const auto& row : model().listData())
            names << row->groupName;
        return names;
    }
    // Gives "name:sortNo" by sortNo. It reads the store anew, so a change made only in the listed
    // objects would not pass.
    static QStringList stored()
    {
        QStringList list;
        for (const auto& g : SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector())
            list << u"%1:%2"_s.arg(g->groupName).arg(g->sortNo);
        return list;
    }

    // Runs the steps in the group editor that `start` opens; true once the
    // editor ran and has closed.
    bool inEditor(const std::function<void()>& start, const std::function<void(SnippetGroupEditViewLogic&)>& steps)
    {
        bool ran = false;
        // Set up before start(), so that the hook is in place when the editor opens. The steps get
        // the manager's child dialog, which has to be a group editor: the cast result is
        // dereferenced unchecked.
        whenDialogOpens([&](ModalWindow*) { steps(*qobject_cast<SnippetGroupEditViewLogic*>(logic.childDialog())); },
                        &ran, logic.window());
        start();
        // Both conditions are needed: ran alone would return while the editor is still visible.
        // The closed editor remains reachable through childDialog().
        return QTest::qWaitFor(
            [&] { return ran && logic.childDialog() && !logic.childDialog()->window()->isVisible(); }, 10000);
    }
    static void type(SnippetGroupEditViewLogic& editor, const QString& name)
    {
        QLineEdit* field = editor.contentView()->nameField()->field();
        // With the old name selected, the first typed character replaces it instead of adding to
        // it.
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Comes first so that the services exist before the logic at the end is built, and are still
    // there when it is destroyed.
    DialogHarness h;
    std::shared_ptr<SnippetGroup> full;
    std::shared_ptr<SnippetGroup> empty;
    std::shared_ptr<SnippetGroup> work;
    std::vector<std::shared_ptr<Snippet>> withKeys;
    std::shared_ptr<Snippet> kept;
    FakeWindowActivation activation;
    SnippetGroupViewLogic logic;
};

TEST_F(SnippetGroupViewLogicTest, ListsEveryGroupInOrderWithNothingSelected)
{
    logic.showWindow();
    EXPECT_EQ(logic.window()->windowTitle(), u"Snippet group"_s);
    EXPECT_EQ(rowNames(), (QStringList{u"Group 1"_s, u"Group 2"_s, u"Work"_s}));
    EXPECT_EQ(model().getSelectedIndex(), -1);
    QAbstractItemModel* rows = view().table()->model();
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), u"Group name"_s);
}

TEST_F(SnippetGroupViewLogicTest, ANameShowsOnOneLineCut)
{
    // The name mixes CR LF, a lone LF and a lone CR.
    SnippetGroupDao::shared().update(work, SnippetService::setGroupName(u"a\r\nb\nc\r"_s + QString(250, u'x')));
    logic.showWindow();
    QAbstractItemModel* rows = view().table()->model();
    // Each CR LF or LF becomes a backslash and an "n", while the lone CR stays. That makes 8
    // characters before the x's, and 192 of them fill the limit of 200. The cut comes after the
    // replacement: cutting first would leave 193 x's and 201 characters.
    EXPECT_EQ(rows->data(rows->index(2, 0)).toString(), (u"a\\nb\\nc\r"_s + QString(192, u'x')));
}

TEST_F(SnippetGroupViewLogicTest, UpExchangesTheStoredNumbersAndKeepsTheSelection)
{
    SnippetService& snippets = h.services().snippetService;
    // The numbers 3, 5 and 9 have gaps, so an exchange can be told from a renumbering: moving
    // "Group 2" up has to give it 3 and "Group 1" 5, not 1 and 2.
    snippets.updateSnippetGroupSortNo(full, 3);
    snippets.updateSnippetGroupSortNo(empty, 5);
    logic.showWindow();
    select(1);
    click(view().upButton());
    EXPECT_EQ(stored(), (QStringList{u"Group 2:3"_s, u"Group 1:5"_s, u"Work:9"_s}));
    EXPECT_EQ(rowNames(), (QStringList{u"Group 2"_s, u"Group 1"_s, u"Work"_s}));
    EXPECT_EQ(model().getSelectedIndex(), 0);

    click(view().upButton()); // the first row
    select(2);
    click(view().downButton()); // the last row
    model().clearSelection();
    click(view().upButton());
    click(view().downButton());
    // None of the four clicks since the first move had a neighbour to exchange with or a row to
    // move, so nothing was written.
    EXPECT_EQ(stored(), (QStringList{u"Group 2:3"_s, u"Group 1:5"_s, u"Work:9"_s}));
}

TEST_F(SnippetGroupViewLogicTest, AMoveTheStoreRefusesHalfWayChangesNothing)
{
    logic.showWindow();
    // RAISE(ABORT) undoes only the failing statement and leaves earlier writes of the transaction
    // in place. The number already given to "Group 2" goes back only if the whole move is rolled
    // back.
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE UPDATE OF "sortNo" ON "SnippetGroup")"
                         R"( WHEN NEW."groupName" = 'Work' BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    select(2);
    click(view().upButton()); // Group 2 is written, then Work is refused
    EXPECT_EQ(stored(), (QStringList{u"Group 1:1"_s, u"Group 2:2"_s, u"Work:9"_s}));
    EXPECT_EQ(rowNames(), (QStringList{u"Group 1"_s, u"Group 2"_s, u"Work"_s}));
    // The listed object must also have its old number again, or the next move would exchange a
    // wrong one.
    EXPECT_EQ(model().at(1)->sortNo, 2);
}

TEST_F(SnippetGroupViewLogicTest, ANewGroupGoesLastAndIsSelectedOnTheNextTurn)
{
    logic.showWindow();
    ASSERT_TRUE(inEditor([&] { click(view().newButton()); }, [&](SnippetGroupEditViewLogic& editor) {
        // A null group is what marks the editor as working on a new one.
        EXPECT_EQ(editor.snippetGroup, nullptr);
        EXPECT_EQ(editor.obsModel()->groupName(), QString());
        type(editor, u"Meetings"_s);
    }));
    // One more than the highest stored number, 9 + 1, and not the new count of 4.
    EXPECT_EQ(stored().last(), u"Meetings:10"_s);
    ASSERT_EQ(model().count(), 4);
    EXPECT_EQ(model().at(3)->groupName, u"Meetings"_s);
    // The row is already there when the editor has closed, but its selection follows in a later
    // turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model().getSelectedIndex() == 3; }, kDeadline));
    // The manager alone is left; the editor has taken itself out of the count.
    EXPECT_EQ(h.openDialogs(), 1);
}

TEST_F(SnippetGroupViewLogicTest, TheFirstGroupOfAnEmptyStoreGetsNumberOne)
{
    // The groups go through the manager's own deleteGroup(), which reports success, before its
    // window is shown.
    for (const auto& group : SnippetGroupDao::shared().findAll().toVector())
        ASSERT_TRUE(logic.deleteGroup(group));
    logic.showWindow();
    EXPECT_EQ(model().count(), 0);
    for (QPushButton* button : {view().upButton(), view().downButton(), view().editButton(), view().deleteButton()})
        click(button);
    EXPECT_EQ(logic.childDialog(), nullptr);
    EXPECT_TRUE(h.sheets.isEmpty());
    // Called directly with a name, which skips the editor. With no stored number to continue from,
    // the group gets 1.
    logic.onAddGroup(u"first"_s);
    EXPECT_EQ(stored(), QStringList{u"first:1"_s});
}

TEST_F(SnippetGroupViewLogicTest, ANewGroupTheStoreRefusesIsNotListed)
{
    logic.showWindow();
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON "SnippetGroup")"
                         R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    logic.onAddGroup(u"refused"_s);
    // Lets a turn of the event loop pass, in which a new row would be selected, so that the check
    // for -1 means something.
    QTest::qWait(0);
    EXPECT_EQ(model().count(), 3);
    EXPECT_EQ(model().getSelectedIndex(), -1);
}

TEST_F(SnippetGroupViewLogicTest, ARenameWritesOnlyTheNameAndKeepsPlaceSnippetsAndSelection)
{
    logic.showWindow();
    select(0);
    // Held to show later that the rename changes this very object and does not replace the row,
    // which is also why the selection survives.
    const std::shared_ptr<SnippetGroup> row = model().at(0);
    ASSERT_TRUE(inEditor([&] { click(view().editButton()); }, [&](SnippetGroupEditViewLogic& editor) {
        EXPECT_EQ(editor.snippetGroup, row);
        EXPECT_EQ(editor.obsModel()->groupName(), u"Group 1"_s);
        type(editor, u"Renamed"_s);
    }));
    EXPECT_EQ(stored(), (QStringList{u"Renamed:1"_s, u"Group 2:2"_s, u"Work:9"_s}));
    // The three snippets still hang on the group, so the write did not replace its list of them.
    EXPECT_EQ(SnippetGroupDao::shared().findByKey(full->key)->snippets.count(), 3);
    EXPECT_EQ(model().at(0), row);
    EXPECT_EQ(model().getSelectedItem(), row);
    QAbstractItemModel* rows = view().table()->model();
    EXPECT_EQ(rows->data(rows->index(0, 0)).toString(), u"Renamed"_s);
}

TEST_F(SnippetGroupViewLogicTest, CancellingTheEditorChangesNothing)
{
    logic.showWindow();
    select(0);
    ASSERT_TRUE(inEditor([&] { click(view().editButton()); }, [&](SnippetGroupEditViewLogic& editor) {
        editor.obsModel()->setGroupName(u"typed"_s);
        click(editor.contentView()->cancelButton());
    }));
    EXPECT_EQ(stored().first(), u"Group 1:1"_s);
    EXPECT_EQ(model().at(0)->groupName, u"Group 1"_s);
}

TEST_F(SnippetGroupViewLogicTest, ARenameTheStoreRefusesKeepsTheStoredName)
{
    logic.showWindow();
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE UPDATE ON "SnippetGroup")"
                         R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    logic.renameGroup(model().at(0), u"Renamed"_s);
    // The listed object has to show the stored name again, not the one that was refused.
    EXPECT_EQ(model().at(0)->groupName, u"Group 1"_s);
}

TEST_F(SnippetGroupViewLogicTest, DeleteAsksThenTakesTheSnippetsAndTheirHotKeysWithTheGroup)
{
    logic.showWindow();
    select(0);
    // The answer is the index of the sheet's button: 1 backs out, 0 deletes.
    h.answer = 1;
    click(view().deleteButton());
    EXPECT_EQ(model().count(), 3);
    EXPECT_EQ(SnippetDao::shared().findAll().count(), 4);

    h.answer = 0;
    click(view().deleteButton());
    EXPECT_EQ(h.sheetMessages(), (QStringList{u"Delete the selected item?"_s, u"Delete the selected item?"_s}));
    EXPECT_EQ(rowNames(), (QStringList{u"Group 2"_s, u"Work"_s}));
    EXPECT_EQ(stored(), (QStringList{u"Group 2:2"_s, u"Work:9"_s}));
    // Of the four snippets only the one in "Work" is left; the three of "Group 1" are gone from
    // the store and not merely detached.
    EXPECT_EQ(SnippetDao::shared().findAll().count(), 1);
    EXPECT_EQ(h.hotKeyIdentifiers(), QStringList{kept->key});
    // A press of a deleted snippet's hot key does nothing.
    EXPECT_EQ(h.fakes.platform.hotKeyCenter.fire(*HK::withKey(Qt::Key_F5, HK::Command)), 0);

    // Row 0 is now "Group 2", which has no snippets to take along.
    select(0);
    click(view().deleteButton()); // a group without snippets
    EXPECT_EQ(rowNames(), QStringList{u"Work"_s});
}

TEST_F(SnippetGroupViewLogicTest, ADeleteTheStoreRefusesHalfWayChangesNothing)
{
    logic.showWindow();
    // The snippets go, then the group is refused: all of it is rolled back.
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE DELETE ON "SnippetGroup")"
                         R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    select(0);
    click(view().deleteButton());
    EXPECT_EQ(model().count(), 3);
    EXPECT_EQ(model().getSelectedIndex(), 0);
    EXPECT_EQ(SnippetGroupDao::shared().findByKey(full->key)->snippets.count(), 3);
    // F5, F6 and F7: a failed delete must not cost the two snippets of "Group 1" their
    // registrations.
    EXPECT_EQ(h.hotKeyIdentifiers().size(), 3) << "the hot keys stay with their snippets";
}

TEST_F(SnippetGroupViewLogicTest, AnEditorBuiltButNeverRunGivesItsSuspensionBack)
{
    {
        // The inner block destroys the manager and its editor before the last check. Two dialogs
        // count as open although the editor's modal run has not begun, so it is destruction that
        // has to bring the count back to 0.
        SnippetGroupViewLogic manager;
        manager.showWindow();
        manager.addGroup();
        EXPECT_EQ(h.openDialogs(), 2);
    }
    EXPECT_EQ(h.openDialogs(), 0);
}

} // namespace
