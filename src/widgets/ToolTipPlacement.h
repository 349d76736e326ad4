#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where a row's tool-tip panel goes. All rectangles in global (screen)
// pixels, y growing downward.
struct ToolTipPlacement {
    QRect view;   // the owner of the tool tip
    QRect window; // the frame of the owner's window
    // The top of the owner's parent within that parent's own parent; none when
    // the owner has no parent.
    std::optional<int> parentTop;
    QSize panel;
    int borderWidth = 0;
    // Available area of the screen under the mouse; none when no screen holds
    // the mouse.
    std::optional<QRect> screenArea;
};

// The panel's top-left corner:
// - At first the panel sits above the owner at its right: its bottom-left
//   corner on the owner's top-right corner, moved right by the border width.
// - With a screen under the mouse:
//   - when the window's right edge plus the panel's width passes the area's
//     right edge, the panel goes to the left of the owner, the border width
//     between them;
//   - when the owner has a parent: "bottom" is the window's top + parentTop
//     + the panel's height; when it lies d pixels below the area's bottom
//     edge, the panel goes up by d;
//   - last, the panel's top is kept inside the area.
QPoint toolTipPanelPosition(const ToolTipPlacement& placement);
