/*
 * Checks that a table adapter and a QTableView stay in step with an observable list of rows, in
 * both directions. The tests change the list or click in the view, then compare the list's
 * selection, the view's selected rows and the cell texts. All the while Qt's model tester watches
 * the adapter's signals, and its complaints are looked up among the recorded log messages.
 */
#include "support/QtMessageRecorder.h"
#include "widgets/ListTableModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Item {
    QString name;
    QString memo;
};
using Model = ListViewObsModel<Item>;
using Row = Model::Row;
using Table = ListTableModel<Item>;

std::vector<Row> rowsNamed(const QStringList& names)
{
    std::vector<Row> rows;
    for (const QString& name : names)
        rows.push_back(std::make_shared<Item>(Item{name, name + QStringLiteral(" memo")}));
    return rows;
}

// Plays the part of a deletion that succeeded, as a removal goes ahead only when its action
// returns true.
const auto kDelete = [](const Row&) { return true; };

// The member order matters: the table refers to `rows`, and the tester and the view use the table,
// so each is built after what it needs and destroyed before it.
class ListTableModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rows.setListData(rowsNamed({"a", "b", "c", "d"}));
        table.attach(&view);
        view.resize(400, 300);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // The view's selected rows, by name.
    QStringList viewSelection() const
    {
        QStringList names;
        // selectedRows() gives one index per selected row, in column 0, which is the name column.
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            names << table.data(index).toString();
        return names;
    }

    QString cell(int row, int column) const { return table.data(table.index(row, column)).toString(); }

    void click(int row)
    {
        // Aims at the memo column, so the tests also show that a click outside the first column
        // selects the row.
        const QRect rect = view.visualRect(table.index(row, 1));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    // Comes first so that it exists before the tester is built and until the tester is gone.
    QtMessageRecorder messages;
    Model rows;
    // The first column has a translation key for its heading; the second has none and gets an
    // empty one.
    Table table{rows,
                {{"button.ok", [](const Item& item) { return item.name; }},
                 {nullptr, [](const Item& item) { return item.memo; }}}};
    // In Warning mode a broken model rule is logged and does not abort the program, so the tests
    // have to search the messages for "FAIL".
    QAbstractItemModelTester tester{&table, QAbstractItemModelTester::FailureReportingMode::Warning};
    QTableView view;
};

TEST_F(ListTableModelTest, ShowsEachCellAsOneLineOfPlainText)
{
    rows.append(std::make_shared<Item>(Item{QStringLiteral("x\r\ny\nz"), QString(250, u'm')}));
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_EQ(table.columnCount(), 2);
    // Each line break turns into a visible backslash and n, with "\r\n" counting as one break. In
    // the next cell, 250 characters are cut to 200.
    EXPECT_EQ(cell(4, 0), QStringLiteral("x\\ny\\nz"));
    EXPECT_EQ(cell(4, 1), QString(200, u'm'));
    EXPECT_EQ(table.headerData(0, Qt::Horizontal).toString(), QStringLiteral("OK"));
    EXPECT_EQ(table.headerData(1, Qt::Horizontal).toString(), QString());
    EXPECT_FALSE(table.data(table.index(4, 0), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(table.flags(table.index(4, 0)).testFlag(Qt::ItemIsEditable));

    // The row object is shared and edited in place, which the list cannot notice; rowChanged
    // announces it.
    rows.at(0)->name = QStringLiteral("edited");
    rows.rowChanged(rows.at(0));
    EXPECT_EQ(cell(0, 0), QStringLiteral("edited"));
    EXPECT_TRUE(messages.matching(QStringLiteral("FAIL")).isEmpty()) << messages.messages().join('\n').toStdString();
}

TEST_F(ListTableModelTest, AClickSelectsTheRowsObjectAndTheModelsSelectionShows)
{
    click(2);
    EXPECT_EQ(rows.getSelectedIndex(), 2);
    EXPECT_EQ(rows.getSelectedItem(), rows.at(2));

    // Now the other way round: selecting in the list has to move the view's selection.
    rows.select(rows.at(0));
    EXPECT_EQ(viewSelection(), QStringList{"a"});
    rows.clearSelection();
    EXPECT_TRUE(viewSelection().isEmpty());
}

TEST_F(ListTableModelTest, InsertMoveAndRemoveKeepTheViewInStep)
{
    click(1);
    ASSERT_EQ(rows.getSelectedItem(), rows.at(1));
    const Row b = rows.at(1);

    rows.append(std::make_shared<Item>(Item{"e", ""}));
    EXPECT_EQ(viewSelection(), QStringList{"b"});
    EXPECT_EQ(cell(4, 0), QStringLiteral("e"));

    // The order goes from a b c d e to a c b d e, and the selection follows b from 1 to 2. The two
    // moves up then bring it to 0.
    ASSERT_TRUE(rows.moveDown([](const Row&, const Row&) { return true; }));
    EXPECT_EQ(rows.getSelectedIndex(), 2);
    EXPECT_EQ(viewSelection(), QStringList{"b"});
    EXPECT_EQ(cell(1, 0), QStringLiteral("c"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("b"));
    ASSERT_TRUE(rows.moveUp([](const Row&, const Row&) { return true; }));
    ASSERT_TRUE(rows.moveUp([](const Row&, const Row&) { return true; }));
    EXPECT_EQ(rows.getSelectedIndex(), 0);
    EXPECT_EQ(view.selectionModel()->selectedRows().value(0).row(), 0);

    // The selection goes away with the removed row and does not pass to a neighbour. What remains
    // is a c d e, so row 3 clicked below is e.
    ASSERT_TRUE(rows.removeData(b, kDelete));
    EXPECT_TRUE(viewSelection().isEmpty());
    EXPECT_EQ(rows.getSelectedIndex(), -1);
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(cell(0, 0), QStringLiteral("a"));

    click(3);
    EXPECT_EQ(rows.getSelectedItem()->name, QStringLiteral("e"));
    rows.setListData(rowsNamed({"x", "y"}));
    EXPECT_TRUE(viewSelection().isEmpty());
    EXPECT_EQ(rows.getSelectedIndex(), -1);
    EXPECT_TRUE(messages.matching(QStringLiteral("FAIL")).isEmpty()) << messages.messages().join('\n').toStdString();
}

TEST_F(ListTableModelTest, ARowSelectedAfterItWasAddedIsShownSelected)
{
    const Row added = std::make_shared<Item>(Item{"new", ""});
    rows.append(added);
    rows.selectAsync(added);
    // The selection is made on a later turn of the event loop, so nothing may be selected right
    // after the call.
    EXPECT_TRUE(viewSelection().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewSelection() == QStringList{"new"}; }, 5000));
}

} // namespace
