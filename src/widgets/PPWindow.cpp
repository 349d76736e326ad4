#include "widgets/PPWindow.h"

#include "platform/WindowActivation.h"
#include "widgets/WindowEventDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

PPWindow::PPWindow(WindowActivation& activation)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_activation(activation)
{
    // The popup lives for the whole run; hiding only orders it out.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
}

PPWindow::~PPWindow() = default;

void PPWindow::setDelegate(QObject* object, WindowEventDelegate* delegate)
{
    m_delegateObject = object;
    m_delegate = object ? delegate : nullptr;
}

WindowEventDelegate* PPWindow::windowEventDelegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

void PPWindow::showActivated()
{
    m_activation.rememberActiveWindow();
    m_activation.activate(this);
}

void PPWindow::setVisible(bool visible)
{
    // Read before hiding: once hidden, the window system moves the focus on
    // its own.
    const bool handBack = !visible && isVisible() && isActiveWindow();
    QWidget::setVisible(visible);
    if (handBack)
        m_activation.restoreRememberedWindow();
}

bool PPWindow::event(QEvent* event)
{
    // Handled here rather than in keyPressEvent, so that QWidget::event's own
    // Tab and Backtab focus moves never run either.
    if (event->type() == QEvent::KeyPress) {
        if (WindowEventDelegate* delegate = windowEventDelegate())
            delegate->keyDown(static_cast<QKeyEvent*>(event));
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void PPWindow::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (WindowEventDelegate* delegate = windowEventDelegate())
        delegate->mouseDown(event);
}

void PPWindow::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    if (WindowEventDelegate* delegate = windowEventDelegate())
        delegate->scrollWheel(event);
}
