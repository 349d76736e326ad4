/*
 * Exercises the observable row list without any view: selecting, moving, removing, and the signals
 * sent for each change. Rows are shared objects and count as the same only if they are the same
 * object, so much of this is about which object is selected after the list has changed. Moves up
 * or down and removals first ask an action standing for the store, and the list changes only when
 * that action returns true. Value-parameterized cases cover the index and move rules; single tests
 * cover object lifetime and signal counts.
 */
#include "widgets/ListViewObsModel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace {

struct Item {
    QString name;
};
using Model = ListViewObsModel<Item>;
using Row = Model::Row;

// Makes new objects on each call, so two calls with the same names give rows that read alike but
// are different rows.
std::vector<Row> rowsNamed(const QStringList& names)
{
    std::vector<Row> rows;
    for (const QString& name : names)
        rows.push_back(std::make_shared<Item>(Item{name}));
    return rows;
}

QStringList names(const Model& model)
{
    QStringList result;
    for (const Row& row : model.listData())
        result << row->name;
    return result;
}

// getSelectedIndex after some steps on a list of a, b, c.
struct SelectionCase {
    const char* name;
    // Runs on a freshly filled model, before the index is read.
    std::function<void(Model&)> steps;
    int expected;
};

void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class SelectedIndex : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectedIndex, FindsTheSelectedObjectAmongTheRows)
{
    Model model;
    model.setListData(rowsNamed({"a", "b", "c"}));
    GetParam().steps(model);
    EXPECT_EQ(model.getSelectedIndex(), GetParam().expected);
    // In the -1 cases this also asks for at(-1), which has to give the same as having no selected
    // item.
    EXPECT_EQ(model.getSelectedItem(), model.at(GetParam().expected));
}

const auto kDelete = [](const Row&) { return true; };

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectedIndex,
    ::testing::Values(
        SelectionCase{"Valid", [](Model& m) { m.select(m.at(1)); }, 1},
        SelectionCase{"NoneSelected", [](Model&) {}, -1},
        SelectionCase{"EmptyList",
                      [](Model& m) {
                          m.select(m.at(0));
                          m.setListData({});
                      },
                      -1},
        SelectionCase{"SelectedRowRemoved",
                      [](Model& m) {
                          m.select(m.at(2));
                          m.removeData(m.at(2), kDelete);
                      },
                      -1},
        // The same stored rows read again are other objects, even while the
        // old ones are still alive.
        SelectionCase{"Reloaded",
                      [](Model& m) {
                          // Holding the old rows keeps the selected object alive. The answer -1
                          // then comes from comparing objects, not from the selection having
                          // expired.
                          const std::vector<Row> old = m.listData();
                          m.select(old[1]);
                          m.setListData(rowsNamed({"a", "b", "c"}));
                      },
                      -1},
        SelectionCase{"ClearedSelection",
                      [](Model& m) {
                          m.select(m.at(0));
                          m.clearSelection();
                      },
                      -1},
        SelectionCase{"StaysOnAMovedRow",
                      [](Model& m) {
                          // Moving a from 0 to 2 leaves b c a, and the index follows the object to
                          // 2.
                          m.select(m.at(0));
                          m.move(0, 2);
                      },
                      2},
        SelectionCase{"AnotherRowRemoved",
                      [](Model& m) {
                          // Once a is removed, the selected c moves up from 2 to 1.
                          m.select(m.at(2));
                          m.removeData(m.at(0), kDelete);
                      },
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListViewObsModel, ARowAddedAfterTheSelectedOneWasRemovedIsNotSelected)
{
    Model model;
    model.setListData(rowsNamed({"a"}));
    // Kept just to compare addresses; the object is deleted below, so this pointer must not be
    // dereferenced.
    const Item* removedAddress = model.at(0).get();
    model.select(model.at(0));
    ASSERT_TRUE(model.removeData(model.at(0), kDelete));
    // New rows may well be made where the removed one lived.
    bool addressReused = false;
    // The list is empty at this point, so the row appended in round i is the one at index i.
    for (int i = 0; i < 50; ++i) {
        model.append(std::make_shared<Item>(Item{QString::number(i)}));
        addressReused = addressReused || model.at(i).get() == removedAddress;
    }
    EXPECT_EQ(model.count(), 50);
    // Whether an address is reused is up to the allocator. The test passes either way and mentions
    // it only in the failure message.
    EXPECT_EQ(model.getSelectedIndex(), -1) << (addressReused ? "an address was reused" : "");
    EXPECT_EQ(model.getSelectedItem(), nullptr);
    model.select(model.at(7));
    EXPECT_EQ(model.getSelectedIndex(), 7);
}

// Up or Down from the selected row (none: -1) of a, b, c.
struct MoveCase {
    const char* name;
    int selected;
    bool up;
    bool stored; // what the dialog's swap gives
    // The selected row first, then the neighbour it would change places with; empty when the swap
    // must not be called at all.
    QStringList swapped; // the pair the swap was asked for, if any
    QStringList order;
    int selectedAfter;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class UpDown : public ::testing::TestWithParam<MoveCase> {};

TEST_P(UpDown, MovesTheSelectedRowOnlyWhenTheStoreSwappedIt)
{
    const MoveCase& c = GetParam();
    Model model;
    model.setListData(rowsNamed({"a", "b", "c"}));
    if (c.selected >= 0)
        model.select(model.at(c.selected));
    QStringList swapped;
    // Records the pair it was asked to swap, then accepts or refuses as the case says.
    const Model::SwapAction swap = [&](const Row& row, const Row& neighbour) {
        swapped << row->name << neighbour->name;
        return c.stored;
    };
    const bool moved = c.up ? model.moveUp(swap) : model.moveDown(swap);
    EXPECT_EQ(swapped, c.swapped);
    // A move reports success only if there was a neighbour to swap with and the swap was accepted.
    EXPECT_EQ(moved, c.stored && !c.swapped.isEmpty());
    EXPECT_EQ(names(model), c.order);
    EXPECT_EQ(model.getSelectedIndex(), c.selectedAfter);
}

// "UpOnTheFirstRow" would accept a swap but has no neighbour, so none is asked for.
// "RefusedSwapMovesNothing" asks for b and c, is refused, and must leave both the order and index
// 1 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpDown,
    ::testing::Values(MoveCase{"UpFromTheMiddle", 1, true, true, {"b", "a"}, {"b", "a", "c"}, 0},
                      MoveCase{"DownFromTheTop", 0, false, true, {"a", "b"}, {"b", "a", "c"}, 1},
                      MoveCase{"UpOnTheFirstRow", 0, true, true, {}, {"a", "b", "c"}, 0},
                      MoveCase{"DownOnTheLastRow", 2, false, true, {}, {"a", "b", "c"}, 2},
                      MoveCase{"UpWithoutSelection", -1, true, true, {}, {"a", "b", "c"}, -1},
                      MoveCase{"DownWithoutSelection", -1, false, true, {}, {"a", "b", "c"}, -1},
                      MoveCase{"RefusedSwapMovesNothing", 1, false, false, {"b", "c"}, {"a", "b", "c"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListViewObsModel, RemoveDataTakesTheRowOutOnlyWhenTheStoreDeletedIt)
{
    Model model;
    model.setListData(rowsNamed({"a", "b", "c"}));
    const Row b = model.at(1);
    model.select(b);

    QStringList asked;
    // The first action refuses, so the row must stay listed and selected.
    EXPECT_FALSE(model.removeData(b, [&](const Row& row) {
        asked << row->name;
        return false;
    }));
    EXPECT_EQ(asked, QStringList{"b"});
    EXPECT_EQ(names(model), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(model.getSelectedIndex(), 1) << "a row still stored stays, and stays selected";

    EXPECT_TRUE(model.removeData(b, [&](const Row& row) {
        // The action runs while the row is still listed.
        asked << QString::number(model.indexOf(row));
        return true;
    }));
    // "b" comes from the refused attempt; "1" is the index the row still had while the second
    // action ran.
    EXPECT_EQ(asked, (QStringList{"b", "1"}));
    EXPECT_EQ(names(model), (QStringList{"a", "c"}));
    EXPECT_EQ(model.getSelectedIndex(), -1);
}

TEST(ListViewObsModel, RemoveDataOfARowNotListedRunsTheActionAndKeepsTheRows)
{
    Model model;
    model.setListData(rowsNamed({"a", "b"}));
    int deletions = 0;
    // Has the name of a listed row but is another object, so it must not be taken for that row.
    const Row stranger = std::make_shared<Item>(Item{"a"});
    // Counts the call and returns true. The result is the action's answer, even though no row
    // leaves the list.
    EXPECT_TRUE(model.removeData(stranger, [&](const Row&) { return ++deletions > 0; }));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(names(model), (QStringList{"a", "b"}));
}

TEST(ListViewObsModel, SelectAsyncSelectsOnALaterTurnAndKeepsTheRowAlive)
{
    Model model;
    // Watches the row without owning it, so it shows whether anything else still does.
    std::weak_ptr<Item> added;
    {
        Row row = std::make_shared<Item>(Item{"new"});
        added = row;
        model.append(row);
        model.selectAsync(row);
        // The list drops its reference here and the local one ends with the block, which leaves
        // the pending selection as the owner.
        model.setListData({}); // the list lets go of it
    }
    EXPECT_EQ(model.selectedData().lock(), nullptr);
    ASSERT_FALSE(added.expired()) << "the scheduled selection holds the row";
    // Taken before the events run: the selection refers to the row only weakly, so the row could
    // be gone once the pending call has finished.
    const Row kept = added.lock();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.selectedData().lock(), kept);

    // The object selected while it was not listed gets an index as soon as it is in the list.
    model.append(kept);
    EXPECT_EQ(model.getSelectedIndex(), 0);
}

TEST(ListViewObsModel, ReportsEachChangeOnceAndOnlyChanges)
{
    Model model;
    // The spies are connected before the first fill, so a signal sent by setListData would be
    // counted too.
    QSignalSpy selection(&model, &ListViewObsModelBase::selectedDataChanged);
    QSignalSpy inserted(&model, &ListViewObsModelBase::rowsAboutToBeInserted);
    QSignalSpy removed(&model, &ListViewObsModelBase::rowsAboutToBeRemoved);
    QSignalSpy moved(&model, &ListViewObsModelBase::rowAboutToBeMoved);
    QSignalSpy changed(&model, &ListViewObsModelBase::rowsChanged);
    model.setListData(rowsNamed({"a", "b"}));
    model.select(model.at(0));
    // Selecting the row that is already selected changes nothing and must send no second signal.
    model.select(model.at(0));
    EXPECT_EQ(selection.count(), 1);
    model.append(nullptr);
    model.append(std::make_shared<Item>(Item{"c"}));
    // The one insertion is c: neither filling the list nor appending null may announce one.
    ASSERT_EQ(inserted.count(), 1);
    // First and last index of the inserted range, both 2 for a single row added after a and b.
    EXPECT_EQ(inserted.at(0), (QVariantList{2, 2}));
    model.move(2, 0);
    ASSERT_EQ(moved.count(), 1);
    // The old index, then the new one.
    EXPECT_EQ(moved.at(0), (QVariantList{2, 0}));
    EXPECT_EQ(names(model), (QStringList{"c", "a", "b"}));
    // The order is now c a b, so index 2 is b, and index 1, removed below, is a.
    model.at(2)->name = "B";
    model.rowChanged(model.at(2));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QVariantList{2, 2}));
    model.removeData(model.at(1), kDelete);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0), (QVariantList{1, 1}));
}

} // namespace
