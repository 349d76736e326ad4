/*
 * Queries the live keyboard for Alt; the referenced window must outlive the controller.
 */
#include "widgets/PPWindowController.h"

#include <QGuiApplication>

PPWindowController::PPWindowController(PPWindow& window)
    : m_window(window)
{
}

bool PPWindowController::optionDown() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}
