#pragma once

#include "rule_managers/ExcludeTextEditViewObsModel.h"

#include <QWidget>

class ExcludeTextEditViewLogic;
class QPushButton;
class TextFieldSingleLine;

// The excluded-text editor's view: the pattern with a hint that it is a
// regular expression, the memo, and Cancel and OK. Its buttons reach the
// controller, and do nothing once it is gone.
class ExcludeTextEditView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = ExcludeTextEditViewObsModel;

    explicit ExcludeTextEditView(ExcludeTextEditViewLogic* logic, QWidget* parent = nullptr);
    ~ExcludeTextEditView() override;

    ExcludeTextEditViewObsModel& obsModel() { return m_obsModel; }

    TextFieldSingleLine* patternField() const { return m_pattern; }
    TextFieldSingleLine* memoField() const { return m_memo; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* okButton() const { return m_ok; }

private:
    ExcludeTextEditViewObsModel m_obsModel;
    TextFieldSingleLine* m_pattern = nullptr;
    TextFieldSingleLine* m_memo = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
};
