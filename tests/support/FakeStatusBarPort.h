#pragma once

#include "engine/StatusBarPort.h"

#include <QStringList>
#include <functional>

// Records every call by its name, in order; the state it reports is what
// the test sets. The switches run the test's hooks, when given, so a test
// can let them act like the status bar.
class FakeStatusBarPort final : public StatusBarPort {
public:
    bool isMonitoringStopped() const override { return monitoringStopped; }
    std::optional<QString> selectedTextFormattingKey() const override { return selectedKey; }
    void clearSelectedTextFormatting() override
    {
        m_calls.append(QStringLiteral("clearSelectedTextFormatting"));
        selectedKey.reset();
    }
    void highlightStatusBarButton() override { m_calls.append(QStringLiteral("highlightStatusBarButton")); }
    std::optional<QRect> statusItemGeometry() const override { return statusItem; }

    void changeFIFOMode() override { record(QStringLiteral("changeFIFOMode"), onChangeFIFOMode); }
    void changeLIFOMode() override { record(QStringLiteral("changeLIFOMode"), onChangeLIFOMode); }
    void stopFIFOMode() override { record(QStringLiteral("stopFIFOMode"), onStopFIFOMode); }
    void switchForeground() override { record(QStringLiteral("switchForeground"), onSwitchForeground); }

    const QStringList& calls() const { return m_calls; }
    int count(const QString& call) const { return int(m_calls.count(call)); }
    void clearCalls() { m_calls.clear(); }

    bool monitoringStopped = false;
    std::optional<QString> selectedKey;
    std::optional<QRect> statusItem;
    std::function<void()> onChangeFIFOMode;
    std::function<void()> onChangeLIFOMode;
    std::function<void()> onStopFIFOMode;
    std::function<void()> onSwitchForeground;

private:
    void record(const QString& call, const std::function<void()>& hook)
    {
        m_calls.append(call);
        if (hook)
            hook();
    }

    QStringList m_calls;
};
