/*
 * Converts colours to hexadecimal text and back. toHex() refuses an invalid colour, while
 * colorFromHex() reads unusable text as the number 0.
 */
#include "common/ColorHex.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace {

// 0.5 becomes 127.5 and rounds to 128, written as 80. The clamp matters for extended RGB colours,
// whose components may lie outside 0 to 1.
int toByte(float component)
{
    return std::clamp(int(std::lround(component * 255.0f)), 0, 255);
}

bool isHexDigits(QStringView text)
{
    // The empty case needs its own test, as all_of is true for an empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

} // namespace

std::optional<QString> toHex(const QColor& color, bool includeAlpha)
{
    if (!color.isValid())
        return std::nullopt;
    float red = 0, green = 0, blue = 0, alpha = 0;
    color.getRgbF(&red, &green, &blue, &alpha);
    QString text = QStringLiteral("%1%2%3")
                       .arg(toByte(red), 2, 16, QLatin1Char('0'))
                       .arg(toByte(green), 2, 16, QLatin1Char('0'))
                       .arg(toByte(blue), 2, 16, QLatin1Char('0'));
    if (includeAlpha)
        text += QStringLiteral("%1").arg(toByte(alpha), 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

QColor colorFromHex(QStringView text)
{
    QStringView digits = text.trimmed();
    if (digits.startsWith(u'#'))
        digits = digits.mid(1).trimmed();

    quint64 value = 0;
    // Checked first because toULongLong() in base 16 would also accept a "0x" prefix or a sign.
    if (isHexDigits(digits)) {
        bool ok = false;
        value = digits.toULongLong(&ok, 16);
        if (!ok) // more than 64 bits
            value = 0;
    }

    // The number of characters decides, not the value: "#FF000080" is red with alpha 128, and
    // leading zeros count.
    if (digits.size() == 8)
        return QColor(int((value >> 24) & 0xff), int((value >> 16) & 0xff),
                      int((value >> 8) & 0xff), int(value & 0xff));
    return QColor(int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff));
}
