/*
 * Builds the name field and its buttons, keeping the field and the view's model in step both ways
 * and sending clicks to the controller.
 */
#include "editors/SnippetGroupEditView.h"

#include "widgets/FormParts.h"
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
    QWidget* content = formParts::contentFrame(this, Qt::AlignHCenter);
    content->setFixedWidth(CONTENT_WIDTH);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    QLabel* label = formParts::label("snippet-group-name", content);
    layout->addWidget(label);
    // The field takes its first text from the model, so both start equal before they are
    // connected.
    m_name = new TextFieldSingleLine(QStringLiteral("snippet-group-name"), m_obsModel.groupName(), content);
    m_name->setObjectName(QStringLiteral("snippet-group-name"));
    label->setBuddy(m_name);
    layout->addWidget(m_name);

    const formParts::OkCancel okCancel = formParts::okCancelRow(layout, content);
    m_cancel = okCancel.cancel;
    m_ok = okCancel.ok;

    // Typing updates the model, and a name set on the model, as the controller does for an
    // existing group, reaches the field through the second connection. An equal name stops in
    // setGroupName.
    connect(m_name, &TextFieldSingleLine::textEdited, &m_obsModel, &SnippetGroupEditViewObsModel::setGroupName);
    connect(&m_obsModel, &SnippetGroupEditViewObsModel::groupNameChanged, m_name, &TextFieldSingleLine::setText);
    formParts::onClick(m_cancel, m_logic, &SnippetGroupEditViewLogic::cancel);
    formParts::onClick(m_ok, m_logic, &SnippetGroupEditViewLogic::completeEdit);
}

SnippetGroupEditView::~SnippetGroupEditView()
{
    // The children go first, while the model they are connected to is still alive; the base
    // destructor would run only after the members are gone.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
