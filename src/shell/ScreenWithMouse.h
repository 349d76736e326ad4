#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

class QScreen;

// The first screen, in Qt's order of screens, whose geometry holds the mouse
// pointer, or none. Each screen owns its left and top edges, not its right
// and bottom ones, so a pointer on the line between two screens side by side
// belongs to the right-hand one.
QScreen* screenWithMouse();

// The rule itself: the index of the first of `screens` that holds `point`.
std::optional<qsizetype> screenIndexContaining(const QList<QRect>& screens, const QPoint& point);
