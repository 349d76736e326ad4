#pragma once

#include <QList>
#include <QtGlobal>

class QPoint;
class QRect;
class QScreen;

// The first screen, in Qt's order of screens, whose geometry holds the mouse
// pointer; nullptr when none does.
QScreen* screenWithMouse();

// The index of the first frame holding the point, or -1. Left and top edges
// belong to a frame, right and bottom edges do not, so a point on an edge two
// screens share belongs to the one that starts there.
qsizetype indexOfFrameWithPoint(const QList<QRect>& frames, const QPoint& point);
