/*
 * Runs the tests under a configured QApplication.
 */
#include "app/ApplicationSetup.h"

#include <QApplication>
#include <QByteArray>
#include <cstring>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);

    // Listing the tests (ctest's discovery) needs no display at all.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return RUN_ALL_TESTS();
    }

    // QApplication reads this variable as it is constructed, so the default must be set first; an
    // empty value counts as unset, and a named platform is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication(app);
    return RUN_ALL_TESTS();
}
