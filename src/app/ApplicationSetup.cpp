#include "app/ApplicationSetup.h"

#include "shell/StringTable.h"

#include <QCoreApplication>

void configureApplication(QCoreApplication& app)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Tovaly"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVALY_VERSION));
    installStringTable(app);
}
