#pragma once

#include "rule_managers/TextFormattingEditViewObsModel.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class TextFieldSingleLine;
class TextFormattingEditTextView;
class TextFormattingEditValueView;
class TextFormattingEditViewLogic;

// The rule editor's view: name, type, the menus switch, the values (for
// the types that take them), the test, and Cancel and OK. Its controls show
// and edit its model; its buttons reach the controller, and do nothing once
// it is gone.
class TextFormattingEditView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = TextFormattingEditViewObsModel;

    explicit TextFormattingEditView(TextFormattingEditViewLogic* logic, QWidget* parent = nullptr);
    ~TextFormattingEditView() override;

    TextFormattingEditViewObsModel& obsModel() { return m_obsModel; }
    // The type picker's entries come from the model: call once they are in.
    void showTypes();

    TextFieldSingleLine* nameField() const { return m_name; }
    QComboBox* typePicker() const { return m_type; }
    QCheckBox* notDisplayListCheckBox() const { return m_notDisplayList; }
    TextFormattingEditValueView* valueView() const { return m_valueView; }
    TextFormattingEditTextView* textView() const { return m_textView; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* okButton() const { return m_ok; }

private:
    void showType(qint64 type);

    TextFormattingEditViewObsModel m_obsModel;
    TextFieldSingleLine* m_name = nullptr;
    QComboBox* m_type = nullptr;
    QCheckBox* m_notDisplayList = nullptr;
    TextFormattingEditValueView* m_valueView = nullptr;
    TextFormattingEditTextView* m_textView = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
};
