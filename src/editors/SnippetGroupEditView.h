#pragma once

#include "editors/SnippetGroupEditViewObsModel.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class SnippetGroupEditViewLogic;
class TextFieldSingleLine;

// The group editor's view: the name on one line, Cancel and OK. Its buttons
// reach the controller, and do nothing once it is gone.
class SnippetGroupEditView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = SnippetGroupEditViewObsModel;

    explicit SnippetGroupEditView(SnippetGroupEditViewLogic* logic, QWidget* parent = nullptr);
    ~SnippetGroupEditView() override;

    SnippetGroupEditViewObsModel& obsModel() { return m_obsModel; }
    TextFieldSingleLine* nameField() const { return m_name; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* okButton() const { return m_ok; }

private:
    SnippetGroupEditViewObsModel m_obsModel;
    QPointer<SnippetGroupEditViewLogic> m_logic;
    TextFieldSingleLine* m_name = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
};
