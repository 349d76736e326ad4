#pragma once

#include <QByteArray>
#include <QtGlobal>

struct _XDisplay;

// The X server's current time, read the ICCCM way: from the PropertyNotify
// of an empty append to a window of our own. It needs a connection of its
// own, since Qt's connection delivers its events to Qt alone.
class X11ServerClock final {
public:
    // Connects to the display of that name; without one, now() is 0.
    explicit X11ServerClock(const QByteArray& displayName);
    ~X11ServerClock();
    X11ServerClock(const X11ServerClock&) = delete;
    X11ServerClock& operator=(const X11ServerClock&) = delete;

    // 0 (CurrentTime) when there is no connection.
    quint32 now();

private:
    _XDisplay* m_display = nullptr;
    quint64 m_window = 0;
    quint64 m_property = 0;
};
