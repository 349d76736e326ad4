#include "platform/HotKeyCombination.h"

#include <Qt>
#include <bit>

namespace {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<HotKeyCombination> HotKeyCombination::withKey(int qtKey, quint32 modifiers)
{
    if (qtKey <= 0 || qtKey == Qt::Key_unknown || isModifierKey(qtKey))
        return std::nullopt;
    if ((modifiers & ~ModifierMask) != 0)
        return std::nullopt;
    return HotKeyCombination(qtKey, modifiers, false);
}

std::optional<HotKeyCombination> HotKeyCombination::doubledModifier(quint32 modifier)
{
    if ((modifier & ~ModifierMask) != 0 || std::popcount(modifier) != 1)
        return std::nullopt;
    return HotKeyCombination(0, modifier, true);
}
