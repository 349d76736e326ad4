#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class ToolTipWindow;

// A row's hover tool tip, attached to the row (the view) as its child. While
// `popup` is true the panel opens 0.4 s after it turned true (see
// ToolTipWindow), showing `toolTip` as it was when the panel opened; popup
// false, the view being hidden or the view's end close it at once.
//
// screenBorderWidth gives the gap between row and panel, read when a panel
// opens.
class TooltipViewRepresentable final : public QObject {
    Q_OBJECT
public:
    TooltipViewRepresentable(QWidget* view, std::function<int()> screenBorderWidth);
    ~TooltipViewRepresentable() override;

    std::optional<QString> toolTip() const { return m_toolTip; }
    bool popup() const { return m_popup; }

    // The update step with both values.
    void update(const std::optional<QString>& toolTip, bool popup);
    void setToolTip(const std::optional<QString>& toolTip) { update(toolTip, m_popup); }
    void setPopup(bool popup) { update(m_toolTip, popup); }

    ToolTipWindow* toolTipWindow() const { return m_toolTipWindow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_view;
    std::optional<QString> m_toolTip;
    bool m_popup = false;
    ToolTipWindow* m_toolTipWindow;
};
