#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Reports the pointer entering (true) and leaving (false) a widget, to one
// callback fixed at construction.
//
// Only crossings made by real pointer motion count: a widget that appears
// under a resting pointer (a new row after a reload, a window shown at the
// mouse) is entered on the pointer's next move, not before. Nothing is
// reported while the widget's window is not the active window. The modifier
// is a child of the widget, so it ends with it; reports are delivered on the
// next turn of the event loop and are dropped once the widget is gone, also
// the leave that Qt sends while the widget is being destroyed.
class MouseInsideModifier final : public QObject {
    Q_OBJECT
public:
    MouseInsideModifier(QWidget* view, std::function<void(bool)> mouseIsInside);
    ~MouseInsideModifier() override;

    QWidget* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchMotion(bool watch);
    void report(bool inside);

    QPointer<QWidget> m_view;
    std::function<void(bool)> m_mouseIsInside;
    bool m_pointerOver = false; // between Qt's Enter and Leave
    bool m_inside = false;      // what was last reported
    bool m_watchingMotion = false;
};
