#pragma once

#include <QString>

// A text as the popup paints it on one line: every character that would
// break the line (CR, LF, NEL, VT, FF, the line and paragraph separators)
// shows as a blank. Qt::TextSingleLine alone turns only CR and LF into
// blanks; a line separator would still open a second line.
QString oneLineText(const QString& text);
