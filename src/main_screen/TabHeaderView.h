#pragma once

#include "main_screen/MainViewModeTypes.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

class MainViewLogic;
class MainViewObsModel;
class QMenu;
struct MainViewColors;

// What the two tab headers share. A header shows its title, in the selected
// colours with a 1-pixel frame while its list is the one shown; it switches
// to its list when the pointer enters it (after real motion), or, with
// confDoNotSwitchTabMouseOver, on a single click, which waits out the
// double-click interval; a double click toggles "always display". Its
// context menu is built afresh each time it opens.
class TabHeaderView : public QWidget {
    Q_OBJECT
public:
    // The title 2 pixels from the top and bottom of the tab; the tab 1 pixel
    // from the top and bottom and from the popup's outer edge.
    static constexpr int TITLE_PADDING = 2;
    static constexpr int MARGIN = 1;

    ~TabHeaderView() override;

    MainViewModeTypes tabMode() const { return m_tabMode; }
    bool isSelected() const;
    // The left tab has its margin on the left, the right tab on the right.
    void setLeft(bool left);
    bool isLeft() const { return m_left; }

    virtual QString title() const = 0;
    // The context menu's items, read as the menu opens; no items, no menu.
    virtual void fillMenu(QMenu& menu) const = 0;
    // The menu last opened; nullptr before.
    QMenu* menu() const;

    QSize sizeHint() const override;

protected:
    TabHeaderView(MainViewObsModel& obsModel, MainViewLogic* logic, const MainViewColors& colors,
                  MainViewModeTypes tabMode, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    MainViewObsModel& m_obsModel;
    QPointer<MainViewLogic> m_logic;

private:
    void pointerEntered();
    void singleClick();
    QRect tabRect() const;

    const MainViewColors& m_colors;
    const MainViewModeTypes m_tabMode;
    bool m_left = true;
    // A single click is one only once it can no longer become a double one.
    QTimer m_singleClick;
    // The release that ends a double click is no single click.
    bool m_endingDoubleClick = false;
    QPointer<QMenu> m_menu;
};
