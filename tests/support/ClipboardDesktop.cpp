/*
 * Lets a test follow a clipboard change through the running program. Text is read back through
 * xclip, while the change count and the poll timer come from the shared AppServices. A test takes
 * clipboardChangeCount() before it copies and hands that value to waitForPollAfterChange(), after
 * which historyTexts() can be compared.
 */
#include "support/ClipboardDesktop.h"

#include "engine/AppServices.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "platform/Pasteboard.h"
#include "support/XclipClipboard.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace desktop {

namespace {
constexpr int DeadlineMs = 5000;
} // namespace

bool clipboardHolds(const QString& text)
{
    return QTest::qWaitFor([&] { return XclipClipboard::read() == text; }, DeadlineMs);
}

qint64 clipboardChangeCount()
{
    return AppServices::shared().pasteboard().changeCount();
}

bool waitForPollAfterChange(qint64 seen)
{
    if (!QTest::qWaitFor([&] { return clipboardChangeCount() > seen; }, DeadlineMs))
        return false;
    QTimer* poll = nullptr;
    // The poll is recognised only by being an active QTimer below the service; with two active
    // ones the last found would be used.
    for (QTimer* timer : AppServices::shared().clipBoardService.findChildren<QTimer*>()) {
        if (timer->isActive())
            poll = timer;
    }
    if (!poll)
        return false;
    // The tick under way may have begun before the change: wait for one more.
    QSignalSpy ticks(poll, &QTimer::timeout);
    // One wait may see two timeouts; the count is then above 1 and the second wait is skipped.
    return ticks.wait(DeadlineMs) && (ticks.count() > 1 || ticks.wait(DeadlineMs));
}

QStringList historyTexts()
{
    QStringList texts;
    for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
        texts.append(entry->clipData);
    return texts;
}

} // namespace desktop
