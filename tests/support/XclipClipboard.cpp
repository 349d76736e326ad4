/*
 * Runs xclip as separate processes that own or read the desktop clipboard. A copy leaves its
 * process running in m_owners so that it can go on answering requests, the wait for a reader
 * follows that process's output, and the destructor ends them all.
 */
#include "support/XclipClipboard.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
constexpr int DeadlineMs = 5000;
} // namespace

XclipClipboard::~XclipClipboard()
{
    for (auto& process : m_owners) {
        process->kill();
        process->waitForFinished(DeadlineMs);
    }
}

bool XclipClipboard::copy(const QString& text)
{
    auto process = std::make_unique<QProcess>();
    // -verbose: it says when it waits for each further request.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                             QStringLiteral("-quiet"), QStringLiteral("-verbose")});
    if (!process->waitForStarted(DeadlineMs))
        return false;
    process->write(text.toUtf8());
    // Ends xclip's input; without this it would go on waiting for more text and not offer the
    // selection.
    process->closeWriteChannel();
    m_owners.push_back(std::move(process));
    return true;
}

bool XclipClipboard::copyAndWaitUntilRead(const QString& text, int timeoutMs)
{
    if (!copy(text))
        return false;
    QProcess& owner = *m_owners.back();
    // The number is that of the request still awaited, so one less has been served: "number 2"
    // means one.
    const QRegularExpression waiting(QStringLiteral("Waiting for selection request number (\\d+)"));
    QByteArray said;
    int served = 0;
    const bool read = QTest::qWaitFor(
        [&] {
            // Output can arrive in pieces, so the whole text so far is matched again on each poll.
            said += owner.readAll();
            for (auto it = waiting.globalMatch(QString::fromUtf8(said)); it.hasNext();)
                served = std::max(served, it.next().captured(1).toInt() - 1);
            return served >= 1;
        },
        timeoutMs);
    if (!read)
        ADD_FAILURE() << "xclip served " << served << " requests and said: " << said.toStdString();
    return read;
}

QString XclipClipboard::read()
{
    QProcess reader;
    reader.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // Polled rather than blocked on: a blocking wait could not answer xclip's request if this
    // process owns the clipboard.
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, DeadlineMs)) {
        reader.kill();
        reader.waitForFinished();
        ADD_FAILURE() << "xclip -o did not finish";
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}
