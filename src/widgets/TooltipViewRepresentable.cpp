/*
 * Turns a row's popup flag into calls on its ToolTipWindow. An update stores both values, then
 * either passes the text on and asks for the delayed check, or closes the panel; an event filter
 * closes it when the row is hidden.
 */
#include "widgets/TooltipViewRepresentable.h"

#include "widgets/ToolTipWindow.h"

#include <QEvent>
#include <QWidget>

TooltipViewRepresentable::TooltipViewRepresentable(QWidget* view,
                                                   std::function<int()> screenBorderWidth)
    : QObject(view)
    , m_view(view)
    , m_toolTipWindow(new ToolTipWindow(view, std::move(screenBorderWidth), this))
{
    view->installEventFilter(this);
}

TooltipViewRepresentable::~TooltipViewRepresentable()
{
    // The ToolTipWindow is a child, deleted after this body, so the pointer still holds.
    m_toolTipWindow->leave();
}

void TooltipViewRepresentable::update(const std::optional<QString>& toolTip, bool popup)
{
    m_toolTip = toolTip;
    m_popup = popup;
    if (popup) {
        m_toolTipWindow->setBody(toolTip.value_or(QString()));
        m_toolTipWindow->showLater();
    } else {
        m_toolTipWindow->leave();
    }
}

bool TooltipViewRepresentable::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden popup must not leave its row's panel on the screen.
    if (watched == m_view && event->type() == QEvent::Hide)
        m_toolTipWindow->leave();
    return QObject::eventFilter(watched, event);
}
