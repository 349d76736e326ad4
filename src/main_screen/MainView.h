#pragma once

#include "main_screen/MainViewColors.h"
#include "main_screen/MainViewObsModel.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class MainInfoView;
class MainListRowView;
class MainViewLogic;
class SearchTextView;
class TabClipBoardView;
class TabHeaderView;
class TabSnippetView;

// The popup's root view: from top to bottom the two tab headers, a 3-pixel
// bar, the information bar, the search box and the rows of the list shown,
// inside a border. It observes the popup's model: after each change it
// rebuilds the rows when the list shown is another, lays itself out for the
// settings as they are then (width, border, tab order) and gives the window
// its size at once, never taller than the screen (only the rows that can
// show get a view: a snippet group is not paged). Colours are read when it
// paints. A click on a history or snippet row selects that row and pastes
// it; a queue row is only shown.
class MainView final : public QWidget {
    Q_OBJECT
public:
    using ViewObsModel = MainViewObsModel;

    static constexpr int BAR_HEIGHT = 3;
    // The search runs once the text has rested this long.
    static constexpr int SEARCH_DEBOUNCE_MS = 400;

    // Built once, by the controller, into the popup window.
    MainView(MainViewObsModel& obsModel, MainViewLogic* logic, QWidget* parent);
    ~MainView() override;

    MainViewObsModel& obsModel() const { return m_obsModel; }
    // As read at the last paint.
    const MainViewColors& colors() const { return m_colors; }
    TabClipBoardView* tabClipBoard() const { return m_tabClipBoard; }
    TabSnippetView* tabSnippet() const { return m_tabSnippet; }
    MainInfoView* infoView() const { return m_info; }
    SearchTextView* searchBox() const { return m_search; }
    // The views of the rows shown, in order.
    const std::vector<MainListRowView*>& rowViews() const { return m_rowViews; }
    QRect barRect() const { return m_barRect; }
    int borderWidth() const { return m_borderWidth; }

    // The whole view's size, all rows included.
    QSize sizeHint() const override { return m_sizeHint; }

    // The reaction to a change of the model: rows, layout, size, paint.
    void evaluate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MainViewObsModel::Rows& shownRows() const;
    void rebuildRows();
    void layOut();
    // The available height of the screen under the mouse, read when the
    // rows are rebuilt (it asks the X server where the pointer is).
    int screenHeight() const;
    void onRowClicked(const std::shared_ptr<MainListRowViewObsModel>& row);
    void onSearchTextReceive();
    void onSearchMoveUp();
    void onSearchMoveDown();

    MainViewObsModel& m_obsModel;
    QPointer<MainViewLogic> m_logic;
    MainViewColors m_colors;

    TabClipBoardView* m_tabClipBoard;
    TabSnippetView* m_tabSnippet;
    MainInfoView* m_info;
    SearchTextView* m_search;
    QWidget* m_list;
    // The row models shown and the views of those that can show.
    MainViewObsModel::Rows m_rowModels;
    std::vector<MainListRowView*> m_rowViews;

    QTimer m_searchDebounce;
    int m_maximumHeight = QWIDGETSIZE_MAX;
    int m_borderWidth = 0;
    QRect m_barRect;
    QSize m_sizeHint;
};
