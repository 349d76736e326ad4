/*
 * Stores the program's identity in QCoreApplication, where appVersionString() reads the version
 * back, then installs the string table.
 */
#include "app/ApplicationSetup.h"

#include "common/AppInfo.h"
#include "common/StringTable.h"

#include <QCoreApplication>

void configureApplication(QCoreApplication& app)
{
    QCoreApplication::setOrganizationName(QString(APP_AUTHOR));
    QCoreApplication::setApplicationName(QString(APP_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVALY_VERSION));
    installStringTable(app);
}
