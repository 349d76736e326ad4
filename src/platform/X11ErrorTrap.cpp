/*
 * Turns Xlib's asynchronous errors into return values. Traps form a linked list from g_innermost
 * outwards: a constructor puts its trap in front and installs the handler, the destructor undoes
 * both, so traps must end in reverse order, as local variables do. An error goes to the innermost
 * trap of its display, where sync() picks it up.
 */
#include "platform/X11ErrorTrap.h"

#include <X11/Xlib.h>

namespace {
X11ErrorTrap* g_innermost = nullptr;
}

X11ErrorTrap::X11ErrorTrap(_XDisplay* display) : m_display(display), m_outer(g_innermost)
{
    // Requests made before the trap report their errors to whoever asked.
    XSync(m_display, False);
    g_innermost = this;
    m_previousHandler = reinterpret_cast<void*>(XSetErrorHandler(
        [](Display* d, XErrorEvent* e) { return X11ErrorTrap::handle(d, e); }));
}

X11ErrorTrap::~X11ErrorTrap()
{
    // Errors of requests still under way must arrive before the old handler is back, or it would
    // get them.
    XSync(m_display, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previousHandler));
    g_innermost = m_outer;
}

int X11ErrorTrap::sync()
{
    XSync(m_display, False);
    const int error = m_firstError;
    m_firstError = 0;
    return error;
}

int X11ErrorTrap::handle(_XDisplay* display, void* event)
{
    auto* error = static_cast<XErrorEvent*>(event);
    for (X11ErrorTrap* trap = g_innermost; trap; trap = trap->m_outer) {
        if (trap->m_display == display) {
            if (trap->m_firstError == 0)
                trap->m_firstError = error->error_code;
            return 0;
        }
    }
    // Only the outermost trap's saved handler is the one from before us.
    X11ErrorTrap* outermost = g_innermost;
    while (outermost && outermost->m_outer)
        outermost = outermost->m_outer;
    auto previous = outermost ? reinterpret_cast<XErrorHandler>(outermost->m_previousHandler)
                              : nullptr;
    return previous ? previous(display, error) : 0;
}
