#include "engine/ClipBoardService.h"

#include "engine/CaptureExclusion.h"
#include "engine/CompiledPattern.h"
#include "engine/FIFOService.h"
#include "engine/MainViewPort.h"
#include "engine/PasteService.h"
#include "engine/StatusBarPort.h"
#include "engine/TextFormattingService.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "platform/Pasteboard.h"
#include "widgets/Alerts.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <utility>

using namespace std::chrono_literals;

ClipBoardService::ClipBoardService(Pasteboard& pasteboard, CaptureExclusion& exclusion,
                                   TextFormattingService& textFormattingService, FIFOService& fifoService,
                                   PasteService& pasteService, QObject* parent)
    : QObject(parent),
      m_pasteboard(pasteboard),
      m_exclusion(exclusion),
      m_textFormattingService(textFormattingService),
      m_fifoService(fifoService),
      m_pasteService(pasteService),
      m_changeCount(pasteboard.changeCount())
{
}

ClipBoardService::~ClipBoardService()
{
    if (m_timer)
        m_pasteboard.setChangeHandler({});
}

void ClipBoardService::startPolling()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(timerInterval);
    connect(m_timer, &QTimer::timeout, this, &ClipBoardService::changeClipBoard);
    m_timer->start();
    m_pasteboard.setChangeHandler([this] { schedulePoll(); });
}

void ClipBoardService::schedulePoll()
{
    if (m_pollPending)
        return;
    m_pollPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_pollPending = false;
            changeClipBoard();
        },
        Qt::QueuedConnection);
}

void ClipBoardService::changeClipBoard()
{
    if (m_inPoll) {
        m_pollAgain = true;
        return;
    }
    m_inPoll = true;
    captureChange();
    m_inPoll = false;
    if (std::exchange(m_pollAgain, false))
        schedulePoll();
}

void ClipBoardService::captureChange()
{
    const qint64 count = m_pasteboard.changeCount();
    if (count == m_changeCount)
        return;
    m_changeCount = count;

    const bool ownIgnored = m_ignoreChangeEvent == count;
    const bool ownUnformatted = m_ignoreTextFormatting == count;
    // Marks of earlier writes name changes that are past now.
    m_ignoreChangeEvent.reset();
    m_ignoreTextFormatting.reset();
    if (ownIgnored)
        return;

    // A change seen while paused is consumed: it is not recorded on resuming.
    if (m_statusBar && m_statusBar->isMonitoringStopped())
        return;
    const std::optional<QString> copied = m_pasteboard.string();
    if (!copied)
        return;
    QString text = *copied;
    // The exclusion patterns and the formatting rule's share one budget, so
    // that no pattern holds the poll up for long.
    const QDeadlineTimer patternBudget(CompiledPattern::stepBudget);
    if (m_exclusion.isExclude(text, patternBudget))
        return;
    if (!ownUnformatted && !applyAutomaticFormatting(text, patternBudget))
        return;

    store(text);
    m_fifoService.add(text);
    deleteOverHistory();
    if (m_mainView && m_mainView->isWindowVisible())
        m_mainView->reloadData();
}

bool ClipBoardService::applyAutomaticFormatting(QString& text, const QDeadlineTimer& patternBudget)
{
    if (!m_statusBar)
        return true;
    const std::optional<QString> key = m_statusBar->selectedTextFormattingKey();
    if (!key)
        return true;
    const std::shared_ptr<TextFormatting> rule = TextFormattingDao::shared().findByKey(*key);
    if (!rule) {
        m_statusBar->clearSelectedTextFormatting();
        return true;
    }
    const QString formatted = m_textFormattingService.format(*rule, text, patternBudget);
    // Nothing to record; the user's copy stays on the clipboard as it was.
    if (formatted.isEmpty())
        return false;
    // Rewritten even when unchanged, so the clipboard always holds what the
    // history holds; this change of ours is not recorded again.
    ownWrite(m_pasteboard.writeString(formatted), true);
    text = formatted;
    return true;
}

std::optional<QString> ClipBoardService::store(const QString& text)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    // Keys only: the entries' texts (up to megabytes) are read only for
    // the entry that is moved to the top.
    const Results<ClipBoard> same = dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text);
    const std::optional<QString> sameKey = same.firstKey();
    if (!sameKey) {
        highlightStatusBarButton();
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = text;
        entry->createDate = captureDate();
        if (!dao.add(entry))
            return std::nullopt;
        return entry->key;
    }
    // The newest entry copied again changes nothing the user sees, unless
    // the copy goes into the queue.
    const bool isNewest = dao.findAllSorted(u"createDate", false).firstKey() == sameKey;
    if (!isNewest || m_fifoService.mode != FIFOModeTypes::none)
        highlightStatusBarButton();
    if (isNewest)
        return sameKey;
    const QDateTime date = captureDate();
    dao.update(same.first(), [&date](const std::shared_ptr<ClipBoard>& entry) {
        entry->createDate = date;
        return entry;
    });
    return sameKey;
}

QDateTime ClipBoardService::captureDate()
{
    // Two captures within one millisecond (a program that sets the
    // clipboard twice at once), or a clock set back, keep the history, which
    // is ordered by date, in the order of the captures.
    const QDateTime now = QDateTime::currentDateTime();
    const std::optional<QDateTime> newest = ClipBoardDao::shared().newestCreateDate();
    return newest && *newest >= now ? newest->addMSecs(1) : now;
}

void ClipBoardService::highlightStatusBarButton()
{
    if (m_statusBar)
        m_statusBar->highlightStatusBarButton();
}

void ClipBoardService::ownWrite(qint64 changeCount, bool ignoreChangeEvent)
{
    if (ignoreChangeEvent)
        m_ignoreChangeEvent = changeCount;
    else
        m_ignoreTextFormatting = changeCount;
}

void ClipBoardService::paste(const QString& key, bool optionDown)
{
    const std::shared_ptr<ClipBoard> entry = ClipBoardDao::shared().findByKey(key);
    if (!entry)
        return;
    const bool autoPaste = Settings::confAutoPaste() != optionDown;
    m_pasteService.paste(entry->clipData, autoPaste, false, 200ms);
}

ClipBoardService::ClipBoardPage ClipBoardService::getClipBoardList(const std::optional<QString>& searchText,
                                                                   int page) const
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    Results<ClipBoard> results = dao.findAllSorted(u"createDate", false);
    if (searchText && !searchText->isEmpty())
        results = dao.filter(results, ClipBoard::Predicate::clipDataContainsIgnoringCase, *searchText);

    ClipBoardPage result;
    result.total = results.count();
    const qint64 size = Settings::clipBoardListCount();
    const qint64 lastPage = std::max<qint64>(1, (result.total + size - 1) / size);
    result.page = int(std::clamp<qint64>(page, 1, lastPage));
    result.entries = sliceResults(size * (result.page - 1), size * result.page, results);
    return result;
}

std::vector<std::shared_ptr<ClipBoard>> ClipBoardService::sliceResults(qint64 from, qint64 to,
                                                                       const Results<ClipBoard>& results)
{
    const qint64 start = std::max<qint64>(from, 0);
    if (start >= to)
        return {};
    // The query's own offset and limit: a range past the end gives what
    // exists of it, without counting the results first.
    return results.slice(start, to - start);
}

void ClipBoardService::deleteOverHistory()
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    const qint64 limit = Settings::numberOfClipboardHistory();
    const qint64 excess = dao.findAll().count() - limit;
    if (excess <= 0)
        return;
    // One statement, reading no text, so that a much smaller limit takes
    // one commit; should it fail, one transaction per entry, so that an
    // entry that cannot be deleted keeps none of the others.
    if (dao.deleteOldest(excess))
        return;
    for (const QString& key : dao.findOldestKeys(excess))
        dao.write([&] { dao.deleteKeyInTransaction(key); });
}

void ClipBoardService::clearAllHistory()
{
    if (!showModalConfirm(qtTrId("msg.clear-all-history")))
        return;
    ClipBoardDao& dao = ClipBoardDao::shared();
    // The user said yes: a history that stays must not pass for cleared.
    if (!dao.write([&] { dao.deleteAll(); }))
        showModalErrorAlert(qtTrId("msg.clear-all-history-fail"));
}

bool ClipBoardService::isExclude(const QString& text)
{
    return m_exclusion.isExclude(text);
}

std::shared_ptr<ClipBoard> ClipBoardService::setClipData(const std::shared_ptr<ClipBoard>& entry,
                                                         const QString& text)
{
    if (entry)
        entry->clipData = text;
    return entry;
}
