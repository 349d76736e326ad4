#pragma once

#include "engine/AppServices.h"

// Brings the program to life once the application object exists: builds the
// service container, runs its start step, then makes the two controllers.
class AppDelegate final {
public:
    explicit AppDelegate(AppServices::Configuration configuration = {});
    // Takes the controllers and the container down again (tests; the
    // program ends without it).
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The start-up sequence. False when the program cannot run: the fatal
    // alert has been shown, and nothing but the container exists.
    bool applicationDidFinishLaunching();
    // Every change was stored when it was made; what is left is to take
    // the controllers and the container down and close the database, which
    // folds its write-ahead log into the file.
    void applicationWillTerminate();

private:
    static void takeDownShared();

    AppServices::Configuration m_configuration;
};
