/*
 * Builds the move dialog's form: a group picker over a row with Cancel and OK, both wired to the
 * controller. The picker works on this view's own model, from which the controller reads the
 * choice.
 */
#include "editors/SnippetMoveView.h"

#include "widgets/FormParts.h"
#include "editors/SnippetGroupPicker.h"
#include "editors/SnippetMoveViewLogic.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr QSize CONTENT_SIZE(300, 80);
} // namespace

SnippetMoveView::SnippetMoveView(SnippetMoveViewLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
{
    QWidget* content = formParts::contentFrame(this);
    content->setFixedSize(CONTENT_SIZE);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_groupPicker = new SnippetGroupPicker(m_obsModel, content);
    layout->addWidget(m_groupPicker);
    const formParts::OkCancel okCancel = formParts::okCancelRow(layout, content);
    m_cancel = okCancel.cancel;
    m_ok = okCancel.ok;
    layout->addStretch(1);

    formParts::onClick(m_cancel, m_logic, &SnippetMoveViewLogic::cancel);
    formParts::onClick(m_ok, m_logic, &SnippetMoveViewLogic::completeEdit);
}

SnippetMoveView::~SnippetMoveView()
{
    // The picker holds a reference to m_obsModel, which is destroyed before the QWidget base
    // deletes its children, so they are deleted here first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
