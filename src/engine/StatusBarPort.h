#pragma once

#include <QRect>
#include <QString>
#include <optional>

// What the clipboard engine asks of the status item and its switches. The
// status-bar controller implements it; until it exists the container leaves
// it unset, and tests hand in a fake.
class StatusBarPort {
public:
    virtual ~StatusBarPort() = default;

    // "Stop monitoring" is on: changes are consumed without being captured.
    virtual bool isMonitoringStopped() const = 0;
    // The key of the rule applied to every capture, when one is chosen.
    virtual std::optional<QString> selectedTextFormattingKey() const = 0;
    // Forgets the chosen rule (it was found deleted).
    virtual void clearSelectedTextFormatting() = 0;
    // Flashes the status icon after a capture.
    virtual void highlightStatusBarButton() = 0;
    // Where the icon is on the screen, when the tray tells: the popup keeps
    // clear of it.
    virtual std::optional<QRect> statusItemGeometry() const = 0;

    // The queue mode switches; only the status bar switches modes, so its
    // check marks, icon and the queue-paste hot key change together.
    virtual void changeFIFOMode() = 0;
    virtual void changeLIFOMode() = 0;
    virtual void stopFIFOMode() = 0;
    // The "always display" switch, toggled as from the status menu.
    virtual void switchForeground() = 0;
};
