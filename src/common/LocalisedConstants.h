#pragma once

#include "common/LocalisedConstant.h"

// Formats of the popup's information bar, tab menu and history tool tip.

// Product name and version: "%1" name, "%2" version.
inline const LocalisedConstant MAIN_SCREEN_APP("main-screen-app");
// A page of a list: list name, page, first row, last row, total.
inline const LocalisedConstant MAIN_TAB_PAGE_INFO("main-tab-page-info");
// A page in the history tab's menu: label, list name, page, first row, last row.
inline const LocalisedConstant MAIN_TAB_TAB_MENU("main-tab-tab-menu");
// Tool tip of a history row: date, character count, preview.
inline const LocalisedConstant MAIN_CLIPBOARD_TOOLTIP("main-clipboard-tooltip");
