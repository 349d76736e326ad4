/*
 * Shows one group's snippets and turns input into controller calls. A pick in the group picker
 * changes the model, whose signal makes the controller load that group; the loaded rows reach the
 * table through the same model. The controller answers with groupKeyChanged, which switches the
 * New button. Deletion is confirmed here before the controller is asked to carry it out.
 */
#include "editors/SnippetView.h"

#include "common/HotKeyText.h"
#include "widgets/FormParts.h"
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
// The memo and hot key columns take 150 + 80 = 230 pixels, and the text column stretches over the
// rest of the table.
constexpr int MEMO_WIDTH = 150;
constexpr int HOT_KEY_WIDTH = 80;

// A snippet without a hot key gets an empty cell.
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
    QWidget* content = formParts::contentFrame(this);
    content->setFixedSize(CONTENT_SIZE);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    // The picker and the table share m_obsModel, so it has to outlive both.
    m_groupPicker = new SnippetGroupPicker(m_obsModel, content);
    layout->addWidget(m_groupPicker);

    auto* row = new QHBoxLayout;
    row->addWidget(buildTable(content), 1);
    row->addLayout(formParts::managerButtonColumn(content, {{"button.up", &m_up},
                                                 {"button.down", &m_down},
                                                 {"button.new", &m_new},
                                                 {"button.edit", &m_edit},
                                                 {"button.delete", &m_delete},
                                                 {"button.move", &m_move}}));
    layout->addLayout(row, 1);

    formParts::onClick(m_up, m_logic, &SnippetViewLogic::moveUp);
    formParts::onClick(m_down, m_logic, &SnippetViewLogic::moveDown);
    formParts::onClick(m_new, m_logic, &SnippetViewLogic::newSnippet);
    formParts::onClick(m_edit, m_logic, &SnippetViewLogic::editSnippet);
    formParts::onClick(m_move, m_logic, &SnippetViewLogic::moveSnippet);
    // Delete goes to the view and not straight to the controller, because the question comes
    // first.
    connect(m_delete, &QPushButton::clicked, this, &SnippetView::confirmDelete);

    // One load per change of the chosen group.
    connect(&m_obsModel, &SnippetViewObsModel::selectedDataGroupChanged, this, [this](const QString& key) {
        // The model uses an empty string for no group and the controller an empty optional: ""
        // arrives as nullopt, "g1" as "g1".
        if (m_logic)
            m_logic->loadSnippets(key.isEmpty() ? std::nullopt : std::optional<QString>(key));
    });
    // connect needs a real sender, so a view built without a controller skips it.
    if (logic)
        connect(logic, &SnippetViewLogic::groupKeyChanged, this, &SnippetView::showGroupKey);
    // The signal reports later changes only, so the button's first state is set by hand.
    showGroupKey();
}

SnippetView::~SnippetView()
{
    // The controls go while the model they are wired to still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Creates the table as a child of parent and stores it in m_table; the constructor puts it into
// the layout.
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
    // The indices follow the column list above: 0 is the text, 1 the memo, 2 the hot key.
    // Reordering that list means changing these lines too.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, MEMO_WIDTH);
    header->resizeSection(2, HOT_KEY_WIDTH);
    return m_table;
}

// Also covers a missing controller, for which the button is disabled.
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
    // The snippet is captured now, so selecting another row while the question is open does not
    // change what is deleted. The view and the controller may be gone by the time of the answer,
    // hence the weak pointers and the second test.
    showConfirmDelete(
        m_logic->window(),
        [view = QPointer<SnippetView>(this), selected] {
            if (view && view->m_logic)
                view->m_obsModel.removeData(selected, [logic = view->m_logic](const std::shared_ptr<Snippet>& row) {
                    // Returning false tells the model that the snippet was not deleted.
                    return logic && logic->deleteSnippet(row);
                });
        },
        {});
}
