#pragma once

#include <chrono>
#include <functional>

class ModalWindow;
class QWidget;

// Runs the steps inside the modal run of the next dialog window that opens
// (the active modal widget, other than `except`), once it is active. A
// dialog the steps leave open is closed afterwards, so that a failed step
// cannot leave the test waiting for ever. *ran tells whether the steps ran.
void whenDialogOpens(std::function<void(ModalWindow*)> steps, bool* ran, QWidget* except = nullptr,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10));
