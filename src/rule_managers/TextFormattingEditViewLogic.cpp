/*
 * Runs the rule editor: fills the form from a rule, tries the rule on a sample and hands the
 * values to the opener. Between showWindow and completeEdit the values live in the view's model,
 * and the rule passed in is read but not changed. Both the test and OK go through validate first
 * and stop there if it fails.
 */
#include "rule_managers/TextFormattingEditViewLogic.h"

#include "engine/AppServices.h"
#include "engine/TextFormattingType.h"
#include "persistence/TextFormatting.h"
#include "rule_managers/FieldValidation.h"
#include "rule_managers/TextFormattingEditView.h"
#include "rule_managers/TextFormattingEditViewObsModel.h"
#include "widgets/ModalWindow.h"
#include "widgets/TextFieldSingleLine.h"

#include <QLineEdit>
#include <QPushButton>

TextFormattingEditViewLogic::TextFormattingEditViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

TextFormattingEditViewLogic::~TextFormattingEditViewLogic() = default;

void TextFormattingEditViewLogic::showWindow(const std::shared_ptr<TextFormatting>& rule)
{
    ModalWindow* window = buildWindow("text-formatting");
    auto* view = new TextFormattingEditView(this);
    m_contentView = view;
    TextFormattingEditViewObsModel& model = view->obsModel();
    model.setTypes(AppServices::shared().textFormattingService.getTypes());
    // Without a rule the form keeps the model's initial values and textFormatting is not set.
    if (rule) {
        model.setName(rule->name);
        model.setType(rule->type);
        model.setValue1(rule->value1);
        model.setValue2(rule->value2);
        model.setUseRegex(rule->useRegex);
        model.setNotDisplayList(rule->notDisplayList);
        textFormatting = rule;
    }
    // Must follow the calls that set the types and the rule's type, since the picker takes both
    // from the model.
    view->showTypes();
    window->setContentView(view);
    window->setDefaultButton(view->okButton());
    window->setCancelButton(view->cancelButton());
    view->nameField()->field()->setFocus(); // taken when the window is shown
}

TextFormattingEditView* TextFormattingEditViewLogic::contentView() const
{
    return m_contentView;
}

// Null again once the view is destroyed, as the view is held by a QPointer.
TextFormattingEditViewObsModel* TextFormattingEditViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

// The value section asks this whether to show itself, so a further type that takes values needs an
// entry here to get its boxes.
bool TextFormattingEditViewLogic::isValueType(qint64 type)
{
    return type == qint64(TextFormattingType::StringReplace) || type == qint64(TextFormattingType::InsertBackAndForth)
        || type == qint64(TextFormattingType::InsertEachLine);
}

bool TextFormattingEditViewLogic::isValueType() const
{
    const TextFormattingEditViewObsModel* model = obsModel();
    return model && isValueType(model->type());
}

// The pattern is checked only for StringReplace, because useRegex may still be set from before the
// user changed to a type that hides the switch.
bool TextFormattingEditViewLogic::validate()
{
    const TextFormattingEditViewObsModel* model = obsModel();
    // A missing model fails without a message. The name comes first, so a form with no name and a
    // bad pattern reports the name.
    if (!model || !fieldValidation::required(window(), model->name(), "text-formatting-name"))
        return false;
    // A pattern that does not compile would leave every text as it is.
    if (model->type() == qint64(TextFormattingType::StringReplace) && model->useRegex())
        return fieldValidation::regex(window(), model->value1(), "text-formatting-before-replace");
    return true;
}

// When the form is not valid, the result of the previous test stays.
void TextFormattingEditViewLogic::updateTestResult()
{
    if (!validate())
        return;
    TextFormattingEditViewObsModel& model = *obsModel();
    // A temporary rule takes the type, the two values and the switch from the form, so a test
    // leaves the edited rule as it was.
    TextFormatting rule;
    rule.type = model.type();
    rule.value1 = model.value1();
    rule.value2 = model.value2();
    rule.useRegex = model.useRegex();
    model.setTest2(AppServices::shared().textFormattingService.format(rule, model.test1()));
}

void TextFormattingEditViewLogic::completeEdit()
{
    if (!validate())
        return;
    // Not null here, because validate gives false without a model.
    const TextFormattingEditViewObsModel& model = *obsModel();
    // While the dialog is still open.
    const QPointer<TextFormattingEditViewLogic> self(this);
    if (cbCompleteEdit)
        cbCompleteEdit(textFormatting, model.name(), model.type(), model.value1(), model.value2(), model.useRegex(),
                       model.notDisplayList());
    // The opener's callback may destroy this object, and closeWindow is then not to be called.
    if (self)
        closeWindow();
}

void TextFormattingEditViewLogic::cancel()
{
    closeWindow();
}

// OK and Cancel both end here; without a window it does nothing.
void TextFormattingEditViewLogic::closeWindow()
{
    if (ModalWindow* w = window())
        w->close();
}
