/*
 * Lays out the group table beside its column of buttons and wires them to the controller. Four
 * buttons call the controller directly, while delete first passes through a confirmation here. The
 * rows live in the view's own model, which the table reads through a ListTableModel.
 */
#include "editors/SnippetGroupView.h"

#include "widgets/FormParts.h"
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
    QWidget* content = formParts::contentFrame(this);
    content->setFixedSize(CONTENT_SIZE);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);

    m_table = new QTableView(content);
    m_table->setObjectName(QStringLiteral("snippet-groups"));
    auto* rows = new ListTableModel<SnippetGroup>(
        m_obsModel, {{"snippet-group-name", [](const SnippetGroup& g) { return g.groupName; }}}, m_table);
    rows->attach(m_table);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    row->addWidget(m_table, 1);

    row->addLayout(formParts::managerButtonColumn(content, {{"button.up", &m_up},
                                                 {"button.down", &m_down},
                                                 {"button.new", &m_new},
                                                 {"button.edit", &m_edit},
                                                 {"button.delete", &m_delete}}));

    formParts::onClick(m_up, m_logic, &SnippetGroupViewLogic::moveUp);
    formParts::onClick(m_down, m_logic, &SnippetGroupViewLogic::moveDown);
    formParts::onClick(m_new, m_logic, &SnippetGroupViewLogic::addGroup);
    formParts::onClick(m_edit, m_logic, &SnippetGroupViewLogic::editGroup);
    connect(m_delete, &QPushButton::clicked, this, &SnippetGroupView::confirmDelete);
}

SnippetGroupView::~SnippetGroupView()
{
    // The table's model refers to m_obsModel, a member that is destroyed before the QWidget base
    // deletes its children, so the children go first. Direct children are enough: each takes its
    // own descendants along, and listing those too would delete them twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void SnippetGroupView::confirmDelete()
{
    const std::shared_ptr<SnippetGroup> selected = getSelectedItem();
    if (!selected || !m_logic)
        return;
    // The group is fixed when the question is asked, so a later change of selection does not
    // redirect the deletion. View and controller are held weakly and tested again when the answer
    // comes.
    showConfirmDelete(
        m_logic->window(),
        [view = QPointer<SnippetGroupView>(this), selected] {
            if (view && view->m_logic)
                view->m_obsModel.removeData(selected, [logic = view->m_logic](const std::shared_ptr<SnippetGroup>& row) {
                    // The result tells the model whether the group was really deleted.
                    return logic && logic->deleteGroup(row);
                });
        },
        {});
}
