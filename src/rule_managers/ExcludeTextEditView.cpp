#include "rule_managers/ExcludeTextEditView.h"

#include "rule_managers/ExcludeTextEditViewLogic.h"
#include "rule_managers/FormBinding.h"
#include "rule_managers/FormParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The window's width, margins included.
constexpr int VIEW_WIDTH = 300;

TextFieldSingleLine* field(const char* key, QWidget* parent)
{
    auto* f = new TextFieldSingleLine(QString::fromLatin1(key), QString(), parent);
    f->setObjectName(QString::fromLatin1(key));
    return f;
}
} // namespace

ExcludeTextEditView::ExcludeTextEditView(ExcludeTextEditViewLogic* logic, QWidget* parent)
    : QWidget(parent)
{
    using Model = ExcludeTextEditViewObsModel;
    setFixedWidth(VIEW_WIDTH);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);

    layout->addWidget(formParts::label("exclude-text-pattern", this));
    m_pattern = field("exclude-text-pattern", this);
    layout->addWidget(m_pattern);
    layout->addSpacing(4);
    QLabel* hint = formParts::label("exclude-text-regex-can-be-used", this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addSpacing(11);
    layout->addWidget(formParts::label("exclude-text-memo", this));
    m_memo = field("exclude-text-memo", this);
    layout->addWidget(m_memo);
    layout->addSpacing(12);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = formParts::button("button.cancel", this);
    m_ok = formParts::button("button.ok", this);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    const QPointer<ExcludeTextEditViewLogic> controller(logic);
    connect(m_cancel, &QPushButton::clicked, this, [controller] {
        if (controller)
            controller->cancel();
    });
    connect(m_ok, &QPushButton::clicked, this, [controller] {
        if (controller)
            controller->completeEdit();
    });

    formBinding::bind(m_pattern, &m_obsModel, &Model::pattern, &Model::setPattern, &Model::patternChanged);
    formBinding::bind(m_memo, &m_obsModel, &Model::memo, &Model::setMemo, &Model::memoChanged);
}

ExcludeTextEditView::~ExcludeTextEditView()
{
    // The controls go while the model they are wired to still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
