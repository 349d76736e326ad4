#pragma once

#include "editors/SnippetViewObsModel.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class SnippetGroupPicker;
class SnippetMoveViewLogic;

// The move dialog's view: the group picker, Cancel and OK. Its buttons
// reach the controller, and do nothing once it is gone.
class SnippetMoveView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = SnippetViewObsModel;

    explicit SnippetMoveView(SnippetMoveViewLogic* logic, QWidget* parent = nullptr);
    ~SnippetMoveView() override;

    SnippetViewObsModel& obsModel() { return m_obsModel; }
    SnippetGroupPicker* groupPicker() const { return m_groupPicker; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* okButton() const { return m_ok; }

private:
    SnippetViewObsModel m_obsModel;
    QPointer<SnippetMoveViewLogic> m_logic;
    SnippetGroupPicker* m_groupPicker = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
};
