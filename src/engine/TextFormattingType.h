#pragma once

#include <QtGlobal>
#include <optional>

// The kind of a text-formatting rule; its raw value is what
// TextFormatting::type stores.
enum class TextFormattingType : int {
    StringReplace = 1,
    InsertBackAndForth = 2,
    InsertEachLine = 3,
    Lowercase = 4,
    Uppercase = 5,
    Halfwidth = 6,
    Fullwidth = 7,
    TabToSpace = 8,
    SpaceToTab = 9,
    DeleteNewLines = 10,
    Combination = 999,
};

// The type of a raw value; nullopt for a value that names none.
std::optional<TextFormattingType> textFormattingTypeFromRaw(qint64 raw);

// The string-table key of a type's name; nullptr for Combination, which is
// never offered as a type to choose.
const char* textFormattingTypeDisplayKey(TextFormattingType type);
