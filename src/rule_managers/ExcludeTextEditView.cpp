/*
 * Lays out the form for one excluded text and ties its two fields to the view's own model. Typing
 * writes the model, and a change of the model shows in the field, so the controller fills and
 * reads the values through the model.
 */
#include "rule_managers/ExcludeTextEditView.h"

#include "rule_managers/ExcludeTextEditViewLogic.h"
#include "rule_managers/FormBinding.h"
#include "widgets/FormParts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The window's width, margins included.
constexpr int VIEW_WIDTH = 300;
} // namespace

ExcludeTextEditView::ExcludeTextEditView(ExcludeTextEditViewLogic* logic, QWidget* parent)
    : QWidget(parent)
{
    using Model = ExcludeTextEditViewObsModel;
    setFixedWidth(VIEW_WIDTH);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);

    m_pattern = formParts::labelledField("exclude-text-pattern", layout, this);
    QLabel* hint = formParts::label("exclude-text-regex-can-be-used", this);
    // The width is fixed, so a long translation has to wrap.
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addSpacing(5);
    m_memo = formParts::labelledField("exclude-text-memo", layout, this);
    layout->addSpacing(6);
    const formParts::OkCancel buttons = formParts::okCancel(logic, layout, this);
    m_cancel = buttons.cancel;
    m_ok = buttons.ok;

    // The model is still empty here; values set later reach the fields through the changed
    // signals.
    formBinding::bind(m_pattern, &m_obsModel, &Model::pattern, &Model::setPattern, &Model::patternChanged);
    formBinding::bind(m_memo, &m_obsModel, &Model::memo, &Model::setMemo, &Model::memoChanged);
}

// Members are destroyed before QWidget's destructor deletes the child widgets, so without this the
// fields would outlive m_obsModel.
ExcludeTextEditView::~ExcludeTextEditView()
{
    // The controls go while the model they are wired to still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
