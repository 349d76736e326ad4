#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class QColor;

// Colours as upper-case hexadecimal text: RRGGBB, or RRGGBBAA with alpha.
// Components are rounded to the nearest step (halves away from zero) and
// kept within 0-255. Every valid colour gives its RGB components (a QColor
// of any spec is in sRGB); an invalid colour gives none.
std::optional<QString> toHex(const QColor& color, bool includeAlpha);

// Reads RRGGBB or RRGGBBAA, with white space around it and an optional
// leading "#". Eight digits carry alpha; any other length is read as a
// number whose lowest 24 bits are RRGGBB (so "F00" is green 15). Text that
// is not hexadecimal digits only ("0x", signs, other characters, empty)
// reads as the number 0: opaque black, or transparent black when it has
// eight characters.
QColor colorFromHex(QStringView text);
