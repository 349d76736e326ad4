/*
 * Turns each key, mouse and wheel event into a plain value in one list, so a test can check the
 * order across all kinds. Values are copied because the event objects need not outlive the call.
 * The accepted flag is read but not changed, so the sender gets it back as it was.
 */
#pragma once

#include "widgets/WindowEventDelegate.h"

#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>
#include <QWheelEvent>

// Records what a popup window hands its delegate.
class RecordingWindowEventDelegate final : public QObject, public WindowEventDelegate {
    Q_OBJECT
public:
    // The handlers fill this by position, so a change in the field order must be made in them too.
    struct Received {
        enum Kind { Key, Mouse, Wheel } kind;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QPointF position;      // in the window
        int verticalDelta = 0; // wheel
        bool acceptedOnArrival = false;
    };
    QList<Received> received;

    void keyDown(QKeyEvent* event) override
    {
        received.append({Received::Key, event->key(), event->modifiers(), {}, 0, event->isAccepted()});
    }
    void mouseDown(QMouseEvent* event) override
    {
        received.append({Received::Mouse, 0, event->modifiers(), event->position(), 0, event->isAccepted()});
    }
    void scrollWheel(QWheelEvent* event) override
    {
        // Qt gives the angle in eighths of a degree, so a common wheel notch of 15 degrees is
        // recorded as 120 or -120.
        received.append({Received::Wheel, 0, event->modifiers(), event->position(), event->angleDelta().y(),
                         event->isAccepted()});
    }

    // Filtering by kind keeps out the 0 that mouse and wheel entries carry as their key.
    QList<int> keys() const
    {
        QList<int> result;
        for (const Received& r : received) {
            if (r.kind == Received::Key)
                result.append(r.key);
        }
        return result;
    }
};
