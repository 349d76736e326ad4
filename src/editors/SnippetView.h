#pragma once

#include "editors/SnippetViewObsModel.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QPushButton;
class QTableView;
class Snippet;
class SnippetGroupPicker;
class SnippetViewLogic;

// The snippet manager's view: the group picker, the table of the chosen
// group's snippets (text, memo, hot key) and the six buttons. Its buttons
// reach the controller, and do nothing once it is gone.
class SnippetView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = SnippetViewObsModel;

    explicit SnippetView(SnippetViewLogic* logic, QWidget* parent = nullptr);
    ~SnippetView() override;

    SnippetViewObsModel& obsModel() { return m_obsModel; }
    // The selected snippet, or null.
    std::shared_ptr<Snippet> getSelectedItem() const { return m_obsModel.getSelectedItem(); }
    // "button.delete": asks, then deletes the selected snippet; nothing
    // without a selection.
    void confirmDelete();

    SnippetGroupPicker* groupPicker() const { return m_groupPicker; }
    QTableView* table() const { return m_table; }
    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* moveButton() const { return m_move; }

private:
    QWidget* buildTable(QWidget* parent);
    void showGroupKey();

    SnippetViewObsModel m_obsModel;
    QPointer<SnippetViewLogic> m_logic;
    SnippetGroupPicker* m_groupPicker = nullptr;
    QTableView* m_table = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_move = nullptr;
};
