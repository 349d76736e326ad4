/*
 * Checks that a termination signal ends the Qt event loop with status 0 while the handling object
 * lives, even from a nested loop or when raised before the loop starts. A second signal, or one
 * after the object is gone, kills the process as by default. The signals are raised in the test's
 * own process, so the object has to exist first; the fatal cases run in death-test children.
 */
#include "app/TerminationSignals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kDeadline = 5000;
// Differs from the 0 of an orderly end, so a loop stopped by its deadline fails the test.
constexpr int kTimedOut = 99;

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, EndsTheEventLoopWithStatusZero)
{
    TerminationSignals signals;
    ASSERT_TRUE(signals.isInstalled());
    // The zero timer fires only once exec() is running, so the signal arrives inside the loop.
    QTimer::singleShot(0, [] { std::raise(GetParam()); });
    QTimer::singleShot(kDeadline, [] { QCoreApplication::exit(kTimedOut); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

// A dialog's modal run is a loop inside the main one: both end.
TEST(TerminationSignals, EndsALoopRunningInsideTheMainOneToo)
{
    TerminationSignals signals;
    bool innerEnded = false;
    QTimer::singleShot(0, [&] {
        QEventLoop inner;
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        QTimer::singleShot(kDeadline, &inner, [&inner] { inner.exit(kTimedOut); });
        innerEnded = inner.exec() == 0;
    });
    // Twice the inner deadline, 10000 ms against 5000: if the inner loop misses the signal, its
    // own deadline ends it first and innerEnded stays false.
    QTimer::singleShot(2 * kDeadline, [] { QCoreApplication::exit(kTimedOut); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(innerEnded);
}

// A signal before the loop runs is not lost: the loop ends as it starts.
TEST(TerminationSignals, ASignalBeforeTheLoopEndsItAtOnce)
{
    TerminationSignals signals;
    std::raise(SIGTERM);
    QTimer::singleShot(kDeadline, [] { QCoreApplication::exit(kTimedOut); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(TerminationSignalsDeathTest, ASecondSignalEndsTheProgramAtOnce)
{
    // The threadsafe style runs the child as a fresh start of the test program, not just a fork of
    // a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit(0) is reached only if the second signal did not kill the child, and then the
    // KilledBySignal check fails.
    EXPECT_EXIT(
        {
            TerminationSignals signals;
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST(TerminationSignalsDeathTest, GoneItLeavesTheDefaultAction)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner braces destroy the object before the signal is raised.
    EXPECT_EXIT(
        {
            { TerminationSignals signals; }
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
