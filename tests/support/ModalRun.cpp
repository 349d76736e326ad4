/*
 * Places a step and a watchdog into a dialog's blocking run. Both are timers set up before
 * runModal, and they fire once its event loop turns.
 */
#include "support/ModalRun.h"

#include "widgets/ModalWindow.h"

#include <QTest>
#include <gtest/gtest.h>

QueuedModalStep::QueuedModalStep(ModalWindow* window, std::function<void()> step,
                                 std::chrono::milliseconds watchdog)
{
    QTimer::singleShot(0, window, [window, step = std::move(step)] {
        // A failed assertion leaves just this lambda, so the step is skipped and the watchdog has
        // to end the run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        step();
    });
    m_watchdog.setSingleShot(true);
    // The lambda uses this object, so the object must live through the run; destroying it also
    // destroys the timer.
    QObject::connect(&m_watchdog, &QTimer::timeout, window, [this, window] {
        m_rescued = true;
        window->hide(); // ends QDialog::exec without our close path
    });
    m_watchdog.start(watchdog);
}

bool runModalWithStep(ModalWindow* window, WindowActivation* activation, std::function<void()> step,
                      std::chrono::milliseconds watchdog)
{
    const QueuedModalStep queued(window, std::move(step), watchdog);
    window->runModal(activation);
    return !queued.rescued();
}
