/*
 * Turns stored numbers into rule types, and rule types into the string-table keys of their names.
 */
#include "engine/TextFormattingType.h"

std::optional<TextFormattingType> textFormattingTypeFromRaw(qint64 raw)
{
    // The cast checks nothing itself, so a new enumerator must be let through here too: 10 and 999
    // pass, 0 and 11 give nullopt.
    if ((raw >= 1 && raw <= 10) || raw == 999)
        return TextFormattingType(raw);
    return std::nullopt;
}

const char* textFormattingTypeDisplayKey(TextFormattingType type)
{
    // With no default case, a compiler that warns about unhandled enumerators can point out one
    // that was left out.
    switch (type) {
    case TextFormattingType::StringReplace: return "tf-type.string-replace";
    case TextFormattingType::InsertBackAndForth: return "tf-type.insert-back-and-forth";
    case TextFormattingType::InsertEachLine: return "tf-type.insert-each-line";
    case TextFormattingType::Lowercase: return "tf-type.lowercase";
    case TextFormattingType::Uppercase: return "tf-type.uppercase";
    case TextFormattingType::Halfwidth: return "tf-type.halfwidth";
    case TextFormattingType::Fullwidth: return "tf-type.fullwidth";
    case TextFormattingType::TabToSpace: return "tf-type.tab-to-space";
    case TextFormattingType::SpaceToTab: return "tf-type.space-to-tab";
    case TextFormattingType::DeleteNewLines: return "tf-type.delete-new-lines";
    case TextFormattingType::Combination: return nullptr;
    }
    return nullptr;
}
