#include "editors/SnippetMoveView.h"

#include "editors/DialogControls.h"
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
    QWidget* content = addContentFrame(this);
    content->setFixedSize(CONTENT_SIZE);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_groupPicker = new SnippetGroupPicker(m_obsModel, content);
    layout->addWidget(m_groupPicker);
    layout->addLayout(cancelOkRow(content, &m_cancel, &m_ok));
    layout->addStretch(1);

    connectToLogic(m_cancel, m_logic, &SnippetMoveViewLogic::cancel);
    connectToLogic(m_ok, m_logic, &SnippetMoveViewLogic::completeEdit);
}

SnippetMoveView::~SnippetMoveView()
{
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
