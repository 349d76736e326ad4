#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// The program's standard alerts. Sheets are window-modal on the given window
// and return at once; their answer arrives later, on the main thread.
// Application-modal alerts return once answered. Every callback is called at
// most once.
void showErrorAlert(QWidget* window, const QString& message);
void showInfoAlert(QWidget* window, const QString& message);
void showConfirmDelete(QWidget* window, std::function<void()> onOk, std::function<void()> onCancel);
void showConfirmSave(QWidget* window, std::function<void()> onOk);
void showCompleteSave(QWidget* window);
void showModalAlert(const QString& message);

// The alert for an unusable data store: after OK the program ends with a
// non-zero status (through the exit hook). Callers stop their own work
// right after it.
void showFatalErrorAlert(const QString& detail);

// Every application-modal alert of the program runs through this, so that
// tests can answer them. Returns the index of the chosen button in the order
// the buttons were added (0 = first), or -1 when none was chosen.
int runModalAlert(QMessageBox& box);

namespace alerts {
using ModalRunner = std::function<int(QMessageBox&)>;
using ExitHook = std::function<void(int status)>;
// Tests replace how application-modal alerts are answered and how the fatal
// alert ends the program; an empty function restores the default.
void setModalRunnerForTesting(ModalRunner runner);
void setFatalExitHookForTesting(ExitHook hook);
} // namespace alerts
