/*
 * Reads the version from QCoreApplication, where configureApplication() stores it.
 */
#include "common/AppInfo.h"

#include <QCoreApplication>

QString appVersionString()
{
    return QCoreApplication::applicationVersion();
}
