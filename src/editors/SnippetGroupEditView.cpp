#include "editors/SnippetGroupEditView.h"

#include "editors/DialogControls.h"
#include "editors/SnippetGroupEditViewLogic.h"
#include "widgets/TextFieldSingleLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int CONTENT_WIDTH = 300;
} // namespace

SnippetGroupEditView::SnippetGroupEditView(SnippetGroupEditViewLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
{
    auto* frame = new QVBoxLayout(this);
    auto* content = new QWidget(this);
    content->setFixedWidth(CONTENT_WIDTH);
    frame->addWidget(content, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    QLabel* label = dialogLabel("snippet-group-name", content);
    layout->addWidget(label);
    m_name = new TextFieldSingleLine(QStringLiteral("snippet-group-name"), m_obsModel.groupName(), content);
    m_name->setObjectName(QStringLiteral("snippet-group-name"));
    label->setBuddy(m_name);
    layout->addWidget(m_name);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = dialogButton("button.cancel", content);
    m_ok = dialogButton("button.ok", content);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);

    connect(m_name, &TextFieldSingleLine::textEdited, &m_obsModel, &SnippetGroupEditViewObsModel::setGroupName);
    connect(&m_obsModel, &SnippetGroupEditViewObsModel::groupNameChanged, m_name, &TextFieldSingleLine::setText);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->cancel();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_logic)
            m_logic->completeEdit();
    });
}

SnippetGroupEditView::~SnippetGroupEditView()
{
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
