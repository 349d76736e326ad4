/*
 * Runs the name dialog from building it to handing over the result. The typed name lives in the
 * view's model, while snippetGroup remembers which group is being edited. OK leads through
 * validate and the callback to cancel, which is the shared way to close the window.
 */
#include "editors/SnippetGroupEditViewLogic.h"

#include "editors/SnippetGroupEditView.h"
#include "engine/AppServices.h"
#include "persistence/SnippetGroup.h"
#include "widgets/Alerts.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QPushButton>

SnippetGroupEditViewLogic::SnippetGroupEditViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

SnippetGroupEditViewLogic::~SnippetGroupEditViewLogic() = default;

SnippetGroupEditView* SnippetGroupEditViewLogic::contentView() const
{
    return m_contentView;
}

SnippetGroupEditViewObsModel* SnippetGroupEditViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void SnippetGroupEditViewLogic::showWindow(const std::shared_ptr<SnippetGroup>& group)
{
    ModalWindow* window = buildWindow("snippet-group");
    auto* view = new SnippetGroupEditView(this);
    m_contentView = view;
    // The view is already connected to its model, so setting the name here also fills the field. A
    // null group leaves both the name and snippetGroup untouched.
    if (group) {
        view->obsModel().setGroupName(group->groupName);
        snippetGroup = group;
    }
    window->setContentView(view);
    window->setDefaultButton(view->okButton());
    window->setCancelButton(view->cancelButton());
    view->nameField()->setFocus(); // taken when the window is shown
}

void SnippetGroupEditViewLogic::completeEdit()
{
    if (!validate())
        return;
    if (cbCompleteEdit) {
        // The callback runs while the dialog is still open.
        const QPointer<SnippetGroupEditViewLogic> self(this);
        cbCompleteEdit(snippetGroup, obsModel()->groupName());
        // The callback deleted this controller, so even the call to cancel below would use a
        // destroyed object.
        if (!self)
            return;
    }
    cancel();
}

bool SnippetGroupEditViewLogic::validate()
{
    SnippetGroupEditViewObsModel* model = obsModel();
    if (!model)
        return false;
    // As typed: blanks are a name.
    const QString& name = model->groupName();
    const QString fieldName = qtTrId("snippet-group-name");
    if (name.isEmpty()) {
        showErrorAlert(window(), qtTrId("msg.validation.required").arg(fieldName));
        return false;
    }
    // Confirming group "A" under its present name finds "A" itself and passes by its key; finding
    // a group with another key, or any group while creating a new one, is refused.
    const std::shared_ptr<SnippetGroup> found = AppServices::shared().snippetService.findSnippetGroup(name);
    // Every read gives a new object: the same group is the same key.
    if (!found || (snippetGroup && found->key == snippetGroup->key))
        return true;
    showErrorAlert(window(), qtTrId("msg.validation.unique").arg(fieldName));
    return false;
}

void SnippetGroupEditViewLogic::cancel()
{
    if (ModalWindow* w = window())
        w->close();
}
