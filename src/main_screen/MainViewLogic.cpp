#include "main_screen/MainViewLogic.h"

#include "engine/AppServices.h"
#include "engine/StatusBarPort.h"
#include "main_screen/MainView.h"
#include "persistence/Settings.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "widgets/PPWindow.h"
#include "widgets/PPWindowController.h"

#include <QEvent>
#include <algorithm>

namespace {
// Where the hidden popup waits, off every screen.
constexpr QPoint HiddenPosition(-1000, -1000);

std::optional<QString> selectedKeyOf(const MainViewLogic::Rows& rows)
{
    for (const auto& row : rows) {
        if (row->selectedRow())
            return row->key();
    }
    return std::nullopt;
}

// Selects the first row and deselects the others, when there is one.
void selectFirstRow(const MainViewLogic::Rows& rows)
{
    if (rows.empty())
        return;
    rows.front()->setSelectedRow(true);
    for (auto it = rows.begin() + 1; it != rows.end(); ++it)
        (*it)->setSelectedRow(false);
}

// After a rebuild, whose rows are all unselected: the row of the key
// selected before, else the first row when the setting asks for it.
void restoreSelection(const MainViewLogic::Rows& rows, const std::optional<QString>& key)
{
    if (key) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->key() == *key; });
        if (row != rows.end()) {
            (*row)->setSelectedRow(true);
            return;
        }
    }
    if (Settings::confFocusToFirstOnDisp())
        selectFirstRow(rows);
}

} // namespace

MainViewLogic::MainViewLogic(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    createWindow();
}

MainViewLogic::~MainViewLogic()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void MainViewLogic::createWindow()
{
    m_window = std::make_unique<PPWindow>(m_services.windowActivation());
    m_window->setObjectName(QStringLiteral("MainViewLogic.window"));
    m_window->move(HiddenPosition);
    m_window->setHasShadow(Settings::confScreenShadow());
    // Sizes the window to itself, now and after every change of the model.
    m_contentView = new MainView(m_obsModel, this, m_window.get());
    m_windowController = std::make_unique<PPWindowController>(*m_window);
    m_window->setWindowEventDelegate(this);
    // Activation changes stand for the window delegate's become-key and
    // resign-key messages.
    m_window->installEventFilter(this);
}

bool MainViewLogic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        if (event->type() == QEvent::WindowActivate)
            windowDidBecomeKey();
        else if (event->type() == QEvent::WindowDeactivate)
            windowDidResignKey();
    }
    return QObject::eventFilter(watched, event);
}

bool MainViewLogic::isWindowVisible() const
{
    return m_window && m_window->isVisible();
}

bool MainViewLogic::queueModeOn() const
{
    return m_services.fifoService.mode != FIFOModeTypes::none;
}

void MainViewLogic::reloadData()
{
    reloadLists(true);
}

void MainViewLogic::reloadLists(bool keepSelection)
{
    // A capture reloads the visible popup while the user is choosing: what
    // is selected must stay selected, or Return would act on another row.
    std::optional<QString> clipBoardKey;
    std::optional<QString> fifoKey;
    std::optional<QString> snippetKey;
    if (keepSelection) {
        clipBoardKey = selectedKeyOf(m_obsModel.listDataClipBoard());
        fifoKey = selectedKeyOf(m_obsModel.listDataFIFO());
        snippetKey = selectedKeyOf(m_obsModel.listDataSnippet());
    }

    const SnippetGroups groups = SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector();
    m_obsModel.setSnippetGroups(groups);
    // The shown group read afresh; one deleted meanwhile gives way to the
    // first group.
    if (const std::shared_ptr<SnippetGroup>& shown = m_obsModel.snippetGroupPage()) {
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g->key == shown->key; });
        m_obsModel.setSnippetGroupPage(same != groups.end() ? *same : groups.empty() ? nullptr : groups.front());
    }

    if (queueModeOn()) {
        reloadFIFOList();
        m_obsModel.setSearchBoxDisabled(true);
        restoreSelection(m_obsModel.listDataFIFO(), fifoKey);
    } else {
        reloadClipBoardList();
        restoreSelection(m_obsModel.listDataClipBoard(), clipBoardKey);
    }
    reloadSnippetList(groups);
    restoreSelection(m_obsModel.listDataSnippet(), snippetKey);
}

void MainViewLogic::resetView()
{
    m_obsModel.setClipBoardPage(1);
    m_obsModel.setFIFOPage(1);
    m_obsModel.setSnippetGroupPage(SnippetGroupDao::shared().findAllSorted(u"sortNo", true).first());
    ignoreSearchEvent = true;
    m_obsModel.setSearchBoxDisabled(true);
    m_obsModel.setSearchBoxText(QString());
}

void MainViewLogic::showWindow(bool reload, bool reset, bool setMode, bool otherTab, bool atMouse)
{
    if (!alertDisplayed) {
        if (reload) {
            if (reset)
                resetView();
            // A popup opened afresh starts without the old selection.
            reloadLists(!reset);
        }
        if (setMode)
            m_obsModel.setMode(Settings::confMainTabToSnippet() != otherTab ? ModeTypes::snippet
                                                                            : ModeTypes::clipBoard);
        if (reset && Settings::confFocusToFirstOnDisp())
            selectFirstRows();
        else
            clearSelection();
        if (atMouse)
            moveWindowToMouseLater();
    }
    m_window->showActivated();
}

void MainViewLogic::reloadAfterChange()
{
    // As showWindow(reload) does, without bringing the popup forward: a
    // dialog of the popup is in front.
    reloadLists(true);
    clearSelection();
}

void MainViewLogic::hideWindow()
{
    if (windowHideDisabled || m_obsModel.isScreenForeground())
        return;
    // PPWindow hands activation back to the window that was active before.
    m_window->hide();
    clearSelection();
    m_wheelSum = 0;
    m_window->move(HiddenPosition);
}

void MainViewLogic::setAlwaysDisplay(bool on)
{
    m_obsModel.setIsScreenForeground(on);
    // The popup is kept above other windows in either state (PPWindow), so
    // the mode differs only in what hides it.
    if (on && isWindowVisible())
        showWindow(false, false, false, false, false);
    else if (on)
        showWindow(true, true, true, false, true);
    else
        hideWindow();
}

void MainViewLogic::switchForeground()
{
    if (m_statusBar)
        m_statusBar->switchForeground();
}

void MainViewLogic::pasteSelectedRow()
{
    if (isFIFOTabActive())
        return;
    const std::shared_ptr<MainListRowViewObsModel> row = selectedRow();
    if (!row)
        return;
    // Read now: hiding clears the selection.
    const QString key = row->key();
    if (m_obsModel.mode() != ModeTypes::snippet) {
        pasteClipData(key);
        return;
    }
    // A queue macro has filled the queue: the popup stays and shows it.
    if (m_services.snippetService.sendSnippet(key, m_windowController->optionDown()))
        m_obsModel.setMode(ModeTypes::clipBoard);
    else
        hideWindow();
}

const MainViewLogic::Rows& MainViewLogic::currentListData() const
{
    if (m_obsModel.mode() == ModeTypes::snippet)
        return m_obsModel.listDataSnippet();
    return queueModeOn() ? m_obsModel.listDataFIFO() : m_obsModel.listDataClipBoard();
}

std::shared_ptr<MainListRowViewObsModel> MainViewLogic::selectedRow() const
{
    const Rows& rows = currentListData();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r->selectedRow(); });
    return row != rows.end() ? *row : nullptr;
}

std::optional<QString> MainViewLogic::selectedKey() const
{
    return selectedKeyOf(currentListData());
}

bool MainViewLogic::isFIFOTabActive() const
{
    return m_obsModel.mode() == ModeTypes::clipBoard && queueModeOn();
}

void MainViewLogic::clearSelection()
{
    for (const auto& row : currentListData())
        row->setSelectedRow(false);
}

void MainViewLogic::selectFirstRows()
{
    if (!Settings::confFocusToFirstOnDisp())
        return;
    selectFirstRow(queueModeOn() ? m_obsModel.listDataFIFO() : m_obsModel.listDataClipBoard());
    selectFirstRow(m_obsModel.listDataSnippet());
}

void MainViewLogic::windowDidBecomeKey()
{
    windowHideDisabled = false;
}

void MainViewLogic::windowDidResignKey()
{
    hideWindow();
}
