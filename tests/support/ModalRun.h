#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

class ModalWindow;
class WindowActivation;

// `step` queued into the next modal run of the dialog, once the dialog is
// active, with a watchdog that ends a run the step did not end, so that a
// broken close path fails the test instead of hanging it. For dialogs run
// by the code under test; the watchdog counts from construction.
class QueuedModalStep final {
public:
    QueuedModalStep(ModalWindow* window, std::function<void()> step,
                    std::chrono::milliseconds watchdog = std::chrono::seconds(10));
    QueuedModalStep(const QueuedModalStep&) = delete;
    QueuedModalStep& operator=(const QueuedModalStep&) = delete;

    // The watchdog had to end the run.
    bool rescued() const { return m_rescued; }

private:
    QTimer m_watchdog;
    bool m_rescued = false;
};

// Runs the dialog modally (ModalWindow::runModal) with `step` queued into
// its modal run once the dialog is active. A watchdog ends a run that the
// step did not end, so a broken close path fails the test instead of
// hanging it; false then.
bool runModalWithStep(ModalWindow* window, WindowActivation* activation, std::function<void()> step,
                      std::chrono::milliseconds watchdog = std::chrono::seconds(10));
