#pragma once

#include <QString>

// The key part of the hot-key text form, independent of any layout.
// A key that types a printable character is written as that character in
// upper case (Qt::Key values of such keys are their upper-case code points);
// the space bar and any other key by Qt's portable key name in upper case
// without blanks ("SPACE", "F5", "ESC", "MEDIAPLAY").

// The key's text; empty when the key has neither a printable character nor
// a portable name that reads back.
QString keyTextForKey(int qtKey);

// The Qt::Key that the text names: one printable character (either case),
// or the name of a non-printable key as keyTextForKey writes it (any case).
// 0 for anything else: the empty text, several keys, "Ctrl+V".
int keyForKeyText(const QString& text);
