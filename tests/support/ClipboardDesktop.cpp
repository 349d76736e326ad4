#include "support/ClipboardDesktop.h"

#include "engine/AppServices.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "platform/Pasteboard.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace desktop {

namespace {
constexpr int DeadlineMs = 5000;
} // namespace

XclipCopies::~XclipCopies()
{
    for (auto& process : m_processes) {
        process->kill();
        process->waitForFinished(DeadlineMs);
    }
}

bool XclipCopies::copy(const QString& text)
{
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral("xclip"),
                   {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
    if (!process->waitForStarted(DeadlineMs))
        return false;
    process->write(text.toUtf8());
    process->closeWriteChannel();
    m_processes.push_back(std::move(process));
    return true;
}

QString readClipboard()
{
    // The owner may be this very program: its event loop must run meanwhile
    // to answer.
    QProcess reader;
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, DeadlineMs)) {
        reader.kill();
        reader.waitForFinished(DeadlineMs);
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

bool clipboardHolds(const QString& text)
{
    return QTest::qWaitFor([&] { return readClipboard() == text; }, DeadlineMs);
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
    for (QTimer* timer : AppServices::shared().clipBoardService.findChildren<QTimer*>()) {
        if (timer->isActive())
            poll = timer;
    }
    if (!poll)
        return false;
    // The tick under way may have begun before the change: wait for one more.
    QSignalSpy ticks(poll, &QTimer::timeout);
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
