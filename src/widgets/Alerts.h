#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What an alert shows: its text, whether it is critical, and its buttons'
// texts in order (the first is the default button).
struct AlertSpec {
    QString message;
    bool critical = false;
    QStringList buttons;
};

// The program's standard alerts. Sheets are window-modal on the given window
// and return at once; their answer arrives later, on the main thread.
// Application-modal alerts return once answered. An answered sheet calls
// exactly one of its callbacks, once; a sheet destroyed unanswered with its
// window calls none.
void showErrorAlert(QWidget* window, const QString& message);
void showInfoAlert(QWidget* window, const QString& message);
void showConfirmDelete(QWidget* window, std::function<void()> onOk, std::function<void()> onCancel);
void showConfirmSave(QWidget* window, std::function<void()> onOk);
void showCompleteSave(QWidget* window);
void showModalAlert(const QString& message);
// Application-modal as well: a critical alert with "button.ok", and a
// question with "button.ok" and "button.cancel" (true for OK).
void showModalErrorAlert(const QString& message);
bool showModalConfirm(const QString& message);

// The alert for an unusable data store; returns once answered. The caller
// stops its own work right after it and the program ends with a failure
// status the normal way, its application object taken down in order.
void showFatalErrorAlert(const QString& detail);

// Every alert of the program goes through these two, also the ones built
// where they are used. Both answer with the index of the chosen button
// (0 = first) or -1 when the alert was dismissed without one.
int runModalAlert(const AlertSpec& spec);
void openSheetAlert(QWidget* window, const AlertSpec& spec, std::function<void(int)> onAnswer);

namespace alerts {
using ModalRunner = std::function<int(const AlertSpec&)>;
using SheetRunner = std::function<void(QWidget*, const AlertSpec&, std::function<void(int)>)>;
// Tests answer alerts through these; an empty function restores the real
// behaviour.
void setModalRunnerForTesting(ModalRunner runner);
void setSheetRunnerForTesting(SheetRunner runner);
} // namespace alerts
