/*
 * Turns pointer events on a tab header into mode changes in the shared model, and paints the
 * header from that model. Entering and single clicks both end at setMode; the setting is read at
 * each event and lets one of the two act. Qt sends a double click as press, release, double click,
 * release. The first release starts a timer that the double click stops, and a flag makes the last
 * release count for nothing.
 */
#include "main_screen/TabHeaderView.h"

#include "main_screen/MainViewColors.h"
#include "main_screen/MainViewLogic.h"
#include "main_screen/MainViewObsModel.h"
#include "persistence/Settings.h"
#include "widgets/MouseInsideModifier.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

TabHeaderView::TabHeaderView(MainViewObsModel& obsModel, MainViewLogic* logic, const MainViewColors& colors,
                             MainViewModeTypes tabMode, QWidget* parent)
    : QWidget(parent)
    , m_obsModel(obsModel)
    , m_logic(logic)
    , m_colors(colors)
    , m_tabMode(tabMode)
{
    m_singleClick.setSingleShot(true);
    connect(&m_singleClick, &QTimer::timeout, this, &TabHeaderView::singleClick);
    // Only entering matters: the tab stays selected when the pointer leaves.
    new MouseInsideModifier(this, [this](bool inside) {
        if (inside)
            pointerEntered();
    });
}

TabHeaderView::~TabHeaderView() = default;

QMenu* TabHeaderView::menu() const
{
    return m_menu;
}

bool TabHeaderView::isSelected() const
{
    return m_obsModel.mode() == m_tabMode;
}

void TabHeaderView::setLeft(bool left)
{
    if (left == m_left)
        return;
    m_left = left;
    update();
}

QSize TabHeaderView::sizeHint() const
{
    // Asks for no width, only for a height: a font 16 pixels high gives 16 + 4 + 2 = 22.
    return QSize(0, fontMetrics().height() + 2 * TITLE_PADDING + 2 * MARGIN);
}

QRect TabHeaderView::tabRect() const
{
    // The side towards the other tab has no margin. A left tab in a widget of 100 by 22 starts at
    // 1, 1 and measures 99 by 20.
    return rect().adjusted(m_left ? MARGIN : 0, MARGIN, m_left ? 0 : -MARGIN, -MARGIN);
}

void TabHeaderView::paintEvent(QPaintEvent*)
{
    const bool selected = isSelected();
    const QRect tab = tabRect();
    QPainter painter(this);
    painter.fillRect(tab, selected ? m_colors.selectedBackGround : m_colors.normalBackGround);
    if (selected) {
        painter.setPen(m_colors.normalText);
        // A 1-pixel pen draws a rectangle one pixel wider and higher than its size, so without the
        // -1 the frame would leave the filled area.
        painter.drawRect(tab.adjusted(0, 0, -1, -1));
    }
    painter.setPen(selected ? m_colors.selectedText : m_colors.normalText);
    const QRect text = tab.adjusted(0, TITLE_PADDING, 0, -TITLE_PADDING);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(title(), Qt::ElideRight, text.width()));
}

void TabHeaderView::pointerEntered()
{
    if (Settings::confDoNotSwitchTabMouseOver())
        return;
    m_obsModel.setMode(m_tabMode);
    if (m_logic) {
        m_logic->keepWindowBottomOnScreenLater();
        m_logic->clearSelection();
    }
}

void TabHeaderView::singleClick()
{
    // Hovering has switched already, unless the setting asks for clicks.
    if (!Settings::confDoNotSwitchTabMouseOver())
        return;
    m_obsModel.setMode(m_tabMode);
    if (m_logic)
        m_logic->keepWindowBottomOnScreenLater();
}

void TabHeaderView::mousePressEvent(QMouseEvent* event)
{
    // Taken, so that the window does not start a move.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void TabHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_endingDoubleClick) {
        m_endingDoubleClick = false;
        return;
    }
    // The widget that got the press also gets the release when the pointer has left it; such a
    // release is no click.
    if (rect().contains(event->position().toPoint()))
        m_singleClick.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void TabHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Stops the timer started by the first release, or the double click would count as a single
    // one too.
    m_singleClick.stop();
    m_endingDoubleClick = true;
    if (m_logic)
        m_logic->switchForeground();
}

void TabHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // Deleted later, not at once, since the old menu may still be handling an event.
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu(this);
    fillMenu(*m_menu);
    // popup returns at once, so the menu has to outlive this call; it does as a child of the
    // header.
    if (!m_menu->isEmpty())
        m_menu->popup(event->globalPos());
}
