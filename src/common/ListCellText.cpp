#include "common/ListCellText.h"

#include "common/LabelTables.h"
#include "common/TextFormats.h"
#include "common/UnicodeText.h"

QString listCellText(const QString& text)
{
    // The breaks are replaced in a prefix one cluster longer than the cut:
    // a replacement never makes fewer clusters, and the cut's last cluster
    // cannot change with what follows it.
    QString shown = UnicodeText::leftGraphemes(text, LIST_CELL_GRAPHEMES + 1);
    shown.replace(QLatin1StringView("\r\n"), QLatin1StringView("\\n"));
    shown.replace(QLatin1Char('\n'), QLatin1StringView("\\n"));
    return UnicodeText::leftGraphemes(shown, LIST_CELL_GRAPHEMES);
}

QString listRowText(int lineNo, const QString& text)
{
    const QString label = lineNo >= 1 && size_t(lineNo) <= LIST_LABELS.size()
        ? QString(LIST_LABELS[size_t(lineNo) - 1])
        : QString();
    return LIST_ROW_FORMAT.arg(label, listCellText(text));
}
