/*
 * Polls for the next active modal dialog from a timer, since the code that opens the dialog blocks
 * the caller until it closes. The steps then run from the timer's callback, inside the dialog's
 * event loop. *ran is written from there too, so it must outlive the poll.
 */
#include "support/ModalSteps.h"

#include "widgets/ModalWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

void whenDialogOpens(std::function<void(ModalWindow*)> steps, bool* ran, QWidget* except,
                     std::chrono::milliseconds deadline)
{
    if (ran)
        *ran = false;
    auto* poll = new QTimer(qApp);
    auto expiry = std::make_shared<QDeadlineTimer>(deadline);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, expiry, steps = std::move(steps), ran, except] {
        auto* window = qobject_cast<ModalWindow*>(QApplication::activeModalWidget());
        if (window == except)
            window = nullptr;
        // At the deadline the poll goes on to remove itself, and *ran stays false.
        if (!window && !expiry->hasExpired())
            return;
        // Waiting for activation and the steps can both turn the event loop, where a running timer
        // would start the steps again.
        poll->stop();
        poll->deleteLater();
        if (!window)
            return;
        if (ran)
            *ran = true;
        // The steps may delete the dialog; the guarded pointer is then null and the check below is
        // skipped.
        const QPointer<ModalWindow> guarded(window);
        if (QTest::qWaitForWindowActive(window))
            steps(window);
        else
            ADD_FAILURE() << "the dialog did not become active";
        if (guarded && guarded->isVisible()) {
            ADD_FAILURE() << "the steps left the dialog open";
            guarded->close();
        }
    });
    poll->start(10);
}
