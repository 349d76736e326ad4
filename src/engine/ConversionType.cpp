#include "engine/ConversionType.h"

std::optional<ConversionType> conversionTypeFromRaw(qint64 raw)
{
    if (raw >= 1 && raw <= 7)
        return ConversionType(raw);
    return std::nullopt;
}

TextFormattingType ruleTypeOf(ConversionType type)
{
    // Lowercase 1 .. DeleteNewLines 7 are the rule types 4 .. 10, in order.
    return TextFormattingType(int(type) + 3);
}
