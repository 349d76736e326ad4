#include "platform/X11WindowActivation.h"

#include "platform/X11Windows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

} // namespace

// Window managers that prevent focus stealing refuse a request whose
// timestamp is older than the user's last action in the active window, and
// Qt's own idea of the time only follows events that reach its windows (a
// hot key grabbed on the root does not). The current server time is read the
// ICCCM way, from the PropertyNotify of an empty append, on a connection of
// our own, since Qt's connection delivers its events to Qt alone.
class X11WindowActivation::ServerClock final {
public:
    explicit ServerClock(const QByteArray& displayName)
    {
        if (displayName.isEmpty())
            return;
        m_display = XOpenDisplay(displayName.constData());
        if (!m_display)
            return;
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), -1, -1, 1, 1, 0,
                                 CopyFromParent, InputOnly, CopyFromParent, CWEventMask,
                                 &attributes);
        m_property = XInternAtom(m_display, "_TOVALY_TIMESTAMP", False);
    }
    ~ServerClock()
    {
        if (!m_display)
            return;
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    ServerClock(const ServerClock&) = delete;
    ServerClock& operator=(const ServerClock&) = delete;

    // 0 (CurrentTime) when there is no connection.
    quint32 now()
    {
        if (!m_display)
            return CurrentTime;
        XChangeProperty(m_display, m_window, m_property, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        XWindowEvent(m_display, m_window, PropertyChangeMask, &event);
        return quint32(event.xproperty.time);
    }

private:
    Display* m_display = nullptr;
    Window m_window = 0;
    Atom m_property = None;
};

X11WindowActivation::X11WindowActivation() = default;
X11WindowActivation::~X11WindowActivation() = default;

void X11WindowActivation::rememberActiveWindow()
{
    const X11Windows::WindowId active = X11Windows().activeWindow();
    // Ours active (the popup shown again): the window from before stays.
    if (!isOurs(active))
        m_remembered = active;
}

void X11WindowActivation::activate(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    const X11Windows windows;
    if (windows.isValid()) {
        const X11Windows::WindowId active = windows.activeWindow();
        windows.requestActivation(window->winId(), serverTime(), isOurs(active) ? active : 0);
    }
    window->activateWindow();
}

void X11WindowActivation::restoreRememberedWindow()
{
    const X11Windows windows;
    if (m_remembered == 0 || !windows.exists(m_remembered)) {
        m_remembered = 0;
        return;
    }
    const X11Windows::WindowId active = windows.activeWindow();
    windows.requestActivation(m_remembered, serverTime(), isOurs(active) ? active : 0);
}

quint32 X11WindowActivation::serverTime()
{
    if (!m_clock)
        m_clock = std::make_unique<ServerClock>(X11Windows().displayName());
    return m_clock->now();
}
