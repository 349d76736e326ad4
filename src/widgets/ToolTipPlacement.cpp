/*
 * Works out by plain rectangle arithmetic where a tool-tip panel's top-left corner goes: a first
 * place beside the owner, then corrections for the screen.
 */
#include "widgets/ToolTipPlacement.h"

#include <algorithm>

namespace {

// Exclusive edges, as x + width and y + height.
int rightEdge(const QRect& r) { return r.x() + r.width(); }
int bottomEdge(const QRect& r) { return r.y() + r.height(); }

} // namespace

QPoint toolTipPanelPosition(const ToolTipPlacement& p)
{
    const int w = p.panel.width();
    const int h = p.panel.height();
    int x = rightEdge(p.view) + p.borderWidth;
    int y = p.view.y() - h;
    if (!p.screenArea)
        return {x, y};

    const QRect& area = *p.screenArea;
    if (rightEdge(area) < w + rightEdge(p.window))
        x = p.view.x() - p.borderWidth - w;
    if (p.parentTop) {
        const int bottom = p.window.y() + *p.parentTop + h;
        if (bottom > bottomEdge(area))
            y -= bottom - bottomEdge(area);
    }
    // Comes after the upward shift, so a panel taller than the area keeps its top.
    y = std::max(y, area.y());
    return {x, y};
}
