#include "preferences/ColorValueView.h"

#include "preferences/ColorValueViewLogic.h"
#include "widgets/FormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

ColorValueView::ColorValueView(ColorValueViewLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
{
    setFixedSize(Width, Height);
    auto* column = new QVBoxLayout(this);
    m_label = formParts::label("conf.color-scheme-confirm", this);
    column->addWidget(m_label);
    m_textBox = new QPlainTextEdit(this);
    m_textBox->setObjectName(QStringLiteral("color-shceme"));
    m_textBox->setTabChangesFocus(true);
    m_label->setBuddy(m_textBox);
    column->addWidget(m_textBox, 1);
    const formParts::OkCancel buttons = formParts::okCancelRow(column, this);
    m_cancel = buttons.cancel;
    m_ok = buttons.ok;
    showViewTypes(m_obsModel.viewTypes());

    // The box reads every line break as LF: only the lines count. The model,
    // a member, goes before the box and takes this connection with it.
    connect(m_textBox, &QPlainTextEdit::textChanged, &m_obsModel,
            [this] { m_obsModel.setColorValue(m_textBox->toPlainText()); });
    connect(&m_obsModel, &ViewObsModel::colorValueChanged, this, &ColorValueView::showColorValue);
    connect(&m_obsModel, &ViewObsModel::viewTypesChanged, this, &ColorValueView::showViewTypes);
    formParts::onClick(m_cancel, m_logic.data(), &ColorValueViewLogic::cancel);
    formParts::onClick(m_ok, m_logic.data(), &ColorValueViewLogic::tapOk);
}

void ColorValueView::showViewTypes(ViewObsModel::ViewTypes viewTypes)
{
    const bool reading = viewTypes == ViewObsModel::ViewTypes::readValue;
    m_label->setText(qtTrId(reading ? "conf.color-scheme-input" : "conf.color-scheme-confirm"));
    m_cancel->setVisible(reading);
}

void ColorValueView::showColorValue(const QString& colorValue)
{
    // The box's own edits come back here unchanged. A text set from outside
    // stays in the model as given, not as the box reads it back.
    if (m_textBox->toPlainText() == colorValue)
        return;
    const QSignalBlocker quiet(m_textBox);
    m_textBox->setPlainText(colorValue);
}
