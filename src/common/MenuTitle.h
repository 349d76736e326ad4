#pragma once

#include <QString>

// A menu item's title made of data (a rule's or a group's name): "&" would
// mark a mnemonic, and QMenu shows what follows a tab as a shortcut, so "&"
// is doubled and a tab becomes a blank.
QString escapedTitle(const QString& title);
