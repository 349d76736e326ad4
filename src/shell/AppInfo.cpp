/*
 * Reports the version that QCoreApplication holds when it is called.
 */
#include "shell/AppInfo.h"

#include <QCoreApplication>

QString appVersionString()
{
    return QCoreApplication::applicationVersion();
}
