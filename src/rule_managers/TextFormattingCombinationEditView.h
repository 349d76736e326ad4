#pragma once

#include "rule_managers/TextFormattingCombinationEditViewObsModel.h"
#include "widgets/ListTableModel.h"

#include <QWidget>

class QPushButton;
class QTableView;
class TextFieldSingleLine;
class TextFormattingCombinationEditViewLogic;

// The combination editor's view: the name, the entries to apply with Up and
// Down under them, "<-" and "->" between them and the rules that can be
// added, and Cancel and OK. Its buttons reach the controller, and do nothing
// once it is gone.
class TextFormattingCombinationEditView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = TextFormattingCombinationEditViewObsModel;

    explicit TextFormattingCombinationEditView(TextFormattingCombinationEditViewLogic* logic,
                                               QWidget* parent = nullptr);
    ~TextFormattingCombinationEditView() override;

    TextFormattingCombinationEditViewObsModel& obsModel() { return m_obsModel; }

    TextFieldSingleLine* nameField() const { return m_name; }
    QTableView* table1() const { return m_table1; }
    QTableView* table2() const { return m_table2; }
    // By string-table key: "button.up", "button.down", "<-", "->",
    // "button.cancel", "button.ok".
    QPushButton* button(const char* key) const;

private:
    QWidget* buildLists();

    TextFormattingCombinationEditViewObsModel m_obsModel;
    ListTableModel<TextFormatting> m_tableModel1;
    ListTableModel<TextFormatting> m_tableModel2;
    TextFieldSingleLine* m_name = nullptr;
    QTableView* m_table1 = nullptr;
    QTableView* m_table2 = nullptr;
};
