/*
 * Gets the server's time by a round trip: the constructor opens a private connection and makes a
 * window that selects property changes, and now() touches a property there and blocks until the
 * resulting event brings its time.
 */
#include "platform/X11ServerClock.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

X11ServerClock::X11ServerClock(const QByteArray& displayName)
{
    if (displayName.isEmpty())
        return;
    m_display = XOpenDisplay(displayName.constData());
    if (!m_display)
        return;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), -1, -1, 1, 1, 0,
                             CopyFromParent, InputOnly, CopyFromParent, CWEventMask, &attributes);
    m_property = XInternAtom(m_display, "_TOVALY_TIMESTAMP", False);
}

X11ServerClock::~X11ServerClock()
{
    if (!m_display)
        return;
    XDestroyWindow(m_display, Window(m_window));
    XCloseDisplay(m_display);
}

quint32 X11ServerClock::now()
{
    if (!m_display)
        return CurrentTime;
    // Appending zero elements leaves the value as it is, so repeated calls do not make the
    // property grow.
    XChangeProperty(m_display, Window(m_window), Atom(m_property), XA_STRING, 8, PropModeAppend,
                    nullptr, 0);
    XEvent event;
    XWindowEvent(m_display, Window(m_window), PropertyChangeMask, &event);
    return quint32(event.xproperty.time);
}
