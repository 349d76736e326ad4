#pragma once

#include "widgets/ListViewObsModelBase.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The rows a list dialog shows and the row the user selected.
//
// Rows are the stored objects themselves (an edit written into one shows in
// its row), identified by the object, not by its key: every read of the
// store gives new objects, so a row read again is another row. The
// selection is a weak reference compared by owner, never by address, so a
// new row that happens to live where a removed one lived is not selected.
// The selection stays on a row that moves and matches nothing once its row
// is gone or the rows were read anew.
//
// Stored changes go first and the rows follow only when the store took
// them: removeData and the Up/Down moves ask the dialog's action and leave
// the rows as they are when it failed.
template <class T>
class ListViewObsModel : public ListViewObsModelBase {
public:
    using Row = std::shared_ptr<T>;
    // The store's deletion of the row; true when the row is no longer stored.
    using DeleteAction = std::function<bool(const Row& row)>;
    // The store's exchange of the two rows' order; true when it was written.
    using SwapAction = std::function<bool(const Row& row, const Row& neighbour)>;

    using ListViewObsModelBase::ListViewObsModelBase;

    const std::vector<Row>& listData() const { return m_listData; }
    int count() const { return int(m_listData.size()); }
    Row at(int index) const { return index >= 0 && index < count() ? m_listData[size_t(index)] : nullptr; }

    // The rows read anew (null ones are left out).
    void setListData(std::vector<Row> rows)
    {
        std::erase(rows, nullptr);
        Q_EMIT listAboutToBeReset();
        m_listData = std::move(rows);
        Q_EMIT listReset();
    }

    void append(Row row)
    {
        if (!row)
            return;
        Q_EMIT rowsAboutToBeInserted(count(), count());
        m_listData.push_back(std::move(row));
        Q_EMIT rowsInserted();
    }

    // Moves the row at `from` so that it ends at index `to`.
    void move(int from, int to)
    {
        if (from == to || !at(from) || !at(to))
            return;
        Q_EMIT rowAboutToBeMoved(from, to);
        Row row = std::move(m_listData[size_t(from)]);
        m_listData.erase(m_listData.begin() + from);
        m_listData.insert(m_listData.begin() + to, std::move(row));
        Q_EMIT rowMoved();
    }

    // Tells the views that the row's object was edited.
    void rowChanged(const Row& row)
    {
        const int index = indexOf(row);
        if (index >= 0)
            Q_EMIT rowsChanged(index, index);
    }

    // Runs the store's deletion; only when it succeeded does the row leave
    // the list (the selection then matches nothing). False when it failed.
    bool removeData(const Row& item, const DeleteAction& deleteAction)
    {
        if (!item || !deleteAction || !deleteAction(item))
            return false;
        const int index = indexOf(item);
        if (index >= 0) {
            Q_EMIT rowsAboutToBeRemoved(index, index);
            m_listData.erase(m_listData.begin() + index);
            Q_EMIT rowsRemoved();
        }
        return true;
    }

    // Up and Down: with a selected row that has a neighbour on that side,
    // the store's swap runs; the row moves only when it succeeded, and stays
    // selected. False when nothing moved.
    bool moveUp(const SwapAction& swap) { return moveSelected(-1, swap); }
    bool moveDown(const SwapAction& swap) { return moveSelected(+1, swap); }

    std::weak_ptr<T> selectedData() const { return m_selectedData; }
    void setSelectedData(std::weak_ptr<T> selected)
    {
        if (sameOwner(m_selectedData, selected))
            return;
        m_selectedData = std::move(selected);
        Q_EMIT selectedDataChanged();
    }
    void select(const Row& item) { setSelectedData(item); }
    void clearSelection() { setSelectedData({}); }
    // Selects the row on a later turn of the event loop, once the views have
    // taken a row just added. The row is kept alive until then.
    void selectAsync(Row item)
    {
        QTimer::singleShot(0, this, [this, item = std::move(item)] { select(item); });
    }

    // The selected row's index; -1 without a selection, when its row is gone
    // and for an empty list.
    int getSelectedIndex() const
    {
        for (int i = 0; i < count(); ++i) {
            if (sameOwner(m_selectedData, m_listData[size_t(i)]))
                return i;
        }
        return -1;
    }
    // The selected row, or null as for getSelectedIndex.
    Row getSelectedItem() const { return at(getSelectedIndex()); }

    // The index of this very object among the rows, or -1.
    int indexOf(const Row& row) const
    {
        if (!row)
            return -1;
        for (int i = 0; i < count(); ++i) {
            if (m_listData[size_t(i)] == row)
                return i;
        }
        return -1;
    }

private:
    template <class A, class B>
    static bool sameOwner(const A& a, const B& b)
    {
        return !a.owner_before(b) && !b.owner_before(a);
    }

    bool moveSelected(int step, const SwapAction& swap)
    {
        const int index = getSelectedIndex();
        const int neighbour = index + step;
        if (index < 0 || neighbour < 0 || neighbour >= count() || !swap)
            return false;
        if (!swap(m_listData[size_t(index)], m_listData[size_t(neighbour)]))
            return false;
        move(index, neighbour);
        return true;
    }

    std::vector<Row> m_listData;
    std::weak_ptr<T> m_selectedData;
};
