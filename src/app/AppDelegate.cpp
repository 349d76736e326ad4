#include "app/AppDelegate.h"

#include "app/AppControllers.h"
#include "persistence/SharedDatabase.h"

#include <QApplication>

AppDelegate::AppDelegate(AppServices::Configuration configuration)
    : m_configuration(std::move(configuration))
{
}

AppDelegate::~AppDelegate()
{
    takeDownShared();
}

void AppDelegate::takeDownShared()
{
    // The controllers work on the container's services.
    AppControllers::reset();
    AppServices::resetShared();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // A tray program: closing its last dialog must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    takeDownShared();
    AppServices::installShared(std::make_unique<AppServices>(std::move(m_configuration)));
    if (!AppServices::shared().start())
        return false;
    AppControllers::shared();
    return true;
}

void AppDelegate::applicationWillTerminate()
{
    takeDownShared();
    SharedDatabase::reset();
}
