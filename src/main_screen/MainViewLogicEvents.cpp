// The popup's key map, its presses and wheel turns, and the selection moves
// that the arrow keys and the search box share.
#include "main_screen/MainViewLogic.h"

#include "common/LabelTables.h"
#include "persistence/Settings.h"
#include "widgets/PPWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

void MainViewLogic::keyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pasteSelectedRow();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The search box stays disabled while the queue is listed.
        if (!queueModeOn())
            m_obsModel.setSearchBoxDisabled(false);
        return;
    case Qt::Key_Escape:
        hideWindow();
        return;
    case Qt::Key_PageUp:
        turnPage(false);
        return;
    case Qt::Key_PageDown:
        turnPage(true);
        return;
    case Qt::Key_Delete:
        deleteSelectedRow();
        return;
    case Qt::Key_Left:
        switchTab(Settings::confMainTabToSnippet() ? ModeTypes::snippet : ModeTypes::clipBoard);
        return;
    case Qt::Key_Right:
        switchTab(Settings::confMainTabToSnippet() ? ModeTypes::clipBoard : ModeTypes::snippet);
        return;
    case Qt::Key_Down:
        selectNextRow();
        return;
    case Qt::Key_Up:
        selectPreviousRow();
        return;
    default:
        selectRowByKey(*event);
        return;
    }
}

void MainViewLogic::selectRowByKey(const QKeyEvent& event)
{
    // Queue rows are only shown.
    if (isFIFOTabActive())
        return;
    const auto code = std::find(LIST_KEY_CODES.begin(), LIST_KEY_CODES.end(), event.nativeScanCode());
    if (code == LIST_KEY_CODES.end())
        return;
    size_t index = size_t(code - LIST_KEY_CODES.begin());
    // Only Ctrl picks other rows; Alt is read by the paste (it inverts
    // automatic pasting), Shift and Meta change nothing.
    if (event.modifiers().testFlag(Qt::ControlModifier))
        index += LIST_KEY_CODES.size();
    const Rows& rows = currentListData();
    if (index >= rows.size())
        return;
    clearSelection();
    rows[index]->setSelectedRow(true);
    pasteSelectedRow();
}

void MainViewLogic::deleteSelectedRow()
{
    // A history entry goes at once; a snippet only once the user has said
    // yes; queue rows are only shown.
    if (m_obsModel.mode() == ModeTypes::snippet) {
        if (const std::optional<QString> key = selectedKey())
            confirmDeleteSnippet(*key);
    } else if (!queueModeOn()) {
        deleteSelectedClipData();
    }
}

void MainViewLogic::switchTab(ModeTypes mode)
{
    m_obsModel.setMode(mode);
    keepWindowBottomOnScreenLater();
}

void MainViewLogic::turnPage(bool forward)
{
    if (m_obsModel.mode() == ModeTypes::snippet)
        forward ? nextSnippetGroup() : prevSnippetGroup();
    else if (queueModeOn())
        forward ? nextFIFOPage() : prevFIFOPage();
    else
        forward ? nextPage() : prevPage();
}

void MainViewLogic::selectPreviousRow()
{
    const Rows& rows = currentListData();
    const auto selected = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row->selectedRow(); });
    if (selected == rows.end()) {
        // From nothing, Up starts at the bottom; a lone row is Down's.
        if (rows.size() >= 2)
            rows.back()->setSelectedRow(true);
        return;
    }
    if (selected == rows.begin())
        return;
    (*selected)->setSelectedRow(false);
    (*(selected - 1))->setSelectedRow(true);
}

void MainViewLogic::selectNextRow()
{
    const Rows& rows = currentListData();
    const auto selected = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row->selectedRow(); });
    if (selected == rows.end()) {
        if (!rows.empty())
            rows.front()->setSelectedRow(true);
        return;
    }
    if (selected + 1 == rows.end())
        return;
    (*selected)->setSelectedRow(false);
    (*(selected + 1))->setSelectedRow(true);
}

void MainViewLogic::setSearchBoxBand(int top, int bottom)
{
    m_searchBoxBandTop = top;
    m_searchBoxBandBottom = bottom;
}

void MainViewLogic::mouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Window coordinates: the distance from the window's top.
    const int fromTop = int(std::floor(event->position().y()));
    if (fromTop >= m_searchBoxBandTop && fromTop <= m_searchBoxBandBottom && !queueModeOn()) {
        m_obsModel.setSearchBoxDisabled(false);
        return;
    }
    // The window has no title bar: its background moves it.
    if (QWindow* handle = m_window->windowHandle())
        handle->startSystemMove();
}

void MainViewLogic::scrollWheel(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // High-resolution wheels and touchpads send parts of a notch; turning
    // back starts the sum afresh.
    if ((delta < 0) != (m_wheelSum < 0))
        m_wheelSum = 0;
    m_wheelSum += delta;
    while (std::abs(m_wheelSum) >= WHEEL_STEP) {
        const bool down = m_wheelSum < 0;
        m_wheelSum += down ? WHEEL_STEP : -WHEEL_STEP;
        // Scrolling down shows the next page.
        turnPage(down);
    }
}
