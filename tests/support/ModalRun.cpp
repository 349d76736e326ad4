#include "support/ModalRun.h"

#include "widgets/ModalWindow.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

bool runModalWithStep(ModalWindow* window, WindowActivation* activation, std::function<void()> step,
                      std::chrono::milliseconds watchdog)
{
    bool rescued = false;
    QTimer::singleShot(0, window, [window, step = std::move(step)] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        step();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, window, [&rescued, window] {
        rescued = true;
        window->hide(); // ends QDialog::exec without our close path
    });
    timer.start(watchdog);
    window->runModal(activation);
    return !rescued;
}
