/*
 * Tests the snippet manager, the window that lists one group's snippets and lets the user add,
 * edit, reorder, delete and move them. Choosing a group in the picker changes the logic's group
 * key, which reloads the rows; on opening, that first happens one event loop turn after the window
 * is shown, so the tests begin with open(). inChild() runs the entry editor or the move dialog
 * that a button starts. Rows, stored snippets and registered hot keys are then compared, and
 * SQLite triggers refuse single writes to show that a failed action changes none of them.
 */
#include "editors/EditView.h"
#include "editors/EditViewLogic.h"
#include "editors/EditViewObsModel.h"
#include "editors/SnippetGroupPicker.h"
#include "editors/SnippetMoveView.h"
#include "editors/SnippetMoveViewLogic.h"
#include "editors/SnippetView.h"
#include "editors/SnippetViewLogic.h"
#include "editors/SnippetViewObsModel.h"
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

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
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
// Command shows as Ctrl and Option as Alt in the table's text for a hot key.
const Combination CtrlShiftF9 = HK::withKey(Qt::Key_F9, HK::Command | HK::Shift);
const Combination CtrlAltK = HK::withKey(Qt::Key_K, HK::Command | HK::Option);

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The snippet manager over the shared services: the two default groups
// ("Group 1" with three snippets, "Group 2" empty) and a third, "Work".
class SnippetViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.fakes.isStarted());
        const auto groups = SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector();
        // Guards the two index accesses below.
        ASSERT_EQ(groups.size(), 2u);
        first = groups[0];
        second = groups[1];
        work = snippets().addSnippetGroup(u"Work"_s);
        // Chosen for the cell tests: a text with a line break, a memo longer than a cell shows,
        // and a hot key.
        a = snippets().addSnippet(first->key, u"a\r\nb"_s, QString(250, u'm'), CtrlShiftF9);
        b = snippets().addSnippet(first->key, u"second"_s, u"memo"_s, std::nullopt);
        c = snippets().addSnippet(first->key, u"third"_s, QString(), CtrlAltK);
        // Registers the hot keys of the first and the third snippet; the tests then watch these
        // registrations go, stay or move.
        h.services().hotKeyService.registAllSnippets();
    }

    SnippetService& snippets() const { return h.services().snippetService; }
    SnippetView& view() const { return *logic.contentView(); }
    SnippetViewObsModel& model() const { return *logic.obsModel(); }

    // Opens the manager and waits for the first group's rows.
    void open()
    {
        logic.showWindow();
        // The group key is set in a later turn of the event loop. Until then there are no rows,
        // and select() would have nothing to pick.
        ASSERT_TRUE(QTest::qWaitFor([&] { return logic.groupKey().has_value(); }, kDeadline));
    }

    QStringList rowTexts() const
    {
        QStringList texts;
        for (const auto& row : model().listData())
            texts << row->snippet;
        return texts;
    }
    // text:sortNo of the group's stored snippets, by sortNo.
    static QStringList stored(const std::shared_ptr<SnippetGroup>& group)
    {
        // Finds the group anew by its key instead of using the object passed in, so the result is
        // what the store holds now.
        QStringList list;
        for (const auto& s : SnippetGroupDao::shared().findByKey(group->key)->snippets.results().sorted(u"sortNo", true).toVector())
            list << u"%1:%2"_s.arg(s->snippet).arg(s->sortNo);
        return list;
    }
    // Reads the text from the table's own model, as displayed, not from the snippet.
    QString cell(int row, int column) const
    {
        QAbstractItemModel* rows = view().table()->model();
        return rows->data(rows->index(row, column)).toString();
    }
    void select(int row) { model().select(model().at(row)); }

    // Runs the steps in the modal run of the child dialog that `open` starts;
    // true once the steps ran and the child has closed.
    template <class Child>
    bool inChild(const std::function<void()>& start, const std::function<void(Child&)>& steps)
    {
        bool ran = false;
        // Set up before start(), so that the hook is in place when the child opens. Child must be
        // the type that the button creates, since the cast result is dereferenced unchecked.
        whenDialogOpens([&](ModalWindow*) { steps(*qobject_cast<Child*>(logic.childDialog())); }, &ran,
                        logic.window());
        start();
        // Waits for the steps and for the window to close, because the child's result is looked at
        // right after this returns.
        return QTest::qWaitFor(
            [&] { return ran && logic.childDialog() && !logic.childDialog()->window()->isVisible(); }, 10000);
    }

    // The entry editor for a new snippet, confirmed with these values.
    bool addThroughTheEditor(const QString& text, const Combination& hotKey = std::nullopt)
    {
        // The checks show that the editor starts blank for the group now listed; a missing snippet
        // key is what marks the snippet as new. The memo is made from the text so that a test can
        // predict it.
        return inChild<EditViewLogic>([&] { click(view().newButton()); }, [&](EditViewLogic& editor) {
            EXPECT_EQ(editor.snippetGroupKey, logic.groupKey());
            EXPECT_EQ(editor.snippetKey, std::nullopt);
            EXPECT_EQ(editor.obsModel()->editData(), QString());
            editor.obsModel()->setEditData(text);
            editor.obsModel()->setMemo(u"memo of "_s + text);
            editor.obsModel()->setHotKey(hotKey);
            click(editor.contentView()->registButton());
        });
    }

    // Built first and destroyed last, so the services surround the whole life of the logic at the
    // end.
    DialogHarness h;
    std::shared_ptr<SnippetGroup> first;
    std::shared_ptr<SnippetGroup> second;
    std::shared_ptr<SnippetGroup> work;
    std::shared_ptr<Snippet> a;
    std::shared_ptr<Snippet> b;
    std::shared_ptr<Snippet> c;
    FakeWindowActivation activation;
    SnippetViewLogic logic;
};

TEST_F(SnippetViewLogicTest, OpensOnTheFirstGroupOnTheNextTurnWithItsSnippetsInOrder)
{
    logic.showWindow();
    EXPECT_EQ(logic.window()->windowTitle(), u"Snippet"_s);
    EXPECT_EQ(h.openDialogs(), 1);
    QComboBox* picker = view().groupPicker()->comboBox();
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(2), u"Work"_s);
    // QComboBox selects the first item by itself when items are added to an empty box. That must
    // not pass for a choice, or the group would be loaded before its turn.
    EXPECT_EQ(picker->currentIndex(), -1) << "the filled picker chose nothing of its own";
    EXPECT_EQ(model().listData().size(), 0u);
    EXPECT_FALSE(view().newButton()->isEnabled()) << "no group to add to yet";

    // Created before the event loop has run, so it cannot miss the first load.
    QSignalSpy loads(&logic, &SnippetViewLogic::groupKeyChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return logic.groupKey() == first->key; }, kDeadline));
    // A further turn, in which a second load would arrive and raise the count.
    QTest::qWait(0);
    EXPECT_EQ(loads.count(), 1) << "one load for one choice";
    EXPECT_EQ(model().selectedDataGroup(), first->key);
    EXPECT_EQ(picker->currentText(), u"Group 1"_s);
    EXPECT_EQ(rowTexts(), (QStringList{u"a\r\nb"_s, u"second"_s, u"third"_s}));
    EXPECT_TRUE(view().newButton()->isEnabled());
    EXPECT_EQ(model().getSelectedIndex(), -1);
}

TEST_F(SnippetViewLogicTest, CellsShowOneLineTheMemoCutAndTheHotKeyAsTheRecorderDoes)
{
    // A hot key that cannot be read shows nothing.
    SnippetDao::shared().update(b, [](const std::shared_ptr<Snippet>& s) {
        s->hotkey = QByteArray("not an archive");
        return s;
    });
    open();
    QHeaderView* header = view().table()->horizontalHeader();
    QAbstractItemModel* rows = view().table()->model();
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), u"Snippet"_s);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), u"Memo"_s);
    EXPECT_EQ(rows->headerData(2, Qt::Horizontal).toString(), u"Hot key"_s);
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(header->sectionSize(1), 150);
    EXPECT_EQ(header->sectionSize(2), 80);
    // The CR LF shows as two characters, a backslash and an "n".
    EXPECT_EQ(cell(0, 0), u"a\\nb"_s);
    // The memo of 250 characters is cut to 200.
    EXPECT_EQ(cell(0, 1), QString(200, u'm'));
    EXPECT_EQ(cell(0, 2), u"Ctrl+Shift+F9"_s);
    EXPECT_EQ(cell(1, 2), QString());
    EXPECT_EQ(cell(2, 2), u"Ctrl+Alt+K"_s);
}

TEST_F(SnippetViewLogicTest, ThePickersChoiceLoadsThatGroupOnce)
{
    open();
    QSignalSpy loads(&logic, &SnippetViewLogic::groupKeyChanged);
    QComboBox* picker = view().groupPicker()->comboBox();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_End); // the user's choice of the last group
    // Checked without waiting: after a choice by the user the load happens within the key press.
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(logic.groupKey(), work->key);
    EXPECT_EQ(picker->currentText(), u"Work"_s);
    EXPECT_TRUE(model().listData().empty());
    // setCurrentIndex() does not emit activated(), so moving the picker from code must not load a
    // group.
    picker->setCurrentIndex(0); // the program's, not the user's: no load
    EXPECT_EQ(loads.count(), 1);
}

TEST_F(SnippetViewLogicTest, WithoutAnyGroupNothingIsListedAndNothingCanBeAdded)
{
    for (const auto& group : SnippetGroupDao::shared().findAll().toVector())
        SnippetGroupDao::shared().deleteObject(group);
    logic.showWindow();
    QTest::qWait(0);
    EXPECT_EQ(view().groupPicker()->comboBox()->count(), 0);
    EXPECT_EQ(logic.groupKey(), std::nullopt);
    EXPECT_FALSE(view().newButton()->isEnabled());
    // Called directly because the disabled button would swallow a click. Both calls have to do
    // nothing without a group key.
    logic.newSnippet();
    logic.onAddSnippet(u"typed"_s, QString(), std::nullopt);
    for (QPushButton* button : {view().upButton(), view().downButton(), view().editButton(), view().deleteButton(),
                                view().moveButton()})
        click(button);
    EXPECT_EQ(logic.childDialog(), nullptr);
    EXPECT_TRUE(h.sheets.isEmpty());
    EXPECT_TRUE(model().listData().empty());
    EXPECT_EQ(SnippetDao::shared().findAll().count(), 3);
}

TEST_F(SnippetViewLogicTest, WithoutASelectionOnlyNewActs)
{
    open();
    for (QPushButton* button : {view().upButton(), view().downButton(), view().editButton(), view().deleteButton(),
                                view().moveButton()})
        click(button);
    EXPECT_EQ(logic.childDialog(), nullptr);
    EXPECT_TRUE(h.sheets.isEmpty());
    EXPECT_EQ(stored(first), (QStringList{u"a\r\nb:1"_s, u"second:2"_s, u"third:3"_s}));
}

// Up and Down on a row: the rows and the stored order afterwards.
struct MoveCase {
    const char* name;
    int selected;
    bool up;
    QStringList rows;
    QStringList stored;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class Moves : public SnippetViewLogicTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, ExchangeTheNeighboursNumbersAndKeepTheSelection)
{
    // Here c is the test case and hides the fixture's snippet of that name.
    const MoveCase& c = GetParam();
    open();
    select(c.selected);
    // Compared as an object afterwards: the selection has to follow the snippet to its new row and
    // not stay on the row number.
    const std::shared_ptr<Snippet> selected = model().getSelectedItem();
    click(c.up ? view().upButton() : view().downButton());
    EXPECT_EQ(rowTexts(), c.rows);
    EXPECT_EQ(stored(first), c.stored);
    EXPECT_EQ(model().getSelectedItem(), selected);
}

// The two neighbours swap their numbers and the third snippet keeps its own. "second" moving up
// takes 1 and gives its 2 to the first one; moving down it takes 3 and "third" gets 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, Moves,
    ::testing::Values(
        MoveCase{"UpFromTheMiddle", 1, true, {u"second"_s, u"a\r\nb"_s, u"third"_s},
                 {u"second:1"_s, u"a\r\nb:2"_s, u"third:3"_s}},
        MoveCase{"DownFromTheMiddle", 1, false, {u"a\r\nb"_s, u"third"_s, u"second"_s},
                 {u"a\r\nb:1"_s, u"third:2"_s, u"second:3"_s}},
        MoveCase{"UpOnTheFirstRow", 0, true, {u"a\r\nb"_s, u"second"_s, u"third"_s},
                 {u"a\r\nb:1"_s, u"second:2"_s, u"third:3"_s}},
        MoveCase{"DownOnTheLastRow", 2, false, {u"a\r\nb"_s, u"second"_s, u"third"_s},
                 {u"a\r\nb:1"_s, u"second:2"_s, u"third:3"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetViewLogicTest, AMoveTheStoreRefusesHalfWayChangesNothing)
{
    open();
    // Down writes the neighbour first, then the row: the second write is
    // refused, and the first goes with it.
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE UPDATE OF "sortNo" ON "Snippet")"
                         R"( WHEN NEW."snippet" = 'second' BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    select(1);
    click(view().downButton());
    EXPECT_EQ(rowTexts(), (QStringList{u"a\r\nb"_s, u"second"_s, u"third"_s}));
    EXPECT_EQ(stored(first), (QStringList{u"a\r\nb:1"_s, u"second:2"_s, u"third:3"_s}));
    // The listed objects must have their old numbers too, since the next move exchanges what they
    // hold.
    EXPECT_EQ(model().at(1)->sortNo, 2);
    EXPECT_EQ(model().at(2)->sortNo, 3);
    EXPECT_EQ(model().getSelectedIndex(), 1);

    ASSERT_TRUE(h.refuse("DROP TRIGGER refuse"));
    // The same click works once the trigger is gone, so the failed move left neither the selection
    // nor the store in a state that blocks a retry.
    click(view().downButton());
    EXPECT_EQ(stored(first), (QStringList{u"a\r\nb:1"_s, u"third:2"_s, u"second:3"_s}));
}

TEST_F(SnippetViewLogicTest, ANewSnippetGoesLastWithItsHotKeyAndIsSelectedOnTheNextTurn)
{
    open();
    SnippetDao::shared().update(c, [](const std::shared_ptr<Snippet>& s) {
        // Leaves a gap, so the new snippet has to get 7 + 1 = 8; counting the rows would give 4.
        s->sortNo = 7;
        return s;
    });
    const Combination hotKey = HK::withKey(Qt::Key_F8, HK::Command);
    ASSERT_TRUE(addThroughTheEditor(u"new one"_s, hotKey));
    ASSERT_EQ(model().count(), 4);
    const std::shared_ptr<Snippet> added = model().at(3);
    EXPECT_EQ(added->snippet, u"new one"_s);
    EXPECT_EQ(stored(first).last(), u"new one:8"_s);
    EXPECT_EQ(SnippetDao::shared().findByKey(added->key)->memo, u"memo of new one"_s);
    EXPECT_TRUE(h.hotKeyIdentifiers().contains(added->key));
    // Registered under the new snippet's key, with the combination from the editor.
    EXPECT_EQ(h.fakes.platform.hotKeyCenter.registered(added->key)->combination, *hotKey);
    // The selection comes in a later turn than the new row, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model().getSelectedItem() == added; }, kDeadline));
    EXPECT_EQ(h.openDialogs(), 1) << "the editor counted itself out; the manager is still open";
}

TEST_F(SnippetViewLogicTest, TheFirstSnippetOfAnEmptyGroupGetsNumberOne)
{
    open();
    // Setting the group in the model is enough to switch the manager; the helper below checks that
    // the editor gets the new group key.
    model().setSelectedDataGroup(second->key);
    ASSERT_TRUE(addThroughTheEditor(u"alone"_s));
    EXPECT_EQ(stored(second), QStringList{u"alone:1"_s});
}

TEST_F(SnippetViewLogicTest, ANewSnippetTheStoreRefusesIsNotListed)
{
    open();
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON "Snippet")"
                         R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    // The editor confirms a hot key as well, so a registration made in spite of the refused insert
    // would show as an extra identifier.
    const QStringList before = h.hotKeyIdentifiers();
    ASSERT_TRUE(addThroughTheEditor(u"refused"_s, HK::withKey(Qt::Key_F8, HK::Command)));
    // Gives a selection that was queued by mistake the turn it needs before the rows are counted.
    QTest::qWait(0);
    EXPECT_EQ(model().count(), 3);
    EXPECT_EQ(h.hotKeyIdentifiers(), before);
}

TEST_F(SnippetViewLogicTest, AnEditKeepsKeyPlaceAndDateAndMovesTheHotKey)
{
    open();
    select(0);
    // The same object has to be in the row and selected afterwards: an edit updates the row in
    // place.
    const std::shared_ptr<Snippet> edited = model().at(0);
    // Read before the edit, to show that saving does not stamp a new creation date.
    const QDateTime created = SnippetDao::shared().findByKey(a->key)->createDate;
    ASSERT_TRUE(inChild<EditViewLogic>([&] { click(view().editButton()); }, [&](EditViewLogic& editor) {
        EXPECT_EQ(editor.snippetKey, a->key);
        EXPECT_EQ(editor.snippetGroupKey, first->key);
        EXPECT_EQ(editor.obsModel()->editData(), u"a\r\nb"_s);
        EXPECT_EQ(editor.obsModel()->memo(), QString(250, u'm'));
        EXPECT_EQ(editor.obsModel()->hotKey(), CtrlShiftF9);
        editor.obsModel()->setEditData(u"edited"_s);
        editor.obsModel()->setMemo(u"new memo"_s);
        // An empty combination removes the hot key: the stored value has to become empty and the
        // registration has to go.
        editor.obsModel()->setHotKey(std::nullopt);
        click(editor.contentView()->registButton());
    }));
    const std::shared_ptr<Snippet> reread = SnippetDao::shared().findByKey(a->key);
    EXPECT_EQ(reread->snippet, u"edited"_s);
    EXPECT_EQ(reread->memo, u"new memo"_s);
    EXPECT_EQ(reread->hotkey, std::nullopt);
    EXPECT_EQ(reread->sortNo, 1);
    EXPECT_EQ(reread->createDate, created);
    EXPECT_FALSE(h.hotKeyIdentifiers().contains(a->key)) << "a cleared hot key is unregistered";
    EXPECT_EQ(model().at(0), edited);
    EXPECT_EQ(model().getSelectedItem(), edited);
    EXPECT_EQ(cell(0, 0), u"edited"_s);
}

TEST_F(SnippetViewLogicTest, AnEditTheStoreRefusesKeepsTheStoredValuesShownAndTheHotKey)
{
    open();
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE UPDATE ON "Snippet")"
                         R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    const std::shared_ptr<Snippet> row = model().at(0);
    // Calls the handler directly, without the editor, with values that all differ from the stored
    // ones.
    logic.onEditSnippet(row, u"edited"_s, u"new memo"_s, std::nullopt);
    EXPECT_EQ(row->snippet, u"a\r\nb"_s);
    EXPECT_EQ(row->memo, QString(250, u'm'));
    // The edit would have cleared the hot key, so both the value in the row and the registration
    // have to outlast the refusal.
    EXPECT_EQ(row->hotKeyCombination(), CtrlShiftF9);
    EXPECT_TRUE(h.hotKeyIdentifiers().contains(a->key));
}

TEST_F(SnippetViewLogicTest, DeleteAsksThenUnregistersDeletesAndKeepsTheOthersNumbers)
{
    open();
    select(0);
    h.answer = 1; // Cancel
    click(view().deleteButton());
    EXPECT_EQ(h.sheetMessages(), QStringList{u"Delete the selected item?"_s});
    EXPECT_EQ(model().count(), 3);

    h.answer = 0;
    select(1);
    click(view().deleteButton());
    EXPECT_EQ(rowTexts(), (QStringList{u"a\r\nb"_s, u"third"_s}));
    // Deleting the middle snippet leaves the gap between 1 and 3; the others are not renumbered.
    EXPECT_EQ(stored(first), (QStringList{u"a\r\nb:1"_s, u"third:3"_s}));
    EXPECT_EQ(model().getSelectedIndex(), -1);

    // Now the row with a hot key, to see its registration go together with the snippet.
    select(0);
    click(view().deleteButton());
    EXPECT_FALSE(h.hotKeyIdentifiers().contains(a->key));
    EXPECT_EQ(SnippetDao::shared().findByKey(a->key), nullptr);
}

TEST_F(SnippetViewLogicTest, ADeleteTheStoreRefusesKeepsRowSnippetAndHotKey)
{
    open();
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE DELETE ON "Snippet")"
                         R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    // This row has a hot key, so the test can tell whether the registration outlasts the refused
    // delete.
    select(0);
    click(view().deleteButton());
    EXPECT_EQ(model().count(), 3);
    EXPECT_EQ(model().getSelectedIndex(), 0);
    EXPECT_NE(SnippetDao::shared().findByKey(a->key), nullptr);
    EXPECT_TRUE(h.hotKeyIdentifiers().contains(a->key));
}

TEST_F(SnippetViewLogicTest, AMoveGivesANewSnippetLastInTheTargetGroupWithTheHotKey)
{
    // Takes number 1 in "Work", so the moved snippet has to come after it with 2.
    snippets().addSnippet(work->key, u"already in Work"_s, QString(), std::nullopt);
    open();
    select(0);
    ASSERT_TRUE(inChild<SnippetMoveViewLogic>([&] { click(view().moveButton()); }, [&](SnippetMoveViewLogic& mover) {
        EXPECT_EQ(mover.obsModel()->selectedDataGroup(), first->key) << "its own group is chosen";
        mover.obsModel()->setSelectedDataGroup(work->key);
        click(mover.contentView()->okButton());
    }));
    EXPECT_EQ(stored(first), (QStringList{u"second:2"_s, u"third:3"_s}));
    EXPECT_EQ(stored(work), (QStringList{u"already in Work:1"_s, u"a\r\nb:2"_s}));
    const std::shared_ptr<Snippet> moved = SnippetGroupDao::shared().findByKey(work->key)->snippets.at(1);
    // A move stores a copy under a new key and deletes the original. The hot key therefore has to
    // be registered again for the new key and dropped for the old one.
    EXPECT_NE(moved->key, a->key);
    EXPECT_EQ(moved->memo, QString(250, u'm'));
    EXPECT_FALSE(h.hotKeyIdentifiers().contains(a->key));
    EXPECT_EQ(h.fakes.platform.hotKeyCenter.registered(moved->key)->combination, *CtrlShiftF9);
    // The picker goes to the target group, whose rows are read afresh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logic.groupKey() == work->key; }, kDeadline));
    // A turn after the group key has changed, so that the rows and the selection are settled
    // before they are checked.
    QTest::qWait(0);
    EXPECT_EQ(view().groupPicker()->comboBox()->currentText(), u"Work"_s);
    EXPECT_EQ(rowTexts(), (QStringList{u"already in Work"_s, u"a\r\nb"_s}));
    EXPECT_EQ(model().getSelectedIndex(), -1);
}

TEST_F(SnippetViewLogicTest, AMoveWhoseCopyTheStoreRefusesKeepsTheSnippet)
{
    open();
    // Refuses the copy. The original must then not be deleted, and the manager has to stay on its
    // group instead of going to the target.
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON "Snippet")"
                         R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    const std::shared_ptr<Snippet> row = model().at(0);
    logic.onMoveSnippet(row, work->key);
    QTest::qWait(0);
    EXPECT_EQ(stored(first), (QStringList{u"a\r\nb:1"_s, u"second:2"_s, u"third:3"_s}));
    EXPECT_TRUE(stored(work).isEmpty());
    EXPECT_EQ(model().at(0), row);
    EXPECT_EQ(logic.groupKey(), first->key);
    EXPECT_TRUE(h.hotKeyIdentifiers().contains(a->key));
}

TEST_F(SnippetViewLogicTest, AMoveThatCannotDeleteTheSnippetCopiesNothing)
{
    open();
    // The opposite failure to the test above: the original cannot be deleted, so the copy must not
    // remain in "Work". Together the two tests require that a move happens as a whole or not at
    // all.
    ASSERT_TRUE(h.refuse(R"(CREATE TEMP TRIGGER refuse BEFORE DELETE ON "Snippet")"
                         R"( BEGIN SELECT RAISE(ABORT, 'refused'); END)"));
    logic.onMoveSnippet(model().at(0), work->key);
    EXPECT_EQ(stored(first).size(), 3);
    EXPECT_TRUE(stored(work).isEmpty());
    // Exactly one registration: the original neither lost its hot key nor got it twice.
    EXPECT_EQ(h.hotKeyIdentifiers().count(a->key), 1);
}

TEST_F(SnippetViewLogicTest, AChildBuiltButNeverRunGivesItsSuspensionBack)
{
    {
        SnippetViewLogic manager;
        manager.showWindow();
        // newSnippet() does nothing without a group key, so the first group has to be loaded
        // before it can build an editor.
        ASSERT_TRUE(QTest::qWaitFor([&] { return manager.groupKey().has_value(); }, kDeadline));
        manager.newSnippet();
        // The manager and the editor whose modal run has not begun. Leaving the block destroys
        // both, which has to bring the count to 0.
        EXPECT_EQ(h.openDialogs(), 2);
    }
    EXPECT_EQ(h.openDialogs(), 0);
}

TEST_F(SnippetViewLogicTest, ClosingTheManagerEndsItsRunAndWakesTheHotKeys)
{
    logic.showWindow();
    ASSERT_TRUE(runModalWithStep(logic.window(), &activation, [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return logic.groupKey().has_value(); }, kDeadline));
        // The hot keys are off for as long as the manager is open, so that pressing one does not
        // trigger a snippet meanwhile; the check after the run shows them on again.
        EXPECT_TRUE(h.services().hotKeyService.disabledAllFlg());
        logic.window()->close();
    }));
    EXPECT_FALSE(h.services().hotKeyService.disabledAllFlg());
}

} // namespace
