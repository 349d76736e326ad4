#include "app/ApplicationSetup.h"

#include "shell/AppInfo.h"
#include "shell/StringTable.h"

#include <QCoreApplication>

void configureApplication(QCoreApplication& app)
{
    QCoreApplication::setOrganizationName(QString(APP_AUTHOR));
    QCoreApplication::setApplicationName(QString(APP_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVALY_VERSION));
    installStringTable(app);
}
