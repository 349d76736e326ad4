/*
 * Builds the combination editor's form: a name field, two tables with arrow buttons between them,
 * and the closing buttons. The tables show the two lists of a model that the view itself owns,
 * while the buttons call the controller, which changes those lists. The constructor has to build
 * the lists before it wires the buttons, since it finds them again by object name.
 */
#include "rule_managers/TextFormattingCombinationEditView.h"

#include "rule_managers/FormBinding.h"
#include "widgets/FormParts.h"
#include "rule_managers/TextFormattingCombinationEditViewLogic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The window's width, margins included.
constexpr int VIEW_WIDTH = 500;
constexpr int TABLE_HEIGHT = 300;
constexpr int ARROW_LABEL_WIDTH = 30;

// Both tables have this one column, the rule's name; only the header text differs.
std::vector<ListTableModel<TextFormatting>::Column> nameColumn(const char* headerKey)
{
    return {{headerKey, [](const TextFormatting& rule) { return rule.name; }}};
}

QTableView* table(ListTableModel<TextFormatting>& model, QWidget* parent)
{
    QTableView* view = formParts::table(parent);
    model.attach(view);
    view->setFixedHeight(TABLE_HEIGHT);
    return view;
}

} // namespace

// Members are built in the order the header declares them, so m_obsModel has to stay ahead of the
// two table models that are given its lists.
TextFormattingCombinationEditView::TextFormattingCombinationEditView(TextFormattingCombinationEditViewLogic* logic,
                                                                     QWidget* parent)
    : QWidget(parent)
    , m_tableModel1(m_obsModel.listData1(), nameColumn("text-formatting-to-use"))
    , m_tableModel2(m_obsModel.listData2(), nameColumn("text-formatting-available"))
{
    using Model = TextFormattingCombinationEditViewObsModel;
    setFixedWidth(VIEW_WIDTH);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);

    m_name = formParts::labelledField("text-formatting-name", layout, this);

    layout->addWidget(buildLists());
    layout->addSpacing(10);

    formParts::okCancel(logic, layout, this);

    using Logic = TextFormattingCombinationEditViewLogic;
    const std::pair<const char*, void (Logic::*)()> actions[] = {
        {"button.up", &Logic::moveEntryUp},
        {"button.down", &Logic::moveEntryDown},
        {"<-", &Logic::addEntry},
        {"->", &Logic::removeEntry},
    };
    // A button is found by the key it was made with, so this must come after buildLists.
    for (const auto& [key, action] : actions)
        connect(button(key), &QPushButton::clicked, this, formParts::through(logic, action));

    formBinding::bind(m_name, &m_obsModel, &Model::name, &Model::setName, &Model::nameChanged);
}

// Left to QWidget's destructor, the children would be deleted only after m_obsModel and the table
// models were gone.
TextFormattingCombinationEditView::~TextFormattingCombinationEditView()
{
    // The controls go while the model they are wired to still exists.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QWidget* TextFormattingCombinationEditView::buildLists()
{
    auto* lists = new QWidget(this);
    auto* row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);

    auto* left = new QVBoxLayout;
    m_table1 = table(m_tableModel1, lists);
    left->addWidget(m_table1);
    auto* moves = new QHBoxLayout;
    moves->addWidget(formParts::button("button.up", lists));
    moves->addWidget(formParts::button("button.down", lists));
    moves->addStretch(1);
    left->addLayout(moves);
    row->addLayout(left, 1);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (const char* key : {"<-", "->"}) {
        QPushButton* arrow = formParts::button(key, lists);
        // Comes to 46 pixels, 30 plus 16.
        arrow->setFixedWidth(ARROW_LABEL_WIDTH + 16);
        middle->addWidget(arrow);
    }
    middle->addStretch(1);
    row->addLayout(middle);

    auto* right = new QVBoxLayout;
    m_table2 = table(m_tableModel2, lists);
    right->addWidget(m_table2);
    // Takes up the height that the move buttons use on the left, so both tables stay level at the
    // top.
    right->addStretch(1);
    row->addLayout(right, 1);
    return lists;
}

// The search covers the whole tree below the view, which is how it reaches buttons inside the
// lists widget. A key without a button gives null.
QPushButton* TextFormattingCombinationEditView::button(const char* key) const
{
    return findChild<QPushButton*>(QString::fromLatin1(key));
}
