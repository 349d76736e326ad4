/*
 * Sends real pointer and key input with xdotool and waits until its effect can be seen. Tool calls
 * end in runTool(), which turns a failed start, a timeout or a bad exit into false and a message.
 * click() and movePointerOverOurWindow() both build on movePointer(), the latter adding a check
 * that Qt got the event. The waits on Qt's state use QTest, which keeps the event loop running, so
 * posted work and window events are handled meanwhile.
 */
#include "support/DesktopInput.h"

#include "support/TrayDesktop.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QSinglePointEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace desktop {

namespace {
constexpr int DeadlineMs = 5000;
}

bool runTool(const QString& program, const QStringList& arguments, QString* output, QString* error)
{
    // Unlike the QTest waits, waitForFinished() blocks without running the application's event
    // loop, so a tool that needs an answer from this process would not get one here.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(DeadlineMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        // The message is put together before the kill below, so that it describes the first
        // failure and not the killing.
        if (error)
            *error = QStringLiteral("%1 %2 failed: %3 %4")
                         .arg(program, arguments.join(QLatin1Char(' ')), process.errorString(),
                              QString::fromLocal8Bit(process.readAllStandardError()));
        if (process.state() != QProcess::NotRunning)
            process.kill();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

bool xdotool(const QStringList& arguments, QString* error)
{
    return runTool(QStringLiteral("xdotool"), arguments, nullptr, error);
}

namespace {

bool xdotoolInTest(const QStringList& arguments)
{
    QString error;
    const bool done = xdotool(arguments, &error);
    // ADD_FAILURE marks the test as failed but lets it go on, so callers still get false to act
    // on.
    if (!done)
        ADD_FAILURE() << error.toStdString();
    return done;
}

} // namespace

bool pressKeys(const QStringList& keys)
{
    return xdotoolInTest(QStringList{QStringLiteral("key")} + keys);
}

bool typeText(const QString& text)
{
    // xdotool pauses about 20 ms per keystroke and runTool() gives up after 5000 ms, so a text
    // nearing 250 characters would run into the deadline.
    return xdotoolInTest({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool movePointer(const QPoint& global, QString* error)
{
    if (!xdotool({QStringLiteral("mousemove"), QString::number(global.x()),
                  QString::number(global.y())},
                 error))
        return false;
    if (!QTest::qWaitFor([&] { return QCursor::pos() == global; }, DeadlineMs)) {
        if (error)
            *error = QStringLiteral("the pointer did not reach %1,%2").arg(global.x()).arg(global.y());
        return false;
    }
    return true;
}

bool click(QWidget* widget, QPoint at, const QStringList& held, QString* error)
{
    // A null point is (0, 0), so the top left corner also stands for the centre.
    if (at.isNull())
        at = widget->rect().center();
    QWidget* window = widget->window();
    // Posted layout and move events run first; the comparison then reads both geometries anew on
    // each try, as either may still change.
    if (!drainPostedEvents()
        || !QTest::qWaitFor(
            [&] { return absoluteGeometry(window->winId()) == QRect(window->mapToGlobal(QPoint()), window->size()); },
            DeadlineMs)) {
        if (error)
            *error = QStringLiteral("Qt does not know where the window is");
        return false;
    }
    // One xdotool run holds the keys around the click: held {"ctrl"} gives "keydown ctrl click 1
    // keyup ctrl".
    QStringList arguments;
    for (const QString& key : held)
        arguments << QStringLiteral("keydown") << key;
    arguments << QStringLiteral("click") << QStringLiteral("1");
    for (const QString& key : held)
        arguments << QStringLiteral("keyup") << key;
    // A step aside first: Qt drops a move to where it last saw the pointer.
    const QPoint target = widget->mapToGlobal(at);
    // For target (100, 50) the pointer goes to (101, 50) and then to (100, 50). A failed move ends
    // the chain, so no click lands elsewhere.
    return movePointer(target + QPoint(1, 0), error) && movePointer(target, error) && xdotool(arguments, error);
}

namespace {

// Notes when a window of ours is told of the pointer at a given position.
class PointerArrival final : public QObject {
public:
    explicit PointerArrival(const QPoint& target) : m_target(target) { qApp->installEventFilter(this); }
    ~PointerArrival() override { qApp->removeEventFilter(this); }
    bool arrived() const { return m_arrived; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only events from the window system, delivered to a QWindow, count; those the program
        // sends itself are not spontaneous. Both accepted types derive from QSinglePointEvent,
        // which the cast relies on.
        if (watched->isWindowType() && event->spontaneous()) {
            if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
                const auto* pointer = static_cast<QSinglePointEvent*>(event);
                if (pointer->globalPosition().toPoint() == m_target)
                    m_arrived = true;
            }
        }
        // False lets the event go on to its receiver; the filter only watches.
        return false;
    }

private:
    QPoint m_target;
    bool m_arrived = false;
};

} // namespace

bool movePointerOverOurWindow(const QPoint& global, QString* error)
{
    // The filter must be in place before the move, as the event may arrive while movePointer() is
    // still waiting.
    PointerArrival arrival(global);
    if (!movePointer(global, error))
        return false;
    if (!QTest::qWaitFor([&] { return arrival.arrived(); }, DeadlineMs)) {
        if (error)
            *error = QStringLiteral("Qt saw no pointer at %1,%2").arg(global.x()).arg(global.y());
        return false;
    }
    return true;
}

bool activate(QWidget* window, QString* error)
{
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window, DeadlineMs)) {
        if (error)
            *error = QStringLiteral("the window was not exposed");
        return false;
    }
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, DeadlineMs)) {
        if (error)
            *error = QStringLiteral("the window did not become active");
        return false;
    }
    return true;
}

bool drainPostedEvents()
{
    bool done = false;
    QMetaObject::invokeMethod(
        qApp, [&done] { done = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&done] { return done; }, DeadlineMs);
}

} // namespace desktop
