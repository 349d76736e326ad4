#pragma once

#include <QRect>
#include <QStringList>
#include <QtGlobal>
#include <optional>

struct _XDisplay;

// Queries and requests about windows on Qt's own X connection.
// Every call survives a window that disappears meanwhile: X errors are
// caught and give empty answers. Without an X display (another Qt platform)
// it is invalid and every answer is empty.
class X11Windows final {
public:
    using WindowId = quint64;

    X11Windows();

    bool isValid() const { return m_display != nullptr; }
    // The window that the root's _NET_ACTIVE_WINDOW names; 0 for none.
    WindowId activeWindow() const;
    bool exists(WindowId window) const;
    // A text property (UTF-8, else Latin-1), split at its NULs; empty
    // when the window or the property is missing.
    QStringList textProperty(WindowId window, const char* name) const;
    // Where the window is, in the root window's pixels; nullopt when it is
    // gone.
    std::optional<QRect> rootGeometry(WindowId window) const;
    // The EWMH request to activate the window, as an application asks it
    // (source indication 1), with the timestamp of the request and the
    // window of ours that is active now (0 for none).
    void requestActivation(WindowId window, quint32 timestamp, WindowId ourActiveWindow) const;
    // The display name Qt connected to, for a connection of one's own.
    QByteArray displayName() const;

private:
    _XDisplay* m_display = nullptr;
};
