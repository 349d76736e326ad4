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
    auto* frame = new QVBoxLayout(this);
    auto* content = new QWidget(this);
    content->setFixedSize(CONTENT_SIZE);
    frame->addWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_groupPicker = new SnippetGroupPicker(m_obsModel, content);
    layout->addWidget(m_groupPicker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = dialogButton("button.cancel", content);
    m_ok = dialogButton("button.ok", content);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->cancel();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->completeEdit();
    });
}

SnippetMoveView::~SnippetMoveView()
{
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
