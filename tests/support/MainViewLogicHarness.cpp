/*
 * Seeds the history, snippets, queue and settings that a MainViewLogic works from, drives it with
 * key events and row selection, and reads the outcome back as plain strings. History goes through
 * the shared ClipBoardDao, while snippets, queue items and captures go through the services the
 * logic was built on. No method here asks the logic to reload, so the list methods report whatever
 * it holds at the time of the call.
 */
#include "support/MainViewLogicHarness.h"

#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/SnippetGroup.h"
#include "widgets/PPWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSettings>

MainViewLogicHarness::MainViewLogicHarness()
{
    services.attachControllers(&logic, &statusBar);
    logic.setStatusBar(&statusBar);
    platform.windowActivation.setOurs(logic.window());

    FIFOService& fifo = services.fifoService;
    auto toggle = [&fifo](FIFOModeTypes mode) {
        // The queue is emptied on each switch, so items gathered under one mode do not carry over
        // into the next.
        fifo.FIFODatas.clear();
        // Choosing the active mode switches it off: fifo during fifo gives none, while fifo during
        // lifo gives fifo.
        fifo.mode = fifo.mode == mode ? FIFOModeTypes::none : mode;
    };
    statusBar.onChangeFIFOMode = [toggle] { toggle(FIFOModeTypes::fifo); };
    statusBar.onChangeLIFOMode = [toggle] { toggle(FIFOModeTypes::lifo); };
    statusBar.onStopFIFOMode = [&fifo] {
        fifo.FIFODatas.clear();
        fifo.mode = FIFOModeTypes::none;
    };
}

MainViewLogicHarness::~MainViewLogicHarness()
{
    // This runs while the members still exist. The logic is destroyed first, then the status bar,
    // then the services, so the links between them are cut before one of them could be left
    // pointing at another that is gone.
    logic.setStatusBar(nullptr);
    services.attachControllers(nullptr, nullptr);
    logic.window()->hide();
}

void MainViewLogicHarness::addHistory(const QStringList& newestFirst)
{
    for (const QString& text : newestFirst) {
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = text;
        // The date moves back before each entry and is kept between calls. Starting from 12:00:00,
        // two texts get 11:59:59 and 11:59:58, and a later call goes on at 11:59:57.
        m_oldest = m_oldest.addSecs(-1);
        entry->createDate = m_oldest;
        ClipBoardDao::shared().add(entry);
    }
}

void MainViewLogicHarness::addHistory(int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts.append(QStringLiteral("entry %1").arg(i));
    addHistory(texts);
}

std::shared_ptr<SnippetGroup> MainViewLogicHarness::addGroup(const QString& name, const QStringList& snippets)
{
    std::shared_ptr<SnippetGroup> group = services.snippetService.addSnippetGroup(name);
    for (const QString& text : snippets)
        services.snippetService.addSnippet(group->key, text, QString(), std::nullopt);
    return group;
}

void MainViewLogicHarness::queue(FIFOModeTypes mode, const QStringList& texts)
{
    services.fifoService.FIFODatas.clear();
    services.fifoService.mode = mode;
    for (const QString& text : texts)
        services.fifoService.add(text);
}

void MainViewLogicHarness::capture(const QString& text)
{
    // The text has to be on the pasteboard before the service is told of a change. The direct call
    // spares the test waiting for a timer.
    platform.pasteboard.copy(text);
    services.clipBoardService.changeClipBoard();
}

void MainViewLogicHarness::setSetting(const QLatin1StringView& key, const QVariant& value)
{
    settings.store()->setValue(key, value);
}

QStringList MainViewLogicHarness::shownTexts() const
{
    QStringList texts;
    for (const auto& row : logic.currentListData())
        texts.append(row->printText());
    return texts;
}

void MainViewLogicHarness::select(int row)
{
    logic.clearSelection();
    // Rows count from 0 and must lie within the list shown; a negative row would turn into a huge
    // index.
    logic.currentListData().at(size_t(row))->setSelectedRow(true);
}

void MainViewLogicHarness::pressForwardDelete()
{
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, 119, 0, 0);
    // sendEvent delivers synchronously, so the window has handled the key by the time this
    // returns.
    QCoreApplication::sendEvent(logic.window(), &event);
}

QStringList MainViewLogicHarness::selectedLabels() const
{
    QStringList labels;
    for (const auto& row : logic.currentListData()) {
        // The label is what precedes the first colon: "1: abc" gives "1". A text without a colon
        // is returned whole.
        if (row->selectedRow())
            labels.append(row->printText().section(QLatin1Char(':'), 0, 0));
    }
    return labels;
}

QStringList MainViewLogicHarness::history()
{
    QStringList texts;
    for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
        texts.append(entry->clipData);
    return texts;
}
