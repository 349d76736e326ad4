#pragma once

#include <QString>
#include <functional>

class ModalWindow;
class QMessageBox;
class QWidget;

// The program's dialogs on the test desktop, for tests that open them as
// the user does (the tray menu, a manager's button): such an opening runs
// the dialog modally, so what is to happen in it is queued beforehand.
namespace desktop {

// Runs the steps inside the modal run of the next dialog that becomes the
// active modal window (other than `except`), once it is active. A dialog
// the steps leave open is closed afterwards, so that a failed step cannot
// leave the test waiting for ever. *ran tells whether the steps ran.
void whenDialogOpens(std::function<void(ModalWindow*)> steps, bool* ran, const QWidget* except = nullptr);
// The sheet shown on the window, once it is exposed and active; null, with
// a failure, when none came before the deadline.
QMessageBox* sheetOn(QWidget* window);

} // namespace desktop
