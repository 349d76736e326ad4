#pragma once

// The macros the snippet editor offers; in memory only.
enum class SnippetMacroType {
    Date_ymd_hms = 1,
    Date_ymd_day_of_week = 2,
    Date_ampm_hm = 3,
    FIFO = 4,
};
