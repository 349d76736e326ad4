#pragma once

#include "engine/ConversionType.h"

#include <QString>

// One conversion as the menus list it.
struct ConversionClass {
    ConversionType key;
    QString typeName; // localised when the list was built
};
