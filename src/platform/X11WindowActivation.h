#pragma once

#include "platform/WindowActivation.h"

#include <QtGlobal>
#include <memory>

// Activation through the window manager (EWMH _NET_ACTIVE_WINDOW requests),
// on Qt's own X connection. Without an X display it only shows, raises and
// activates our windows through Qt.
class X11WindowActivation final : public WindowActivation {
public:
    X11WindowActivation();
    ~X11WindowActivation() override;

    void rememberActiveWindow() override;
    void activate(QWidget* window) override;
    void restoreRememberedWindow() override;

private:
    class ServerClock;

    quint32 serverTime();

    std::unique_ptr<ServerClock> m_clock; // made on first use
    quint64 m_remembered = 0;
};
