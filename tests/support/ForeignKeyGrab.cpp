/*
 * Takes the grab over its own X connection; closing that connection in the destructor releases it.
 */
#include "support/ForeignKeyGrab.h"

#include <X11/Xlib.h>

namespace {
int g_lastError = 0;
}

ForeignKeyGrab::ForeignKeyGrab(int keycode, unsigned modifiers) : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    // Errors of earlier requests reach the previous handler first.
    XSync(m_display, False);
    g_lastError = 0;
    auto previous = XSetErrorHandler([](Display*, XErrorEvent* error) {
        g_lastError = error->error_code;
        return 0;
    });
    XGrabKey(m_display, keycode, modifiers, DefaultRootWindow(m_display), False, GrabModeAsync,
             GrabModeAsync);
    // XGrabKey() has no reply, so a refusal arrives only with this round trip, while our handler
    // is still installed.
    XSync(m_display, False);
    XSetErrorHandler(previous);
    m_held = g_lastError == 0;
}

ForeignKeyGrab::~ForeignKeyGrab()
{
    if (m_display)
        XCloseDisplay(m_display);
}
