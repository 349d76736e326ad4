#pragma once

// The popup's tab: the history (the queue instead while a queue mode is on)
// or the snippets. MainViewLogic::ModeTypes.
enum class MainViewModeTypes { clipBoard, snippet };
