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
    // Asks for the window's activation unless it is active, and waits for it.
    bool bringToFront(WindowId window, int timeoutMs = 5000);
    // Returns once the window manager has handled every request it got
    // before this call (it answers a frame-extents request in order). With
    // runQtEvents false, Qt hears of nothing meanwhile.
    bool syncWithWindowManager(int timeoutMs = 5000, bool runQtEvents = true);
    // Overwrites or removes the root's _NET_ACTIVE_WINDOW, to stage what
    // a window manager may say.
    void setActiveWindowProperty(WindowId window);
    void removeActiveWindowProperty();

    // The X server's time now (from the notice of a property change).
    quint32 serverTime();
    // Polls the server's clock until it has passed `time`; without running
    // Qt's event loop, so that Qt hears of nothing meanwhile.
    bool waitForServerTimeAfter(quint32 time, int timeoutMs = 5000);

    // Takes the CLIPBOARD selection with a window that never answers.
    WindowId takeClipboardAndNeverAnswer();

private:
    _XDisplay* m_display = nullptr;
    WindowId m_clockWindow = 0;
    QList<WindowId> m_windows;
};
