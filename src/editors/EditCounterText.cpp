/*
 * Formats the counter from two separate counts, user-perceived characters and break characters.
 */
#include "editors/EditCounterText.h"

#include "common/NumberFormatter.h"
#include "common/UnicodeText.h"

#include <QtGlobal>

namespace {

bool isBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

} // namespace

QString editCounterText(const QString& text)
{
    qint64 lines = 0;
    if (!text.isEmpty()) {
        // Text without a break is one line, and each break adds one: "a", CR, LF, "b" gives 3
        // chars and 3 lines.
        lines = 1;
        for (QChar c : text)
            lines += isBreak(c) ? 1 : 0;
    }
    return QStringLiteral("%1 chars / %2 lines")
        .arg(numberFormatter().format(UnicodeText::graphemeCount(text)), numberFormatter().format(lines));
}
