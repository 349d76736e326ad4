/*
 * Decodes a snippet's stored hot-key archive afresh at each call.
 */
#include "persistence/Snippet.h"

#include "persistence/HotKeyArchive.h"

std::optional<HotKeyCombination> Snippet::hotKeyCombination() const
{
    if (!hotkey)
        return std::nullopt;
    return HotKeyArchive::decode(*hotkey);
}
