#pragma once

#include "persistence/SnippetGroup.h"
#include "widgets/ListViewObsModel.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QPushButton;
class QTableView;
class SnippetGroupViewLogic;

// The group manager's view: the table of every group's name and the five
// buttons. Its buttons reach the controller, and do nothing once it is
// gone.
class SnippetGroupView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = ListViewObsModel<SnippetGroup>;

    explicit SnippetGroupView(SnippetGroupViewLogic* logic, QWidget* parent = nullptr);
    ~SnippetGroupView() override;

    ViewObsModel& obsModel() { return m_obsModel; }
    // The selected group, or null.
    std::shared_ptr<SnippetGroup> getSelectedItem() const { return m_obsModel.getSelectedItem(); }
    // "button.delete": asks, then deletes the selected group with its
    // snippets; nothing without a selection.
    void confirmDelete();

    QTableView* table() const { return m_table; }
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    ViewObsModel m_obsModel;
    QPointer<SnippetGroupViewLogic> m_logic;
    QTableView* m_table = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
};
