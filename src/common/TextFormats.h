#pragma once

#include <QLatin1StringView>

// Formats of menu titles, list rows and tool tips. Fill them with the
// multi-argument QString::arg (format.arg(a, b)), so that a "%2" inside the
// first text is not taken for a placeholder.

// Label and text of a menu item.
inline constexpr QLatin1StringView LABEL_FORMAT("%1: %2");
// Label and text of a list row.
inline constexpr QLatin1StringView LIST_ROW_FORMAT("%1: %2");
// Tool tip of a snippet row with a memo: the memo, a line "--", the preview.
inline constexpr QLatin1StringView SNIPPET_TOOLTIP_FORMAT("%1\n--\n%2");
// Tool tip of a snippet row without memo.
inline constexpr QLatin1StringView STRING_FORMAT("%1");
