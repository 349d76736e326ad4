/*
 * Turns a fresh random UUID into an entity's primary key.
 */
#include "persistence/EntityLoad.h"

#include <QUuid>

QString newEntityKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}
