#include "app/AppDelegate.h"
#include "app/ApplicationSetup.h"
#include "app/PrefetchedKeychain.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "persistence/DatabaseSetupOptions.h"
#include "platform/SecretServiceKeychain.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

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

    // The database key is asked of the Secret Service while Qt sets itself
    // up.
    SecretServiceKeychain secretService;
    const DatabaseSetupOptions database;
    PrefetchedKeychain keychain(secretService, database.service, database.account);

    QApplication app(argc, argv);
    configureApplication(app);
    // SIGTERM and its kind end the event loop from now on, not the process,
    // so that what follows the loop runs.
    const TerminationSignals terminationSignals;

    // Another Tovaly of this user runs already: it has the tray icon and the
    // hot keys, so this one leaves quietly.
    SingleInstance instance;
    if (!instance.tryAcquire())
        return 0;

    AppServices::Configuration configuration;
    configuration.platform.keychain = &keychain;
    AppDelegate delegate(std::move(configuration));
    // After the fatal alert: the status says so, and the application object
    // and the lock are taken down in order.
    if (!delegate.applicationDidFinishLaunching())
        return EXIT_FAILURE;
    const int status = app.exec();
    delegate.applicationWillTerminate();
    return status;
}
