#pragma once

#include "platform/WindowActivation.h"

#include <QPointer>
#include <QtGlobal>
#include <memory>

class QObject;
class X11ServerClock;

// Activation through the window manager (EWMH _NET_ACTIVE_WINDOW requests),
// on Qt's own X connection. Without an X display it only shows, raises and
// activates our windows through Qt.
class X11WindowActivation final : public WindowActivation {
public:
    X11WindowActivation();
    ~X11WindowActivation() override;

    void rememberActiveWindow() override;
    // A window that was hidden is activated once the window manager has
    // mapped it; hiding it first, or restoring the remembered window, drops
    // that activation.
    void activate(QWidget* window) override;
    void restoreRememberedWindow() override;

private:
    void requestActivation(QWidget* window);
    quint32 serverTime();

    std::unique_ptr<X11ServerClock> m_clock; // made on first use
    QPointer<QObject> m_pendingActivation;
    quint64 m_remembered = 0;
};
