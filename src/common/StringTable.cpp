/*
 * Installs the qtTrId texts in a translator that app owns, since installTranslator does not take
 * ownership.
 */
#include "common/StringTable.h"

#include <QCoreApplication>
#include <QTranslator>

bool installStringTable(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/tovaly_en.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
