#include "editors/SnippetView.h"

#include "common/HotKeyText.h"
#include "editors/DialogControls.h"
#include "editors/SnippetGroupPicker.h"
#include "editors/SnippetViewLogic.h"
#include "persistence/Snippet.h"
#include "widgets/Alerts.h"
#include "widgets/ListTableModel.h"
#include "widgets/ModalWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr QSize CONTENT_SIZE(600, 300);
constexpr int MEMO_WIDTH = 150;
constexpr int HOT_KEY_WIDTH = 80;

QString hotKeyCell(const Snippet& snippet)
{
    const std::optional<HotKeyCombination> combination = snippet.hotKeyCombination();
    return combination ? hotKeyDisplayText(*combination) : QString();
}

} // namespace

SnippetView::SnippetView(SnippetViewLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_logic(logic)
{
    // The content has a fixed frame; the view's default margins go round it.
    auto* frame = new QVBoxLayout(this);
    auto* content = new QWidget(this);
    content->setFixedSize(CONTENT_SIZE);
    frame->addWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    m_groupPicker = new SnippetGroupPicker(m_obsModel, content);
    layout->addWidget(m_groupPicker);

    auto* row = new QHBoxLayout;
    row->addWidget(buildTable(content), 1);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    m_up = addManagerButton(buttons, "button.up", content);
    m_down = addManagerButton(buttons, "button.down", content);
    buttons->addSpacing(20);
    m_new = addManagerButton(buttons, "button.new", content);
    m_edit = addManagerButton(buttons, "button.edit", content);
    m_delete = addManagerButton(buttons, "button.delete", content);
    m_move = addManagerButton(buttons, "button.move", content);
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row, 1);

    const auto toLogic = [this](QPushButton* button, void (SnippetViewLogic::*action)()) {
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (m_logic)
                (m_logic.data()->*action)();
        });
    };
    toLogic(m_up, &SnippetViewLogic::moveUp);
    toLogic(m_down, &SnippetViewLogic::moveDown);
    toLogic(m_new, &SnippetViewLogic::newSnippet);
    toLogic(m_edit, &SnippetViewLogic::editSnippet);
    toLogic(m_move, &SnippetViewLogic::moveSnippet);
    connect(m_delete, &QPushButton::clicked, this, &SnippetView::confirmDelete);

    // One load per change of the chosen group.
    connect(&m_obsModel, &SnippetViewObsModel::selectedDataGroupChanged, this, [this](const QString& key) {
        if (m_logic)
            m_logic->loadSnippets(key.isEmpty() ? std::nullopt : std::optional<QString>(key));
    });
    if (logic)
        connect(logic, &SnippetViewLogic::groupKeyChanged, this, &SnippetView::showGroupKey);
    showGroupKey();
}

SnippetView::~SnippetView()
{
    // The controls go while the model they are wired to still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QWidget* SnippetView::buildTable(QWidget* parent)
{
    m_table = new QTableView(parent);
    m_table->setObjectName(QStringLiteral("snippets"));
    // The table model goes with the table, before the rows it shows.
    auto* rows = new ListTableModel<Snippet>(m_obsModel,
                                             {
                                                 {"snippet", [](const Snippet& s) { return s.snippet; }},
                                                 {"snippet-memo", [](const Snippet& s) { return s.memo; }},
                                                 {"hotkey", &hotKeyCell},
                                             },
                                             m_table);
    rows->attach(m_table);
    // Fixed widths: sizing a column to its contents would read every row.
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, MEMO_WIDTH);
    header->resizeSection(2, HOT_KEY_WIDTH);
    return m_table;
}

void SnippetView::showGroupKey()
{
    // A new snippet needs a group to go into.
    m_new->setEnabled(m_logic && m_logic->groupKey().has_value());
}

void SnippetView::confirmDelete()
{
    const std::shared_ptr<Snippet> selected = getSelectedItem();
    if (!selected || !m_logic)
        return;
    showConfirmDelete(
        m_logic->window(),
        [view = QPointer<SnippetView>(this), selected] {
            if (view && view->m_logic)
                view->m_obsModel.removeData(selected, [logic = view->m_logic](const std::shared_ptr<Snippet>& row) {
                    return logic && logic->deleteSnippet(row);
                });
        },
        {});
}
