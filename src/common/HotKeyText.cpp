/*
 * Builds the display text of a hot key by joining its modifier names, then the key's own name
 * unless the hot key is a doubled modifier, with "+".
 */
#include "common/HotKeyText.h"

#include "platform/HotKeyCombination.h"

#include <QKeySequence>
#include <QStringList>

namespace {

QStringList modifierNames(quint32 modifiers)
{
    QStringList names;
    // The order of these tests is the display order. Command reads as Ctrl and Control as Super,
    // so Command with Shift gives Ctrl, then Shift.
    if (modifiers & HotKeyCombination::Command)
        names << qtTrId("hotkey.modifier.ctrl");
    if (modifiers & HotKeyCombination::Option)
        names << qtTrId("hotkey.modifier.alt");
    if (modifiers & HotKeyCombination::Shift)
        names << qtTrId("hotkey.modifier.shift");
    if (modifiers & HotKeyCombination::Control)
        names << qtTrId("hotkey.modifier.super");
    return names;
}

} // namespace

QString hotKeyDisplayText(const HotKeyCombination& combination)
{
    QStringList parts = modifierNames(combination.modifiers());
    if (combination.isDoubledModifier())
        return qtTrId("hotkey.double-tap").arg(parts.join(QLatin1Char('+')));
    parts << QKeySequence(combination.key()).toString(QKeySequence::NativeText);
    return parts.join(QLatin1Char('+'));
}
