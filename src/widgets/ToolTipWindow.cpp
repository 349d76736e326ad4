#include "widgets/ToolTipWindow.h"

#include "widgets/ToolTipPanel.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

ToolTipWindow::ToolTipWindow(QWidget* view, std::function<int()> borderWidth, QObject* parent)
    : QObject(parent), m_view(view), m_borderWidth(std::move(borderWidth))
{
}

ToolTipWindow::~ToolTipWindow()
{
    delete m_panel;
}

ToolTipPanel* ToolTipWindow::panel() const
{
    return m_panel;
}

void ToolTipWindow::showLater()
{
    m_mouseStillInside = true;
    if (m_scheduler)
        m_scheduler([this] { check(); });
    else
        QTimer::singleShot(DelayMs, this, &ToolTipWindow::check);
}

void ToolTipWindow::check()
{
    if (!m_mouseStillInside || m_panel || !m_body || !m_view || !m_view->isVisible())
        return;
    // A menu or a dialog over the row's window (a row's menu selects it)
    // would have the panel on top of it. Not isActiveWindow: it counts a
    // dialog of the window as the window.
    if (m_view->window() != QApplication::activeWindow() || QApplication::activePopupWidget())
        return;
    m_panel = makeToolTipPanel(m_view, *m_body, m_borderWidth ? m_borderWidth() : 0);
}

void ToolTipWindow::leave()
{
    m_mouseStillInside = false;
    delete m_panel;
}
