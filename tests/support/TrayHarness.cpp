/*
 * Builds the services, then the popup's controller, then the tray, each on the ones before, and
 * takes them apart in reverse.
 */
#include "support/TrayHarness.h"

#include "widgets/PPWindow.h"

TrayHarness::TrayHarness()
    : services(std::make_unique<AppServices>(platform.configuration()))
    , mainView(std::make_unique<MainViewLogic>(*services))
    , statusBar(std::make_unique<StatusBarLogic>(*services, *mainView))
{
    // Attaching waits until both controllers exist, since each side needs the other.
    services->attachControllers(mainView.get(), statusBar.get());
    mainView->setStatusBar(statusBar.get());
    platform.windowActivation.setOurs(mainView->window());
}

TrayHarness::~TrayHarness()
{
    // The controllers work on the container's services: they go first.
    services->attachControllers(nullptr, nullptr);
    // The tray was built on the popup's controller, so that link is cut and the tray destroyed
    // first.
    mainView->setStatusBar(nullptr);
    statusBar.reset();
    mainView.reset();
}
