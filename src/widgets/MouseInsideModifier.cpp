#include "widgets/MouseInsideModifier.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

MouseInsideModifier::MouseInsideModifier(QWidget* view, std::function<void(bool)> mouseIsInside)
    : QObject(view), m_view(view), m_mouseIsInside(std::move(mouseIsInside))
{
    view->installEventFilter(this);
}

MouseInsideModifier::~MouseInsideModifier()
{
    watchMotion(false);
}

void MouseInsideModifier::watchMotion(bool watch)
{
    if (watch == m_watchingMotion)
        return;
    m_watchingMotion = watch;
    // Qt shows every pointer move, also those of widgets without mouse
    // tracking, to the application's event filters; so the modifier listens
    // there, and only while the pointer is over its widget.
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void MouseInsideModifier::report(bool inside)
{
    // Queued with this object as context: a modifier destroyed with its widget
    // drops what it had not delivered yet.
    QMetaObject::invokeMethod(
        this,
        [this, inside] {
            if (m_view && m_mouseIsInside)
                m_mouseIsInside(inside);
        },
        Qt::QueuedConnection);
}

bool MouseInsideModifier::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_view)
        return false;

    if (watched == m_view) {
        if (event->type() == QEvent::Enter) {
            // Possibly only because the widget appeared under the pointer:
            // wait for motion.
            m_pointerOver = true;
            watchMotion(!m_inside);
        } else if (event->type() == QEvent::Leave) {
            m_pointerOver = false;
            watchMotion(false);
            if (m_inside) {
                m_inside = false;
                if (m_view->isActiveWindow())
                    report(false);
            }
        }
    }

    if (event->type() == QEvent::MouseMove && m_pointerOver && !m_inside && event->spontaneous()
        && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == m_view->window()
        && m_view->isActiveWindow()) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint local = m_view->mapFromGlobal(move->globalPosition().toPoint());
        if (m_view->rect().contains(local)) {
            m_inside = true;
            watchMotion(false);
            report(true);
        }
    }
    return false;
}
