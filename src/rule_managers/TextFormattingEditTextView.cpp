/*
 * Builds the rule editor's test row: a sample box, a button and a result box, with both boxes
 * bound to the form's model. A click makes the controller read the sample from the model, apply
 * the rule and write the result back there, so the result reaches its box through the binding and
 * not through this view.
 */
#include "rule_managers/TextFormattingEditTextView.h"

#include "rule_managers/FormBinding.h"
#include "widgets/FormParts.h"
#include "rule_managers/TextFormattingEditViewLogic.h"
#include "rule_managers/TextFormattingEditViewObsModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TEST_HEIGHT = 60;
constexpr int TEST_BUTTON_WIDTH = 36;
} // namespace

TextFormattingEditTextView::TextFormattingEditTextView(TextFormattingEditViewObsModel& obsModel,
                                                       TextFormattingEditViewLogic* logic, QWidget* parent)
    : QWidget(parent)
{
    using Model = TextFormattingEditViewObsModel;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 15, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(formParts::header("text-formatting-text", this));
    layout->addSpacing(5);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    m_test1 = new LosslessPlainTextEdit(this);
    m_test1->setObjectName(QStringLiteral("test1"));
    m_test1->setFixedHeight(TEST_HEIGHT);
    m_test = formParts::button("->", this);
    m_test->setFixedWidth(TEST_BUTTON_WIDTH);
    m_test2 = new LosslessPlainTextEdit(this);
    m_test2->setObjectName(QStringLiteral("test2"));
    m_test2->setFixedHeight(TEST_HEIGHT);
    // Both boxes have stretch 1 and the button 0, so the button keeps its 36 pixels and the boxes
    // share the rest equally.
    row->addWidget(m_test1, 1);
    row->addWidget(m_test, 0, Qt::AlignVCenter);
    row->addWidget(m_test2, 1);
    layout->addLayout(row);

    // The model belongs to the enclosing view, whose destructor deletes this widget before the
    // model goes.
    formBinding::bind(m_test1, &obsModel, &Model::test1, &Model::setTest1, &Model::test1Changed);
    formBinding::bind(m_test2, &obsModel, &Model::test2, &Model::setTest2, &Model::test2Changed);
    connect(m_test, &QPushButton::clicked, this,
            formParts::through(logic, &TextFormattingEditViewLogic::updateTestResult));
}
