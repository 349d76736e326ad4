#pragma once

#include "common/ListCellText.h"
#include "widgets/ListViewObsModel.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <functional>
#include <utility>
#include <vector>

// Shows the rows of a ListViewObsModel in a QTableView: one line of plain
// text per cell (listCellText of the column's value), following the rows'
// inserts, removals and moves as they happen, and keeping the view's single
// row selection and the model's selectedData the same both ways.
//
// Cells are display text only: no tool tip, no other role, so nothing a user
// stored is ever taken for rich text.
template <class T>
class ListTableModel final : public QAbstractTableModel {
public:
    struct Column {
        const char* headerKey; // string-table key of the column's title; none when null
        std::function<QString(const T&)> value;
    };

    ListTableModel(ListViewObsModel<T>& rows, std::vector<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent)
        , m_rows(rows)
        , m_columns(std::move(columns))
    {
        // While the rows change, the view's own reaction (Qt drops the
        // selection of a removed row, and every selection on a reset) is not
        // the user's choice; the view is shown the model's selection after.
        connect(&m_rows, &ListViewObsModelBase::rowsAboutToBeInserted, this, [this](int first, int last) {
            m_changingRows = true;
            beginInsertRows({}, first, last);
        });
        connect(&m_rows, &ListViewObsModelBase::rowsInserted, this,
                [this] { rowsDone(&ListTableModel::endInsertRows); });
        connect(&m_rows, &ListViewObsModelBase::rowsAboutToBeRemoved, this, [this](int first, int last) {
            m_changingRows = true;
            beginRemoveRows({}, first, last);
        });
        connect(&m_rows, &ListViewObsModelBase::rowsRemoved, this,
                [this] { rowsDone(&ListTableModel::endRemoveRows); });
        connect(&m_rows, &ListViewObsModelBase::rowAboutToBeMoved, this, [this](int from, int to) {
            m_changingRows = true;
            // Qt names the row before which the moved row goes, in the old order.
            beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        });
        connect(&m_rows, &ListViewObsModelBase::rowMoved, this,
                [this] { rowsDone(&ListTableModel::endMoveRows); });
        connect(&m_rows, &ListViewObsModelBase::listAboutToBeReset, this, [this] {
            m_changingRows = true;
            beginResetModel();
        });
        connect(&m_rows, &ListViewObsModelBase::listReset, this,
                [this] { rowsDone(&ListTableModel::endResetModel); });
        connect(&m_rows, &ListViewObsModelBase::rowsChanged, this, [this](int first, int last) {
            Q_EMIT dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::DisplayRole});
        });
        connect(&m_rows, &ListViewObsModelBase::selectedDataChanged, this, [this] { showSelection(); });
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows.count(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.column() >= columnCount())
            return {};
        const typename ListViewObsModel<T>::Row row = m_rows.at(index.row());
        if (!row)
            return {};
        return listCellText(m_columns[size_t(index.column())].value(*row));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
            return {};
        const char* key = m_columns[size_t(section)].headerKey;
        return key ? qtTrId(key) : QString();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // Shows the rows in the view, one selectable row at a time, not editable.
    void attach(QTableView* view)
    {
        m_view = view;
        view->setModel(this);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setWordWrap(false);
        view->verticalHeader()->hide();
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { takeViewSelection(); });
        showSelection();
    }

private:
    void rowsDone(void (QAbstractItemModel::*end)())
    {
        (this->*end)();
        m_changingRows = false;
        showSelection();
    }

    void takeViewSelection()
    {
        if (m_showingSelection || m_changingRows || !m_view)
            return;
        const QModelIndexList selected = m_view->selectionModel()->selectedRows();
        if (selected.size() == 1)
            m_rows.select(m_rows.at(selected.first().row()));
        else
            m_rows.clearSelection();
    }

    void showSelection()
    {
        if (!m_view || m_showingSelection || m_changingRows)
            return;
        m_showingSelection = true;
        QItemSelectionModel* selection = m_view->selectionModel();
        const int row = m_rows.getSelectedIndex();
        if (row < 0) {
            selection->clear();
        } else {
            selection->setCurrentIndex(index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            m_view->scrollTo(index(row, 0));
        }
        m_showingSelection = false;
    }

    ListViewObsModel<T>& m_rows;
    std::vector<Column> m_columns;
    QPointer<QTableView> m_view;
    bool m_showingSelection = false;
    bool m_changingRows = false;
};
