/*
 * Gives each queued text its own key, so equal texts stay distinct.
 */
#include "engine/FIFOData.h"

#include "persistence/EntityLoad.h"

FIFOData::FIFOData(const QString& text) : key(newEntityKey()), value(text) {}
