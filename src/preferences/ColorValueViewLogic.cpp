/*
 * Builds the colour-text dialog and handles its two buttons. showWindow makes the window and the
 * view and fills the view's model; after that the box writes each edit into the model, and tapOk
 * and the check take the text from there, not from the widget. The view is held weakly, so once it
 * is gone obsModel gives null and OK does nothing.
 */
#include "preferences/ColorValueViewLogic.h"

#include "preferences/ColorText.h"
#include "preferences/ColorValueView.h"
#include "widgets/Alerts.h"
#include "widgets/ModalWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>

ColorValueViewLogic::ColorValueViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

ColorValueViewLogic::~ColorValueViewLogic() = default;

ColorValueView* ColorValueViewLogic::contentView() const
{
    return m_contentView;
}

ColorValueViewObsModel* ColorValueViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void ColorValueViewLogic::showWindow(ViewTypes viewType, const QString& colorValue)
{
    ModalWindow* window =
        buildWindow(viewType == ViewTypes::readValue ? "conf.color-read" : "conf.color-confirm");
    auto* view = new ColorValueView(this);
    m_contentView = view;
    // The view connected itself to its model in its constructor, so these setters update the box,
    // the label and the Cancel button. A value equal to the model's first state signals nothing,
    // and the view already shows that state.
    view->obsModel().setColorValue(colorValue);
    view->obsModel().setViewTypes(viewType);
    window->setContentView(view);
    window->setDefaultButton(view->okButton());
    // Hidden in confirm mode, where Escape therefore does nothing.
    window->setCancelButton(view->cancelButton());
    view->textBox()->setFocus(); // taken when the window is shown
}

void ColorValueViewLogic::tapOk()
{
    ColorValueViewObsModel* model = obsModel();
    if (!model)
        return;
    if (model->viewTypes() == ViewTypes::readValue) {
        // A failed check has shown its alert by now; the dialog stays open with its text, so that
        // the user can correct it.
        if (!validateColorScheme())
            return;
        if (cbComplete) {
            // The callback runs while the dialog is still open.
            const QPointer<ColorValueViewLogic> self(this);
            cbComplete(model->colorValue());
            // The callback may destroy this controller, and window() below is a call on it.
            if (!self)
                return;
        }
    }
    if (ModalWindow* w = window())
        w->close();
}

bool ColorValueViewLogic::validateColorScheme()
{
    ColorValueViewObsModel* model = obsModel();
    if (!model)
        return false;
    const QString& text = model->colorValue();
    // Only a text without a single character is empty: line breaks alone
    // are a text, and no colour text.
    if (text.isEmpty()) {
        showErrorAlert(window(), qtTrId("msg.validation.required").arg(qtTrId("color-shceme")));
        return false;
    }
    if (ColorText::read(text).fault != ColorText::Reading::None) {
        showErrorAlert(window(), qtTrId("msg.conf-color-read-fail"));
        return false;
    }
    return true;
}

void ColorValueViewLogic::cancel()
{
    if (ModalWindow* w = window())
        w->close();
}
