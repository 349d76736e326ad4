/*
 * Writes eight colour lines as one text and reads such a text back. Writing puts the lines into
 * the format as they are and checks nothing; reading trims the breaks at both ends, splits the
 * rest, and accepts it only with the right count and six digits in each line. A stored text that
 * is no colour is therefore noticed only when the written text is read again.
 */
#include "preferences/ColorText.h"

#include "common/UnicodeText.h"

#include <QSettings>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <memory>

namespace {

// The characters dropped at both ends: LF, VT, FF, CR, NEL and the two
// Unicode separators.
bool isEndBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

bool isColorLine(QStringView line)
{
    return line.size() == 6 && std::all_of(line.begin(), line.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
           });
}

} // namespace

QString ColorText::format(const Lines& lines)
{
    // The arg call with eight arguments fills all places in one pass, so a stored text that itself
    // contains "%2" is not filled in again.
    return QString(COLOR_STRING_FORMAT)
        .arg(lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6], lines[7]);
}

QString ColorText::makeColorString()
{
    const std::unique_ptr<QSettings> store = Settings::store();
    Lines lines;
    for (int i = 0; i < LINE_COUNT; ++i)
        lines[i] = store->value(KEYS[i].key, QString(KEYS[i].defaultText)).toString();
    return format(lines);
}

ColorText::Reading ColorText::read(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // A text of breaks alone ends with begin equal to end: for two line feeds both are 2, and the
    // middle part is empty.
    while (begin < end && isEndBreak(text.at(begin)))
        ++begin;
    while (end > begin && isEndBreak(text.at(end - 1)))
        --end;
    const QStringList lines = UnicodeText::lines(text.mid(begin, end - begin));

    Reading reading;
    if (lines.size() != LINE_COUNT) {
        reading.fault = Reading::LineCount;
        return reading;
    }
    for (int i = 0; i < LINE_COUNT; ++i) {
        if (!isColorLine(lines.at(i))) {
            reading.fault = Reading::BadLine;
            return reading;
        }
        // Lines before a bad one are already filled in when BadLine is returned, so callers must
        // look at fault first.
        reading.lines[i] = lines.at(i);
    }
    return reading;
}
