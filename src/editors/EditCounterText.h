#pragma once

#include <QString>

// The entry editor's counter: "N chars / M lines", not translated.
// Characters are user-perceived ones (CR LF is one). Lines are the pieces
// the text falls into at every single break character (U+000A to U+000D,
// U+0085, U+2028, U+2029): CR LF makes two breaks, and a break at the end
// starts one more line; the empty text has 0 lines. Both numbers are grouped
// by three with ",".
QString editCounterText(const QString& text);
