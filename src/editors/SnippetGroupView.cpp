#include "editors/SnippetGroupView.h"

#include "editors/DialogControls.h"
#include "editors/SnippetGroupViewLogic.h"
#include "widgets/Alerts.h"
#include "widgets/ListTableModel.h"
#include "widgets/ModalWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr QSize CONTENT_SIZE(400, 300);
} // namespace

SnippetGroupView::SnippetGroupView(SnippetGroupViewLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
{
    auto* frame = new QVBoxLayout(this);
    auto* content = new QWidget(this);
    content->setFixedSize(CONTENT_SIZE);
    frame->addWidget(content);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);

    m_table = new QTableView(content);
    m_table->setObjectName(QStringLiteral("snippet-groups"));
    auto* rows = new ListTableModel<SnippetGroup>(
        m_obsModel, {{"snippet-group-name", [](const SnippetGroup& g) { return g.groupName; }}}, m_table);
    rows->attach(m_table);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    row->addWidget(m_table, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    m_up = addManagerButton(buttons, "button.up", content);
    m_down = addManagerButton(buttons, "button.down", content);
    buttons->addSpacing(20);
    m_new = addManagerButton(buttons, "button.new", content);
    m_edit = addManagerButton(buttons, "button.edit", content);
    m_delete = addManagerButton(buttons, "button.delete", content);
    buttons->addStretch(1);
    row->addLayout(buttons);

    const auto toLogic = [this](QPushButton* button, void (SnippetGroupViewLogic::*action)()) {
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (m_logic)
                (m_logic.data()->*action)();
        });
    };
    toLogic(m_up, &SnippetGroupViewLogic::moveUp);
    toLogic(m_down, &SnippetGroupViewLogic::moveDown);
    toLogic(m_new, &SnippetGroupViewLogic::addGroup);
    toLogic(m_edit, &SnippetGroupViewLogic::editGroup);
    connect(m_delete, &QPushButton::clicked, this, &SnippetGroupView::confirmDelete);
}

SnippetGroupView::~SnippetGroupView()
{
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void SnippetGroupView::confirmDelete()
{
    const std::shared_ptr<SnippetGroup> selected = getSelectedItem();
    if (!selected || !m_logic)
        return;
    showConfirmDelete(
        m_logic->window(),
        [view = QPointer<SnippetGroupView>(this), selected] {
            if (view && view->m_logic)
                view->m_obsModel.removeData(selected, [logic = view->m_logic](const std::shared_ptr<SnippetGroup>& row) {
                    return logic && logic->deleteGroup(row);
                });
        },
        {});
}
