/*
 * Logs each call, then moves focus with Qt alone. Windows are held weakly, so one destroyed after
 * being remembered is skipped on restore.
 */
#include "support/FakeWindowActivation.h"

#include <QApplication>

void FakeWindowActivation::rememberActiveWindow()
{
    m_calls.append(Call::Remember);
    QWidget* active = QApplication::activeWindow();
    // With no active window, or with ours active, the window remembered earlier is kept.
    if (active && active != m_ours)
        m_remembered = active;
}

void FakeWindowActivation::activate(QWidget* window)
{
    m_calls.append(Call::Activate);
    m_lastActivated = window;
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void FakeWindowActivation::restoreRememberedWindow()
{
    m_calls.append(Call::Restore);
    if (m_remembered) {
        m_remembered->raise();
        m_remembered->activateWindow();
    }
}

void FakeWindowActivation::reset()
{
    m_calls.clear();
    m_lastActivated = nullptr;
    m_remembered = nullptr;
}
