/*
 * Acts inside dialogs whose opening call blocks in an event loop of its own. whenDialogOpens() is
 * called first and leaves a timer on qApp; the timer goes on firing inside the dialog's loop,
 * finds the modal window and runs the steps there. sheetOn() waits for a message box below a given
 * window.
 */
#include "support/DialogDesktop.h"

#include "widgets/ModalWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace desktop {

using namespace std::chrono_literals;

void whenDialogOpens(std::function<void(ModalWindow*)> steps, bool* ran, const QWidget* except)
{
    // The timer outlives this call, so the bool behind ran must still exist when the dialog opens.
    auto* poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(10s);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, steps = std::move(steps), ran, except] {
        auto* window = qobject_cast<ModalWindow*>(QApplication::activeModalWidget());
        if (window == except)
            window = nullptr;
        if (!window && !deadline->hasExpired())
            return;
        // Stopped before the steps run: they may spin the event loop, and another tick would start
        // them again.
        poll->stop();
        poll->deleteLater();
        if (!window) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        *ran = true;
        if (QTest::qWaitForWindowActive(window))
            steps(window);
        else
            ADD_FAILURE() << "the dialog did not become active";
        // The steps may close the window but must not delete it, as it is still used here.
        if (window->isVisible()) {
            ADD_FAILURE() << "the steps left the dialog open";
            window->close();
        }
    });
    poll->start(20);
}

QMessageBox* sheetOn(QWidget* window)
{
    QMessageBox* sheet = nullptr;
    if (!QTest::qWaitFor([&] { return (sheet = window->findChild<QMessageBox*>()) && sheet->isVisible(); }, 5000)
        || !QTest::qWaitForWindowExposed(sheet) || !QTest::qWaitForWindowActive(sheet)) {
        ADD_FAILURE() << "no sheet";
        return nullptr;
    }
    return sheet;
}

} // namespace desktop
