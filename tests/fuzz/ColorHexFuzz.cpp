// colorFromHex on any text: every text gives a colour, and the colour's own
// hexadecimal text reads back to the same colour.

#include "FuzzSupport.h"
#include "common/ColorHex.h"

#include <QColor>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QColor color = colorFromHex(text);
    FUZZ_CHECK(color.isValid());

    const std::optional<QString> withAlpha = toHex(color, true);
    FUZZ_CHECK(withAlpha && withAlpha->size() == 8);
    FUZZ_CHECK(*withAlpha == withAlpha->toUpper());
    FUZZ_CHECK(colorFromHex(*withAlpha) == color);

    const std::optional<QString> opaque = toHex(color, false);
    FUZZ_CHECK(opaque && opaque->size() == 6 && withAlpha->startsWith(*opaque));
    FUZZ_CHECK(colorFromHex(QLatin1Char('#') + *opaque).rgb() == color.rgb());

    // Six digits (with "#" and blanks around) are the colour as written.
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1).trimmed();
    bool isHex = digits.size() == 6;
    for (const QChar c : digits)
        isHex = isHex && QStringLiteral("0123456789abcdefABCDEF").contains(c);
    if (isHex)
        FUZZ_CHECK(*opaque == digits.toUpper() && color.alpha() == 255);
    return 0;
}
