#include "app/AppDelegate.h"

#include "app/AppControllers.h"

#include <QApplication>

AppDelegate::AppDelegate(AppServices::Configuration configuration)
    : m_configuration(std::move(configuration))
{
}

AppDelegate::~AppDelegate()
{
    AppServices::resetShared();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // A tray program: closing its last dialog must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    AppServices::installShared(std::make_unique<AppServices>(std::move(m_configuration)));
    if (!AppServices::shared().start())
        return false;
    AppControllers::shared();
    return true;
}
