#pragma once

// The kind of a popup row: a history entry, a snippet of the shown group or
// a queued text. It picks the row's context menu.
enum class RowModeType { clipboard, snippet, fifo };
