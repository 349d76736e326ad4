#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

struct _XDisplay;

// Another X client for desktop tests: a connection of its own, with plain
// Xlib windows that stand for other applications. Waiting functions run
// Qt's event loop with a deadline.
class X11TestClient final {
public:
    using WindowId = quint64;
    using Properties = QList<QPair<QByteArray, QByteArray>>; // name, UTF-8 value

    X11TestClient();
    ~X11TestClient(); // destroys the windows it made
    X11TestClient(const X11TestClient&) = delete;
    X11TestClient& operator=(const X11TestClient&) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // Creates and maps a top-level window with the WM_CLASS instance and
    // class and the given UTF8_STRING properties; 0 when it fails. The
    // window manager has framed it (it is viewable) when this returns.
    WindowId createWindow(const QByteArray& instance, const QByteArray& wmClass,
                          const Properties& properties = {});
    void destroyWindow(WindowId window);

    // The root's _NET_ACTIVE_WINDOW; 0 for none.
    WindowId activeWindow() const;
    // Asks the window manager to activate the window, as a pager would.
    void requestActivation(WindowId window);
    bool waitUntilActive(WindowId window, int timeoutMs = 5000);
    // Overwrites the root's _NET_ACTIVE_WINDOW, to stage what the window
    // manager would say in a race.
    void setActiveWindowProperty(WindowId window);

    // Takes the CLIPBOARD selection with a window that never answers.
    WindowId takeClipboardAndNeverAnswer();

private:
    _XDisplay* m_display = nullptr;
    QList<WindowId> m_windows;
};
