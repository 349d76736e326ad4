#include "support/XclipClipboard.h"

#include <QStringList>
#include <QTest>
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
    process->start(QStringLiteral("xclip"),
                   {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
    if (!process->waitForStarted(DeadlineMs))
        return false;
    process->write(text.toUtf8());
    process->closeWriteChannel();
    m_owners.push_back(std::move(process));
    return true;
}

QString XclipClipboard::read()
{
    QProcess reader;
    reader.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, DeadlineMs)) {
        reader.kill();
        reader.waitForFinished();
        ADD_FAILURE() << "xclip -o did not finish";
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}
