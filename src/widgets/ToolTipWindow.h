#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class ToolTipPanel;

// The state of one row's tool tip: the text of the next panel, whether the
// tool tip is still wanted, and the open panel (at most one).
//
// showLater marks the tool tip wanted and checks 0.4 s later whether it
// still is; a check is never cancelled. So a tool tip that is unwanted and
// wanted again within 0.4 s opens at the first check, 0.4 s after the first
// request, not after the second.
class ToolTipWindow final : public QObject {
    Q_OBJECT
public:
    static constexpr int DelayMs = 400;
    using Scheduler = std::function<void(std::function<void()> check)>;

    ToolTipWindow(QWidget* view, std::function<int()> borderWidth, QObject* parent = nullptr);
    ~ToolTipWindow() override;

    std::optional<QString> body() const { return m_body; }
    void setBody(const QString& body) { m_body = body; }
    bool mouseStillInside() const { return m_mouseStillInside; }
    ToolTipPanel* panel() const;

    void showLater();
    // Not wanted any more: closes the open panel at once.
    void leave();

    // Tests run the delayed checks themselves.
    void setSchedulerForTesting(Scheduler scheduler) { m_scheduler = std::move(scheduler); }

private:
    void check();

    QPointer<QWidget> m_view;
    std::function<int()> m_borderWidth;
    std::optional<QString> m_body;
    bool m_mouseStillInside = false;
    QPointer<ToolTipPanel> m_panel;
    Scheduler m_scheduler;
};
