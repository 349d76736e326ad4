#pragma once

#include <QString>

class HotKeyCombination;

// How a hot key reads in the interface, in the desktop's usual form:
// "Ctrl+Shift+V", "Super+F5", "Ctrl double tap". Modifiers come in the order
// Ctrl, Alt, Shift, Super. Shared by the recorder, the hot-key settings and
// the snippet editor.
QString hotKeyDisplayText(const HotKeyCombination& combination);
