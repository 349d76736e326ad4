#pragma once

#include <QString>

// How a stored text shows in one line of a list: the popup's rows and the
// dialogs' table cells.

// The most user-perceived characters a list line shows of a text.
inline constexpr qint64 LIST_CELL_GRAPHEMES = 200;

// Each CR LF, then each remaining LF, becomes the two characters "\n"
// (a lone CR stays), cut to its first LIST_CELL_GRAPHEMES user-perceived
// characters. Only the start of a long text is read.
QString listCellText(const QString& text);

// A popup row: its label (LIST_LABELS for lines 1-72, none past them) and
// the cell text, in LIST_ROW_FORMAT.
QString listRowText(int lineNo, const QString& text);
