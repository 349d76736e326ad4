#include "app/ApplicationSetup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // Tovaly speaks X11 (global hot keys, XTest, EWMH); under Wayland it runs
    // through XWayland.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "tovaly: no X display (DISPLAY is not set); "
                             "start Tovaly inside an X11 or XWayland session.\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    configureApplication(app);
    return 0;
}
