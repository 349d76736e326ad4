#pragma once

#include <chrono>
#include <functional>

class ModalWindow;
class WindowActivation;

// Runs the dialog modally (ModalWindow::runModal) with `step` queued into
// its modal run once the dialog is active. A watchdog ends a run that the
// step did not end, so a broken close path fails the test instead of
// hanging it; false then.
bool runModalWithStep(ModalWindow* window, WindowActivation* activation, std::function<void()> step,
                      std::chrono::milliseconds watchdog = std::chrono::seconds(10));
