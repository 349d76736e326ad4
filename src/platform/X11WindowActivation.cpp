#include "platform/X11WindowActivation.h"

#include "platform/X11ServerClock.h"
#include "platform/X11Windows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace {

// Whether the X window is one of this process's own windows.
bool isOurs(X11Windows::WindowId window)
{
    if (window == 0)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* ours : windows) {
        if (ours->handle() && ours->winId() == window)
            return true;
    }
    return false;
}

// Runs the action once the window is exposed, that is mapped by the window
// manager; deletes itself unused when the window is hidden before.
class ExposureWatch final : public QObject {
public:
    ExposureWatch(QWindow* window, std::function<void()> action)
        : QObject(window), m_window(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            const std::function<void()> action = std::move(m_action);
            deleteLater();
            m_window->removeEventFilter(this);
            action();
        } else if (watched == m_window && event->type() == QEvent::Hide) {
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWindow* m_window;
    std::function<void()> m_action;
};

} // namespace

X11WindowActivation::X11WindowActivation() = default;

X11WindowActivation::~X11WindowActivation()
{
    delete m_pendingActivation;
}

void X11WindowActivation::rememberActiveWindow()
{
    const X11Windows::WindowId active = X11Windows().activeWindow();
    // Ours active (the popup shown again): the window from before stays.
    if (!isOurs(active))
        m_remembered = active;
}

void X11WindowActivation::activate(QWidget* window)
{
    const bool waitingForIt = window && m_pendingActivation
        && m_pendingActivation->parent() == window->windowHandle();
    delete m_pendingActivation;
    if (!window)
        return;
    const bool wasVisible = window->isVisible();
    window->show();
    window->raise();
    QWindow* handle = window->windowHandle();
    // A request for a window the manager has not taken on yet is lost, and
    // Qt keeps its own request for an unmapped window until the map, when
    // it may come after we have handed the activation back.
    if ((!wasVisible || waitingForIt) && handle && !handle->isExposed()) {
        m_pendingActivation = new ExposureWatch(
            handle, [this, target = QPointer<QWidget>(window)] {
                if (target)
                    requestActivation(target);
            });
        return;
    }
    requestActivation(window);
}

void X11WindowActivation::restoreRememberedWindow()
{
    delete m_pendingActivation;
    const X11Windows windows;
    if (m_remembered == 0 || !windows.exists(m_remembered)) {
        m_remembered = 0;
        return;
    }
    const X11Windows::WindowId active = windows.activeWindow();
    windows.requestActivation(m_remembered, serverTime(), isOurs(active) ? active : 0);
}

void X11WindowActivation::requestActivation(QWidget* window)
{
    const X11Windows windows;
    if (windows.isValid()) {
        const X11Windows::WindowId active = windows.activeWindow();
        windows.requestActivation(window->winId(), serverTime(), isOurs(active) ? active : 0);
    }
    window->activateWindow();
}

// Window managers that prevent focus stealing refuse a request whose
// timestamp is older than the user's last action in the active window, and
// Qt's idea of the time only follows events that reach its own windows (a hot
// key grabbed on the root does not): the server's time now is always fresh.
quint32 X11WindowActivation::serverTime()
{
    if (!m_clock)
        m_clock = std::make_unique<X11ServerClock>(X11Windows().displayName());
    return m_clock->now();
}
