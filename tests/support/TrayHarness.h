#pragma once

#include "engine/AppServices.h"
#include "main_screen/MainViewLogic.h"
#include "support/FakePlatform.h"
#include "tray/StatusBarLogic.h"

#include <memory>

// What the program builds at start, over fake platform layers: the service
// container, the popup's controller and the tray, attached to each other,
// so that a test runs the program's own wiring (the tray's queue-paste hot
// key, say). The settings and the database are the test's (TestSettings,
// TemporaryDatabase), made before it and kept longer.
struct TrayHarness {
    TrayHarness();
    ~TrayHarness();
    TrayHarness(const TrayHarness&) = delete;
    TrayHarness& operator=(const TrayHarness&) = delete;

    FakePlatform platform;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MainViewLogic> mainView;
    std::unique_ptr<StatusBarLogic> statusBar;
};
