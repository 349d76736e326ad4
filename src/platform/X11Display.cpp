/*
 * Reaches Xlib through Qt's native interface instead of opening a connection, and gives null also
 * while no QGuiApplication exists.
 */
#include "platform/X11Display.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

_XDisplay* X11Display::qt()
{
    auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                : nullptr;
    return application ? application->display() : nullptr;
}

unsigned long X11Display::rootWindow(_XDisplay* display)
{
    return DefaultRootWindow(display);
}
