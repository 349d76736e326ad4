#pragma once

#include "engine/TextFormattingType.h"

#include <QString>

// One rule type as the rule editor's type picker lists it.
struct TextFormattingTypeClass {
    TextFormattingType key;
    QString typeName; // localised when the list was built
};
