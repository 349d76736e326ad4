// The colour text on any text: an accepted text is eight lines of six
// hexadecimal digits and nothing but line breaks besides, and its lines
// written again read back the same. And eight such lines built from the
// input, with any line breaks between and around them, are accepted as
// they are.

#include "FuzzSupport.h"
#include "common/UnicodeText.h"
#include "preferences/ColorText.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

const std::array<QString, 6> Breaks{QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                    QString(QChar(0x0085)), QString(QChar(0x2028)), QString(QChar(0x2029))};
// What may stand before the first line and after the last: the breaks, a
// vertical tab and a form feed.
const QString EndBreaks = QStringLiteral("\n\r\v\f") + QChar(0x0085) + QChar(0x2028) + QChar(0x2029);
const QString Digits = QStringLiteral("0123456789abcdefABCDEF");

void checkAnyText(const QString& text)
{
    const ColorText::Reading reading = ColorText::read(text);
    if (reading.fault != ColorText::Reading::None)
        return;
    QString joined;
    for (const QString& line : reading.lines) {
        FUZZ_CHECK(line.size() == 6);
        for (const QChar c : line)
            FUZZ_CHECK(Digits.contains(c));
        joined += line;
    }
    QString rest = UnicodeText::withoutLineTerminators(text);
    rest.remove(QChar(u'\v')).remove(QChar(u'\f'));
    FUZZ_CHECK(rest == joined);

    const ColorText::Reading again = ColorText::read(ColorText::format(reading.lines));
    FUZZ_CHECK(again.fault == ColorText::Reading::None && again.lines == reading.lines);
}

// Eight lines from the input's bytes, each break and the text's two ends
// chosen by them as well.
void checkBuiltText(const uint8_t* data, size_t size)
{
    size_t next = 0;
    const auto byte = [&]() -> uint8_t { return next < size ? data[next++] : 0; };
    ColorText::Lines lines;
    QString text;
    for (int n = byte() % 4; n > 0; --n)
        text += EndBreaks.at(byte() % EndBreaks.size());
    for (int i = 0; i < ColorText::LINE_COUNT; ++i) {
        for (int k = 0; k < 6; ++k)
            lines[i] += Digits.at(byte() % Digits.size());
        text += lines[i];
        if (i + 1 < ColorText::LINE_COUNT)
            text += Breaks.at(byte() % Breaks.size());
    }
    for (int n = byte() % 4; n > 0; --n)
        text += EndBreaks.at(byte() % EndBreaks.size());

    const ColorText::Reading reading = ColorText::read(text);
    FUZZ_CHECK(reading.fault == ColorText::Reading::None);
    FUZZ_CHECK(reading.lines == lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkAnyText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    checkAnyText(fuzz::utf16(fuzz::bytes(data, size)));
    checkBuiltText(data, size);
    return 0;
}
