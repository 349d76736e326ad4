#include "main_screen/MainView.h"

#include "main_screen/MainInfoView.h"
#include "main_screen/MainListRowView.h"
#include "main_screen/MainViewLogic.h"
#include "main_screen/TabClipBoardView.h"
#include "main_screen/TabSnippetView.h"
#include "persistence/Settings.h"
#include "widgets/ScreenWithMouse.h"
#include "widgets/SearchTextView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {

// The search box's 1-pixel frame in the text colour, drawn over the box.
class SearchBoxOutline final : public QWidget {
public:
    SearchBoxOutline(const MainViewColors& colors, QWidget* box)
        : QWidget(box)
        , m_colors(colors)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        box->installEventFilter(this);
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(m_colors.normalText);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const MainViewColors& m_colors;
};

} // namespace

MainView::MainView(MainViewObsModel& obsModel, MainViewLogic* logic, QWidget* parent)
    : QWidget(parent)
    , m_obsModel(obsModel)
    , m_logic(logic)
    , m_tabClipBoard(new TabClipBoardView(obsModel, logic, m_colors, this))
    , m_tabSnippet(new TabSnippetView(obsModel, logic, m_colors, this))
    , m_info(new MainInfoView(obsModel, logic, m_colors, this))
    , m_search(new SearchTextView(
          obsModel.searchBoxText(), obsModel.searchBoxDisabled(), qtTrId("search"), [](const QString&) {},
          [this] { onSearchMoveUp(); }, [this] { onSearchMoveDown(); }, this))
    , m_list(new QWidget(this))
{
    setObjectName(QStringLiteral("MainView"));
    new SearchBoxOutline(m_colors, m_search);

    // Bindings of the search box.
    connect(m_search, &SearchTextView::textEdited, &m_obsModel, &MainViewObsModel::setSearchBoxText);
    connect(m_search, &SearchTextView::disabledEdited, &m_obsModel, &MainViewObsModel::setSearchBoxDisabled);
    connect(&m_obsModel, &MainViewObsModel::searchBoxTextChanged, m_search, &SearchTextView::setText);
    connect(&m_obsModel, &MainViewObsModel::searchBoxDisabledChanged, m_search, &SearchTextView::setDisabledState);

    // A change of the text restarts the wait; equal texts are not told apart.
    m_searchDebounce.setSingleShot(true);
    m_searchDebounce.setInterval(SEARCH_DEBOUNCE_MS);
    connect(&m_obsModel, &MainViewObsModel::searchBoxTextChanged, &m_searchDebounce, qOverload<>(&QTimer::start));
    connect(&m_searchDebounce, &QTimer::timeout, this, &MainView::onSearchTextReceive);

    connect(&m_obsModel, &MainViewObsModel::modeChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::isScreenForegroundChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::listDataClipBoardChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::listDataFIFOChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::listDataSnippetChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::snippetGroupsChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::clipBoardTotalChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::clipBoardPageChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::FIFOPageChanged, this, &MainView::evaluate);
    connect(&m_obsModel, &MainViewObsModel::snippetGroupPageChanged, this, &MainView::evaluate);

    evaluate();
}

MainView::~MainView() = default;

const MainViewObsModel::Rows& MainView::shownRows() const
{
    if (m_logic)
        return m_logic->currentListData();
    return m_obsModel.mode() == MainViewModeTypes::snippet ? m_obsModel.listDataSnippet()
                                                           : m_obsModel.listDataClipBoard();
}

void MainView::evaluate()
{
    const bool rebuild = shownRows() != m_rowModels;
    if (rebuild) {
        // Rows shown one by one over a visible list would each ask the X
        // server where the pointer is (Qt's synthetic enter and leave);
        // shown with their list, they are asked once.
        m_list->hide();
        m_maximumHeight = screenHeight();
        rebuildRows();
    }
    layOut();
    if (rebuild)
        m_list->show();
    update();
}

int MainView::screenHeight() const
{
    const QScreen* screen = screenWithMouse();
    if (!screen)
        screen = window()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : QWIDGETSIZE_MAX;
}

void MainView::rebuildRows()
{
    // Old rows may be running a handler (their click, their pointer entry):
    // they go later.
    for (MainListRowView* row : m_rowViews)
        row->retire();
    m_rowViews.clear();

    m_rowModels = shownRows();
    const int rowHeight = MainListRowView::rowHeight(fontMetrics());
    const size_t canShow = size_t(m_maximumHeight / std::max(1, rowHeight) + 1);
    const size_t count = std::min(m_rowModels.size(), canShow);
    m_rowViews.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<MainListRowViewObsModel>& model = m_rowModels[i];
        auto* row = new MainListRowView(model, m_logic, m_colors, m_list);
        connect(row, &MainListRowView::clicked, this, [this, model] { onRowClicked(model); });
        row->show();
        m_rowViews.push_back(row);
    }
}

void MainView::layOut()
{
    const int width = Settings::screenWidth();
    m_borderWidth = Settings::screenBorderWidth();
    const int border = m_borderWidth;
    const int content = width - 2 * border;
    int y = border;

    // The main tab on the left.
    const bool snippetFirst = Settings::confMainTabToSnippet();
    TabHeaderView* left = snippetFirst ? static_cast<TabHeaderView*>(m_tabSnippet) : m_tabClipBoard;
    TabHeaderView* right = snippetFirst ? static_cast<TabHeaderView*>(m_tabClipBoard) : m_tabSnippet;
    left->setLeft(true);
    right->setLeft(false);
    const int tabHeight = std::max(left->sizeHint().height(), right->sizeHint().height());
    left->setGeometry(border, y, content / 2, tabHeight);
    right->setGeometry(border + content / 2, y, content - content / 2, tabHeight);
    y += tabHeight;

    m_barRect = QRect(border, y, content, BAR_HEIGHT);
    y += BAR_HEIGHT;

    const int infoHeight = m_info->sizeHint().height();
    m_info->setGeometry(border, y, content, infoHeight);
    y += infoHeight;

    // The box reaches 1 pixel into the border on either side.
    const int searchHeight = m_search->sizeHint().height();
    m_search->setGeometry(border - 1, y, content + 2, searchHeight);
    if (m_logic)
        m_logic->setSearchBoxBand(y, y + searchHeight - 1);
    y += searchHeight;

    const int rowHeight = MainListRowView::rowHeight(fontMetrics());
    m_list->setGeometry(border, y, content, rowHeight * int(m_rowModels.size()));
    for (size_t i = 0; i < m_rowViews.size(); ++i)
        m_rowViews[i]->setGeometry(0, rowHeight * int(i), content, rowHeight);
    y += m_list->height() + border;

    m_sizeHint = QSize(width, y);
    const QSize size(width, std::min(y, m_maximumHeight));
    resize(size);
    if (QWidget* popup = window(); popup != this)
        popup->resize(size);
}

void MainView::paintEvent(QPaintEvent*)
{
    // Read here: the views inside paint after this view, in the same pass.
    m_colors = MainViewColors::read();
    QPainter painter(this);
    painter.fillRect(rect(), m_colors.normalBackGround);
    painter.fillRect(m_barRect, m_colors.normalText);
    // The border covers exactly the margin it lies in.
    const QColor border = m_obsModel.isScreenForeground() ? m_colors.borderForeground : m_colors.border;
    const QRect r = rect();
    const int b = m_borderWidth;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), b), border);
    painter.fillRect(QRect(r.left(), r.bottom() - b + 1, r.width(), b), border);
    painter.fillRect(QRect(r.left(), r.top() + b, b, r.height() - 2 * b), border);
    painter.fillRect(QRect(r.right() - b + 1, r.top() + b, b, r.height() - 2 * b), border);
}

void MainView::onRowClicked(const std::shared_ptr<MainListRowViewObsModel>& row)
{
    if (!m_logic)
        return;
    // On the next turn: the paste may rebuild the rows (a queue macro) or
    // run a nested loop (an alert), and this row's handler is still running.
    QTimer::singleShot(0, m_logic, [logic = m_logic, row] {
        if (!logic || logic->isFIFOTabActive())
            return;
        // A reload in between has replaced the row: the click meant it, not
        // what is selected now.
        const MainViewObsModel::Rows& rows = logic->currentListData();
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            return;
        // The row under the pointer is not always the selected one: entering
        // counts only after motion, so after a reload under a resting pointer
        // the selection is elsewhere or none.
        logic->clearSelection();
        row->setSelectedRow(true);
        logic->pasteSelectedRow();
    });
}

void MainView::onSearchTextReceive()
{
    if (m_logic)
        m_logic->searchTextChanged();
}

void MainView::onSearchMoveUp()
{
    if (m_logic)
        m_logic->selectPreviousRow();
}

void MainView::onSearchMoveDown()
{
    if (m_logic)
        m_logic->selectNextRow();
}
