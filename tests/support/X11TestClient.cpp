/*
 * Plays another application on the X server, over an Xlib connection separate from Qt's. Windows
 * it creates are kept in a list, so that the destructor can destroy them before closing the
 * connection. Activation is requested through messages to the root window and observed by reading
 * the root's property back. Requests are followed by XSync where the server must have processed
 * them before the method goes on. Without a display the methods do nothing and return zero or
 * false where they report a result.
 */
#include "support/X11TestClient.h"

#include <QElapsedTimer>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

X11TestClient::X11TestClient()
{
    // A null name means the display named by the DISPLAY variable; failure leaves a null pointer,
    // which isOpen() reports.
    m_display = XOpenDisplay(nullptr);
}

X11TestClient::~X11TestClient()
{
    if (!m_display)
        return;
    for (WindowId window : std::as_const(m_windows))
        XDestroyWindow(m_display, Window(window));
    XCloseDisplay(m_display);
}

X11TestClient::WindowId X11TestClient::createWindow(const QByteArray& instance,
                                                    const QByteArray& wmClass,
                                                    const Properties& properties)
{
    if (!m_display)
        return 0;
    const int screen = DefaultScreen(m_display);
    const Window window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 100, 100,
                                              200, 120, 0, BlackPixel(m_display, screen),
                                              WhitePixel(m_display, screen));
    // Recorded before the wait below, so that the destructor also destroys a window that never
    // became viewable.
    m_windows.append(window);

    XClassHint classHint;
    // XClassHint takes pointers to non-const characters, hence the copies, which must live until
    // XSetClassHint() returns.
    QByteArray instanceCopy = instance;
    QByteArray classCopy = wmClass;
    classHint.res_name = instanceCopy.data();
    classHint.res_class = classCopy.data();
    XSetClassHint(m_display, window, &classHint);
    XStoreName(m_display, window, wmClass.constData());
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    // Says that the window accepts keyboard focus from the window manager, which activation relies
    // on.
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(m_display, window, &hints);

    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    // Format 8 means the values are plain bytes, so the element count is the size in bytes,
    // without a terminating zero.
    for (const auto& [name, value] : properties) {
        XChangeProperty(m_display, window, XInternAtom(m_display, name.constData(), False), utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(value.constData()),
                        int(value.size()));
    }
    XMapWindow(m_display, window);
    XSync(m_display, False);

    // Mapping may be redirected to the window manager, so the window becomes viewable some time
    // after XSync() returns. On a timeout the caller gets 0.
    const bool viewable = QTest::qWaitFor([&] {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) != 0
            && attributes.map_state == IsViewable;
    }, 5000);
    return viewable ? window : 0;
}

void X11TestClient::destroyWindow(WindowId window)
{
    // Only windows still in the list are destroyed; an unknown id, or a second call for the same
    // one, does nothing.
    if (!m_display || !m_windows.removeOne(window))
        return;
    XDestroyWindow(m_display, Window(window));
    XSync(m_display, False);
}

X11TestClient::WindowId X11TestClient::activeWindow() const
{
    if (!m_display)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    WindowId active = 0;
    // Reads a single 32-bit element. A missing property, another type or an empty value fails the
    // checks and leaves the result 0.
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                           XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &remaining, &value) == Success
        && value && format == 32 && count == 1) {
        // Xlib hands out format 32 data as an array of unsigned long, even where that type has 64
        // bits.
        active = *reinterpret_cast<unsigned long*>(value);
    }
    // Xlib allocates the value, and may do so even when the checks above rejected it.
    if (value)
        XFree(value);
    return active;
}

void X11TestClient::requestActivation(WindowId window)
{
    if (!m_display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // a pager: the user's own choice
    event.xclient.data.l[1] = CurrentTime;
    // The message goes to the root with both substructure masks, because that is where a window
    // manager listens; the property changes only if it agrees.
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(m_display, False);
}

bool X11TestClient::waitUntilActive(WindowId window, int timeoutMs)
{
    return QTest::qWaitFor([&] { return activeWindow() == window; }, timeoutMs);
}

// Uses a throwaway window, never mapped, as a marker: the extents property appearing on it proves
// that the window manager has reached this request in its queue.
bool X11TestClient::syncWithWindowManager(int timeoutMs, bool runQtEvents)
{
    if (!m_display)
        return false;
    const Window probe = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1,
                                             0, 0, 0);
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = probe;
    event.xclient.message_type = XInternAtom(m_display, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(m_display, False);
    const auto hasExtents = [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* value = nullptr;
        XGetWindowProperty(m_display, probe, extents, 0, 4, False, AnyPropertyType, &type, &format,
                           &count, &remaining, &value);
        if (value)
            XFree(value);
        // The server reports the type None while the property does not exist, so any type at all
        // means an answer.
        return type != None;
    };
    bool answered = false;
    if (runQtEvents) {
        answered = QTest::qWaitFor(hasExtents, timeoutMs);
    } else {
        QElapsedTimer timer;
        timer.start();
        // Polls without a pause and without Qt's event loop; each check is a round trip to the
        // server. The property is checked before the time, so at least one check is made even with
        // a timeout of 0.
        while (!(answered = hasExtents()) && timer.elapsed() < timeoutMs) {
        }
    }
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
    return answered;
}

void X11TestClient::setActiveWindowProperty(WindowId window)
{
    if (!m_display)
        return;
    // Format 32 data must be passed as unsigned long, the counterpart of the reading in
    // activeWindow().
    const unsigned long value = window;
    XChangeProperty(m_display, DefaultRootWindow(m_display),
                    XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(m_display, False);
}

void X11TestClient::removeActiveWindowProperty()
{
    if (!m_display)
        return;
    XDeleteProperty(m_display, DefaultRootWindow(m_display),
                    XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False));
    XSync(m_display, False);
}

X11TestClient::WindowId X11TestClient::takeClipboardAndNeverAnswer()
{
    if (!m_display)
        return 0;
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1,
                                              0, 0, 0);
    // Being in the list, the window is destroyed with this object, and the server then drops its
    // ownership of the selection.
    m_windows.append(window);
    // This connection's events are never read, so requests go unanswered.
    XSetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False), window, CurrentTime);
    XSync(m_display, False);
    return window;
}

quint32 X11TestClient::serverTime()
{
    if (!m_display)
        return 0;
    // Made once and reused: an unseen input-only window that reports its own property changes.
    if (m_clockWindow == 0) {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        m_clockWindow = XCreateWindow(m_display, DefaultRootWindow(m_display), -1, -1, 1, 1, 0,
                                      CopyFromParent, InputOnly, CopyFromParent, CWEventMask,
                                      &attributes);
        m_windows.append(m_clockWindow);
    }
    // Appending zero bytes leaves the property's content as it is but still makes the server send
    // a notice stamped with its time.
    XChangeProperty(m_display, Window(m_clockWindow), XInternAtom(m_display, "_TEST_CLOCK", False),
                    XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    // Blocks until the notice arrives, with no deadline, and sends any buffered requests first.
    XWindowEvent(m_display, Window(m_clockWindow), PropertyChangeMask, &event);
    return quint32(event.xproperty.time);
}

bool X11TestClient::waitForServerTimeAfter(quint32 time, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The time must be strictly later: for 1000, a reading of 1000 polls again and 1001 ends the
    // loop. Without a display the reading stays 0, so the deadline ends it.
    while (serverTime() <= time) {
        if (timer.elapsed() > timeoutMs)
            return false;
    }
    return true;
}

bool X11TestClient::bringToFront(WindowId window, int timeoutMs)
{
    // Asking again for a window that is already active would only send a needless message.
    if (activeWindow() != window)
        requestActivation(window);
    return waitUntilActive(window, timeoutMs);
}
