#pragma once

#include "engine/SnippetMacroType.h"

#include <QString>
#include <utility>

// One entry of the snippet editor's macro menu.
class SnippetMacroClass final {
public:
    SnippetMacroClass(SnippetMacroType key, QString typeName) : key(key), typeName(std::move(typeName)) {}

    SnippetMacroType key;
    QString typeName; // the menu's text
};
