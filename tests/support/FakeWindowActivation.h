#pragma once

#include "platform/WindowActivation.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Records the calls in order. activate() shows the window (as the real layer
// does) so that widget code sees it visible; no window manager is asked.
class FakeWindowActivation final : public WindowActivation {
public:
    enum class Call { Remember, Activate, Restore };

    void rememberActiveWindow() override { m_calls.append(Call::Remember); }
    void activate(QWidget* window) override;
    void restoreRememberedWindow() override { m_calls.append(Call::Restore); }

    const QList<Call>& calls() const { return m_calls; }
    int count(Call call) const { return int(m_calls.count(call)); }
    // The window of the last activate(), while it exists.
    QWidget* lastActivated() const { return m_lastActivated; }
    void reset();

private:
    QList<Call> m_calls;
    QPointer<QWidget> m_lastActivated;
};
