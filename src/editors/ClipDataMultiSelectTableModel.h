#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class ClipDataMultiSelectViewObsModel;
class ClipDataPreviews;
class QTableView;

// Shows the multiple selection's rows in a QTableView, one column of cell
// texts, each read when its row is painted; keeps the view's multiple
// selection and the model's selectedDatas the same both ways, and follows
// removed rows as they go.
class ClipDataMultiSelectTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    ClipDataMultiSelectTableModel(ClipDataMultiSelectViewObsModel& rows, ClipDataPreviews& previews,
                                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows the rows in the view, several selectable at once, not editable.
    void attach(QTableView* view);

private:
    void rowsDone();
    void takeViewSelection();
    void showSelection();

    ClipDataMultiSelectViewObsModel& m_rows;
    ClipDataPreviews& m_previews;
    QPointer<QTableView> m_view;
    bool m_showingSelection = false;
    bool m_changingRows = false;
};
