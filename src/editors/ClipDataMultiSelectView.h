#pragma once

#include "editors/ClipDataMultiSelectViewObsModel.h"
#include "editors/ClipDataPreviews.h"

#include <QPointer>
#include <QWidget>

class ClipDataMultiSelectLogic;
class LosslessPlainTextEdit;
class QPushButton;
class QTableView;

// The multiple selection's view: the table of the history, the join button
// with its separator, and the delete button. Its buttons reach the
// controller, and do nothing once it is gone.
class ClipDataMultiSelectView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = ClipDataMultiSelectViewObsModel;

    explicit ClipDataMultiSelectView(ClipDataMultiSelectLogic* logic, QWidget* parent = nullptr);
    ~ClipDataMultiSelectView() override;

    ClipDataMultiSelectViewObsModel& obsModel() { return m_obsModel; }
    ClipDataPreviews& previews() { return m_previews; }
    QTableView* table() const { return m_table; }
    QPushButton* concatButton() const { return m_concat; }
    LosslessPlainTextEdit* separatorEditor() const { return m_separator; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    ClipDataMultiSelectViewObsModel m_obsModel;
    ClipDataPreviews m_previews;
    QPointer<ClipDataMultiSelectLogic> m_logic;
    QTableView* m_table = nullptr;
    QPushButton* m_concat = nullptr;
    LosslessPlainTextEdit* m_separator = nullptr;
    QPushButton* m_delete = nullptr;
};
