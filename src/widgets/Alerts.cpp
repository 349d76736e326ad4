/*
 * Shows the program's message boxes along two paths: one blocks and returns the chosen button's
 * index, the other returns at once and hands that index to a callback. The show functions only
 * build an AlertSpec and pass it down one of these paths. Each path first looks for an installed
 * runner, which then answers in place of a real box. Confirmations treat index 0 as consent and
 * any other answer, including -1, as refusal.
 */
#include "widgets/Alerts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QVector>
#include <memory>

namespace {

// The static lives inside the function, so it is constructed on first use whatever the order of
// static initialisation. It is returned by reference because the setter at the end assigns through
// it.
alerts::ModalRunner& modalRunner()
{
    static alerts::ModalRunner runner;
    return runner;
}

alerts::SheetRunner& sheetRunner()
{
    static alerts::SheetRunner runner;
    return runner;
}

// A message box with the alert's buttons in order; the first is the default
// button and a second one is the way out (Escape, the title-bar button).
QMessageBox* buildBox(QWidget* parent, const AlertSpec& spec, QVector<QPushButton*>& buttons)
{
    // With a null parent nothing owns the box, so the caller must see to its deletion.
    auto* box = new QMessageBox(parent);
    box->setIcon(spec.critical ? QMessageBox::Critical : QMessageBox::Information);
    box->setWindowTitle(QCoreApplication::applicationName());
    // Plain text keeps characters such as < or & in a message from being read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(spec.message);
    for (qsizetype i = 0; i < spec.buttons.size(); ++i) {
        const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        buttons.append(box->addButton(spec.buttons.at(i), role));
    }
    if (!buttons.isEmpty()) {
        box->setDefaultButton(buttons.first());
        // Escape counts as a click on this button. An OK-only alert therefore answers 0 when
        // dismissed, and an OK/Cancel alert answers 1 rather than -1.
        box->setEscapeButton(buttons.size() > 1 ? buttons.at(1) : buttons.first());
    }
    return box;
}

int chosenButton(const QMessageBox& box, const QVector<QPushButton*>& buttons)
{
    // Without a clicked button the cast gives null, which is not in the list, so the result is -1.
    return int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

AlertSpec okAlert(const QString& message, bool critical)
{
    return AlertSpec{message, critical, {qtTrId("button.ok")}};
}

AlertSpec okCancelAlert(const QString& message)
{
    return AlertSpec{message, false, {qtTrId("button.ok"), qtTrId("button.cancel")}};
}

} // namespace

int runModalAlert(const AlertSpec& spec)
{
    if (modalRunner())
        return modalRunner()(spec);
    QVector<QPushButton*> buttons;
    // The box has no parent, so this pointer owns it. It must outlive exec(), because the clicked
    // button is read from it afterwards.
    const std::unique_ptr<QMessageBox> box(buildBox(nullptr, spec, buttons));
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    return chosenButton(*box, buttons);
}

void openSheetAlert(QWidget* window, const AlertSpec& spec, std::function<void(int)> onAnswer)
{
    if (sheetRunner()) {
        sheetRunner()(window, spec, std::move(onAnswer));
        return;
    }
    // The box belongs to the window (Qt deletes it with the window) until it
    // is answered; then it deletes itself. A box destroyed unanswered with
    // its window calls nothing.
    QVector<QPushButton*> buttons;
    QMessageBox* box = buildBox(window, spec, buttons);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, buttons, onAnswer = std::move(onAnswer)]() mutable {
                         const int chosen = chosenButton(*box, buttons);
                         // The box is still emitting finished here, so its deletion has to wait
                         // for the event loop.
                         box->deleteLater();
                         if (onAnswer) {
                             // The callback is moved into a local before it runs. It may destroy
                             // the window, and with it the box and this lambda, while the local
                             // keeps the running function alive. Clearing the captured one means a
                             // second finished signal calls nothing.
                             auto answer = std::move(onAnswer);
                             onAnswer = nullptr;
                             answer(chosen);
                         }
                     });
    if (window) {
        box->open(); // window-modal
    } else {
        // Without a window there is nothing to be modal to, so the whole application is blocked,
        // though the call still returns at once.
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    }
}

void showErrorAlert(QWidget* window, const QString& message)
{
    openSheetAlert(window, okAlert(message, true), {});
}

void showInfoAlert(QWidget* window, const QString& message)
{
    openSheetAlert(window, okAlert(message, false), {});
}

void showConfirmDelete(QWidget* window, std::function<void()> onOk, std::function<void()> onCancel)
{
    openSheetAlert(window, okCancelAlert(qtTrId("msg.confirm-delete")),
                   [onOk = std::move(onOk), onCancel = std::move(onCancel)](int chosen) {
                       if (chosen == 0) {
                           // An empty onOk ends here, so OK never falls through to onCancel.
                           if (onOk)
                               onOk();
                       } else if (onCancel) {
                           onCancel();
                       }
                   });
}

void showConfirmSave(QWidget* window, std::function<void()> onOk)
{
    openSheetAlert(window, okCancelAlert(qtTrId("msg.confirm-save")),
                   [onOk = std::move(onOk)](int chosen) {
                       if (chosen == 0 && onOk)
                           onOk();
                   });
}

void showCompleteSave(QWidget* window)
{
    openSheetAlert(window, okAlert(qtTrId("msg.complete-save"), false), {});
}

void showModalAlert(const QString& message)
{
    runModalAlert(okAlert(message, false));
}

void showModalErrorAlert(const QString& message)
{
    runModalAlert(okAlert(message, true));
}

bool showModalConfirm(const QString& message)
{
    return runModalAlert(okCancelAlert(message)) == 0;
}

void showFatalErrorAlert(const QString& detail)
{
    // Both arguments are filled in by one call, so a "%1" or "%2" inside the detail stays as it
    // is.
    runModalAlert(okAlert(QStringLiteral("%1\n\n%2").arg(qtTrId("msg.fatal-error"), detail), true));
}

namespace alerts {
void setModalRunnerForTesting(ModalRunner runner) { modalRunner() = std::move(runner); }
void setSheetRunnerForTesting(SheetRunner runner) { sheetRunner() = std::move(runner); }
} // namespace alerts
