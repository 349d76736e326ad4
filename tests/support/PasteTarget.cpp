/*
 * Runs the helper process and learns its state from lines on its standard output, "window <id>"
 * and "text <percent-encoded text>". Output is parsed on demand: start(), text() and waitForText()
 * all go through readLines(), which keeps the latest values.
 */
#include "support/PasteTarget.h"

#include <QTest>
#include <QUrl>

PasteTarget::~PasteTarget()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The closed input gives the process a chance to end by itself; after five seconds it is
    // killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool PasteTarget::start(QString* error)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TOVALY_PASTE_TARGET), {});
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("the paste target did not start: ") + m_process.errorString();
        return false;
    }
    if (!QTest::qWaitFor(
            [this] {
                readLines();
                // A process that exits early also ends the wait, which is why the window id is
                // checked again afterwards.
                return m_window != 0 || m_process.state() == QProcess::NotRunning;
            },
            10000)
        || m_window == 0) {
        *error = QStringLiteral("the paste target showed no window");
        return false;
    }
    return true;
}

QString PasteTarget::text()
{
    readLines();
    return m_text;
}

bool PasteTarget::waitForText(const QString& expected, int timeoutMs)
{
    return QTest::qWaitFor([&] { return text() == expected; }, timeoutMs);
}

void PasteTarget::readLines()
{
    // A read can stop in the middle of a line, so the rest waits for its newline. "text a%0"
    // followed by "Ab\n" forms one line, decoded as "a", a line break and "b".
    m_pending += m_process.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.startsWith("window "))
            m_window = line.mid(7).toULongLong();
        else if (line.startsWith("text "))
            m_text = QUrl::fromPercentEncoding(line.mid(5));
    }
}
