/*
 * Joins the row model to a QTableView as a one-column table and carries the selection between
 * them. Rows and chosen keys stay in the row model, and cell texts come from the previews when the
 * view asks for them. A selection made in the view goes through takeViewSelection into the row
 * model, and a change there comes back through showSelection. Two flags keep these paths from
 * feeding each other: one is up while the view is being written, the other while rows are
 * changing. attach must run before any selection can be shown.
 */
#include "editors/ClipDataMultiSelectTableModel.h"

#include "editors/ClipDataMultiSelectViewObsModel.h"
#include "editors/ClipDataPreviews.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

ClipDataMultiSelectTableModel::ClipDataMultiSelectTableModel(ClipDataMultiSelectViewObsModel& rows,
                                                             ClipDataPreviews& previews, QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(rows)
    , m_previews(previews)
{
    // While the rows change, Qt's own changes of the view's selection are
    // not the user's; the view is shown the model's selection after.
    connect(&m_rows, &ClipDataMultiSelectViewObsModel::listAboutToBeReset, this, [this] {
        // Raised before Qt hears of the change, since the view's selection model may drop selected
        // rows during it; taken as the user's choice, that would overwrite the selected keys.
        m_changingRows = true;
        beginResetModel();
    });
    connect(&m_rows, &ClipDataMultiSelectViewObsModel::listReset, this, [this] {
        endResetModel();
        rowsDone();
    });
    connect(&m_rows, &ClipDataMultiSelectViewObsModel::rowAboutToBeRemoved, this, [this](int index) {
        m_changingRows = true;
        beginRemoveRows({}, index, index);
    });
    connect(&m_rows, &ClipDataMultiSelectViewObsModel::rowRemoved, this, [this] {
        // The removal must be finished for Qt before rowsDone selects again, because the ranges
        // are built from the new row numbers.
        endRemoveRows();
        rowsDone();
    });
    connect(&m_rows, &ClipDataMultiSelectViewObsModel::selectedDatasChanged, this, [this] { showSelection(); });
}

int ClipDataMultiSelectTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.listData().size());
}

int ClipDataMultiSelectTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant ClipDataMultiSelectTableModel::data(const QModelIndex& index, int role) const
{
    // Display text only: a stored text is never taken for rich text, and
    // no other role reads it.
    if (role != Qt::DisplayRole || !index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    return m_previews.cellText(m_rows.listData()[size_t(index.row())].key);
}

QVariant ClipDataMultiSelectTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section != 0)
        return {};
    return qtTrId("multiple-selection-of-history");
}

Qt::ItemFlags ClipDataMultiSelectTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ClipDataMultiSelectTableModel::attach(QTableView* view)
{
    m_view = view;
    view->setModel(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // Fixed sizes: sizing to the contents would read every row.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Connected after setModel, which gives the view the selection model that is listened to here.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { takeViewSelection(); });
    showSelection();
}

void ClipDataMultiSelectTableModel::rowsDone()
{
    m_changingRows = false;
    showSelection();
}

void ClipDataMultiSelectTableModel::takeViewSelection()
{
    // Only the user's own changes pass; those made by showSelection or by a row change are
    // ignored.
    if (m_showingSelection || m_changingRows || !m_view)
        return;
    QSet<QString> keys;
    const std::vector<ClipDataMultiSelectViewObsModel::Row>& rows = m_rows.listData();
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection()) {
        // A range counts rows as the view knows them, so the row is also checked against the list
        // before it is used as an index.
        for (int row = range.top(); row <= range.bottom() && row < int(rows.size()); ++row)
            keys.insert(rows[size_t(row)].key);
    }
    m_rows.setSelectedDatas(keys);
}

void ClipDataMultiSelectTableModel::showSelection()
{
    if (!m_view || m_showingSelection || m_changingRows)
        return;
    m_showingSelection = true;
    // Runs of selected rows, one range each.
    QItemSelection selection;
    const QSet<QString>& keys = m_rows.selectedDatas();
    const std::vector<ClipDataMultiSelectViewObsModel::Row>& rows = m_rows.listData();
    if (!keys.isEmpty()) {
        int first = -1;
        // Runs one step past the last row, where selected is false, so that a run reaching the end
        // is closed too. With rows 1, 2 and 4 of five selected, the ranges are 1 to 2, closed at
        // row 3, and 4 to 4, closed at step 5.
        for (int row = 0; row <= int(rows.size()); ++row) {
            const bool selected = row < int(rows.size()) && keys.contains(rows[size_t(row)].key);
            if (selected && first < 0)
                first = row;
            if (!selected && first >= 0) {
                selection.select(index(first, 0), index(row - 1, 0));
                first = -1;
            }
        }
    }
    // Replaces whatever the view had selected; an empty selection therefore clears it. A key
    // without a row adds no range.
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_showingSelection = false;
}
