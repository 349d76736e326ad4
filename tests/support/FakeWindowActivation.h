#pragma once

#include "platform/WindowActivation.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Records the calls in order and carries them out with Qt's own means, which
// is enough for the windows of a test program: the window active when asked
// to remember (unless it is "ours") is activated again on restore. No window
// manager is asked.
class FakeWindowActivation final : public WindowActivation {
public:
    enum class Call { Remember, Activate, Restore };

    void rememberActiveWindow() override;
    void activate(QWidget* window) override;
    void restoreRememberedWindow() override;

    // A window that is never remembered, like the real layer's own windows.
    void setOurs(QWidget* window) { m_ours = window; }
    QWidget* remembered() const { return m_remembered; }

    const QList<Call>& calls() const { return m_calls; }
    int count(Call call) const { return int(m_calls.count(call)); }
    // The window of the last activate(), while it exists.
    QWidget* lastActivated() const { return m_lastActivated; }
    void reset();

private:
    QList<Call> m_calls;
    QPointer<QWidget> m_lastActivated;
    QPointer<QWidget> m_ours;
    QPointer<QWidget> m_remembered;
};
