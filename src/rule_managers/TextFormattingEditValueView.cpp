/*
 * Shows the rule editor's two value boxes and the regular-expression switch, and adapts them to
 * the rule's type. The boxes are bound to the form's model, and the type arrives through the
 * model's typeChanged signal, so this view needs no link to the type picker.
 */
#include "rule_managers/TextFormattingEditValueView.h"

#include "engine/TextFormattingType.h"
#include "rule_managers/FormBinding.h"
#include "widgets/FormParts.h"
#include "rule_managers/TextFormattingEditViewLogic.h"
#include "rule_managers/TextFormattingEditViewObsModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int VALUE_HEIGHT = 40;
} // namespace

TextFormattingEditValueView::TextFormattingEditValueView(TextFormattingEditViewObsModel& obsModel, QWidget* parent)
    : QWidget(parent)
{
    using Model = TextFormattingEditViewObsModel;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 15, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(formParts::header("text-formatting-string", this));
    layout->addSpacing(5);

    // The labels start with the replacement wording; showType sets the right one at the end of the
    // constructor.
    m_value1Label = formParts::label("text-formatting-before-replace", this);
    m_value1 = new LosslessPlainTextEdit(this);
    m_value1->setObjectName(QStringLiteral("value1"));
    m_value1->setFixedHeight(VALUE_HEIGHT);
    m_value2Label = formParts::label("text-formatting-after-replace", this);
    m_value2 = new LosslessPlainTextEdit(this);
    m_value2->setObjectName(QStringLiteral("value2"));
    m_value2->setFixedHeight(VALUE_HEIGHT);
    m_useRegex = new QCheckBox(qtTrId("text-formatting-use-regex"), this);
    m_useRegex->setObjectName(QStringLiteral("text-formatting-use-regex"));
    layout->addWidget(m_value1Label);
    layout->addWidget(m_value1);
    layout->addSpacing(6);
    layout->addWidget(m_value2Label);
    layout->addWidget(m_value2);
    layout->addSpacing(6);
    layout->addWidget(m_useRegex);

    formBinding::bind(m_value1, &obsModel, &Model::value1, &Model::setValue1, &Model::value1Changed);
    formBinding::bind(m_value2, &obsModel, &Model::value2, &Model::setValue2, &Model::value2Changed);
    formBinding::bind(m_useRegex, &obsModel, &Model::useRegex, &Model::setUseRegex, &Model::useRegexChanged);
    connect(&obsModel, &Model::typeChanged, this, &TextFormattingEditValueView::showType);
    // The type the model already holds sends no signal, so the first state is set by hand. This
    // comes last because showType uses the labels and the check box.
    showType(obsModel.type());
}

// For InsertEachLine the section is visible, the labels read first and last, and the check box is
// hidden; for StringReplace the labels read before and after, and the check box shows.
void TextFormattingEditValueView::showType(qint64 type)
{
    const bool replaces = type == qint64(TextFormattingType::StringReplace);
    // Hiding the section leaves the texts in the model, and OK still hands them over.
    setVisible(TextFormattingEditViewLogic::isValueType(type));
    m_value1Label->setText(qtTrId(replaces ? "text-formatting-before-replace" : "text-formatting-first"));
    m_value2Label->setText(qtTrId(replaces ? "text-formatting-after-replace" : "text-formatting-last"));
    // A hidden check box keeps its state, so code that reads useRegex has to look at the type too.
    m_useRegex->setVisible(replaces);
}
