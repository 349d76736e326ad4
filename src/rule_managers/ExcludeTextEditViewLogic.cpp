/*
 * Drives the dialog for one excluded text. showWindow builds the view and copies a stored row's
 * values into its model; the buttons then lead to completeEdit or cancel. The row itself is not
 * written here but handed back beside the edited values, so cancelling leaves it as it was.
 */
#include "rule_managers/ExcludeTextEditViewLogic.h"

#include "persistence/ExcludeText.h"
#include "rule_managers/ExcludeTextEditView.h"
#include "rule_managers/FieldValidation.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QLineEdit>
#include <QPushButton>

ExcludeTextEditViewLogic::ExcludeTextEditViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

ExcludeTextEditViewLogic::~ExcludeTextEditViewLogic() = default;

void ExcludeTextEditViewLogic::showWindow(const std::shared_ptr<ExcludeText>& row)
{
    ModalWindow* window = buildWindow("exclude-text");
    auto* view = new ExcludeTextEditView(this);
    m_contentView = view;
    // For a new text the fields stay empty and excludeText stays null, which is what the callback
    // then receives.
    if (row) {
        view->obsModel().setPattern(row->pattern);
        view->obsModel().setMemo(row->memo);
        excludeText = row;
    }
    window->setContentView(view);
    window->setDefaultButton(view->okButton());
    window->setCancelButton(view->cancelButton());
    view->patternField()->field()->setFocus(); // taken when the window is shown
}

ExcludeTextEditView* ExcludeTextEditViewLogic::contentView() const
{
    return m_contentView;
}

ExcludeTextEditViewObsModel* ExcludeTextEditViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

bool ExcludeTextEditViewLogic::validate()
{
    // The checks stop at the first failure, so an empty pattern raises one alert, not two. Without
    // a view the result is false, which is why completeEdit may use obsModel() unchecked.
    const ExcludeTextEditViewObsModel* model = obsModel();
    // A pattern that does not compile would keep no text out.
    return model && fieldValidation::required(window(), model->pattern(), "exclude-text-pattern")
        && fieldValidation::regex(window(), model->pattern(), "exclude-text-pattern");
}

void ExcludeTextEditViewLogic::completeEdit()
{
    if (!validate())
        return;
    // While the dialog is still open.
    const QPointer<ExcludeTextEditViewLogic> self(this);
    if (cbCompleteEdit)
        cbCompleteEdit(excludeText, obsModel()->pattern(), obsModel()->memo());
    // The callback is the opener's code and may destroy this controller; closeWindow must not run
    // on it then.
    if (self)
        closeWindow();
}

void ExcludeTextEditViewLogic::cancel()
{
    closeWindow();
}

void ExcludeTextEditViewLogic::closeWindow()
{
    if (ModalWindow* w = window())
        w->close();
}
