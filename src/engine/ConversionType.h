#pragma once

#include "engine/TextFormattingType.h"

#include <QtGlobal>
#include <optional>

// A one-shot conversion: the parameterless rewrites of the rule types
// Lowercase to DeleteNewLines, offered on their own.
enum class ConversionType : int {
    Lowercase = 1,
    Uppercase = 2,
    Halfwidth = 3,
    Fullwidth = 4,
    TabToSpace = 5,
    SpaceToTab = 6,
    DeleteNewLines = 7,
};

// The conversion of a raw value; nullopt for a value that names none.
std::optional<ConversionType> conversionTypeFromRaw(qint64 raw);

// The rule type that makes the same rewrite.
TextFormattingType ruleTypeOf(ConversionType type);
