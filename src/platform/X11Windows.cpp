/*
 * Asks the X server about windows and sends activation requests, with no state but the display
 * pointer. The queries share one path: give an empty answer without a display or a window, set an
 * error trap, send the requests, and look at the trap before trusting what came back. That order
 * matters because a window can vanish between two requests, so a reply alone proves nothing.
 */
#include "platform/X11Windows.h"

#include "platform/X11Display.h"
#include "platform/X11ErrorTrap.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The raw value of a property of a known format, or an empty array (also on
// an X error, which the caller's trap records).
QByteArray readProperty(Display* display, Window window, Atom property, Atom type, int format,
                        Atom* actualType = nullptr)
{
    // Long enough for any identifier a window names; longer values are cut.
    constexpr long maxLongs = 4096;
    Atom gotType = None;
    int gotFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, maxLongs, False, type,
                                          &gotType, &gotFormat, &count, &remaining, &value);
    QByteArray result;
    // A missing property also returns Success, but with format 0, so the format test rejects it.
    // The test also keeps the size computed below in step with the data.
    if (status == Success && value && gotFormat == format && (type == AnyPropertyType || gotType == type)) {
        // Xlib hands format-32 items as longs.
        const qsizetype itemSize = format == 32 ? qsizetype(sizeof(long)) : format / 8;
        // With 64-bit longs, one window id of format 32 takes 1 * 8 = 8 bytes here, not 4.
        result = QByteArray(reinterpret_cast<const char*>(value), qsizetype(count) * itemSize);
        if (actualType)
            *actualType = gotType;
    }
    // Xlib allocates the buffer even when the value is then rejected, so freeing must not depend
    // on the test above.
    if (value)
        XFree(value);
    return result;
}

} // namespace

X11Windows::X11Windows()
{
    m_display = X11Display::qt();
}

X11Windows::WindowId X11Windows::activeWindow() const
{
    if (!m_display)
        return 0;
    X11ErrorTrap trap(m_display);
    const QByteArray value = readProperty(m_display, DefaultRootWindow(m_display),
                                          XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False),
                                          XA_WINDOW, 32);
    // The size test guards the read below: a root window without the property gives an empty
    // array.
    if (trap.sync() != 0 || value.size() < qsizetype(sizeof(long)))
        return 0;
    return *reinterpret_cast<const unsigned long*>(value.constData());
}

bool X11Windows::exists(WindowId window) const
{
    if (!m_display || window == 0)
        return false;
    X11ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    const Status status = XGetWindowAttributes(m_display, Window(window), &attributes);
    return trap.sync() == 0 && status != 0;
}

QStringList X11Windows::textProperty(WindowId window, const char* name) const
{
    if (!m_display || window == 0)
        return {};
    X11ErrorTrap trap(m_display);
    Atom type = None;
    const QByteArray value = readProperty(m_display, Window(window),
                                          XInternAtom(m_display, name, False), AnyPropertyType, 8,
                                          &type);
    if (trap.sync() != 0 || value.isEmpty())
        return {};
    // STRING is Latin-1 by the book, yet toolkits store the program's UTF-8
    // name in WM_CLASS; text that is valid UTF-8 is read as such.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(value);
    // A property declared as UTF8_STRING keeps its replacement characters. In any other type, a
    // lone byte E9 is invalid UTF-8 and is read again as Latin-1 "é".
    if (utf8.hasError() && type != XInternAtom(m_display, "UTF8_STRING", False))
        text = QString::fromLatin1(value);
    // WM_CLASS ends each string with a NUL: "a\0B\0" loses its last one and splits into "a" and
    // "B", with no empty third entry.
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text.split(QChar(0));
}

std::optional<QRect> X11Windows::rootGeometry(WindowId window) const
{
    if (!m_display || window == 0)
        return std::nullopt;
    X11ErrorTrap trap(m_display);
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = 0;
    // The window's own x and y are relative to its parent, often a window manager's frame, so its
    // corner (0, 0) is translated to the root instead.
    const bool known = XGetWindowAttributes(m_display, Window(window), &attributes) != 0
        && XTranslateCoordinates(m_display, Window(window), DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    if (trap.sync() != 0 || !known)
        return std::nullopt;
    return QRect(x, y, attributes.width, attributes.height);
}

void X11Windows::requestActivation(WindowId window, quint32 timestamp, WindowId ourActiveWindow) const
{
    if (!m_display || window == 0)
        return;
    X11ErrorTrap trap(m_display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // source indication: an application
    event.xclient.data.l[1] = long(timestamp);
    event.xclient.data.l[2] = long(ourActiveWindow);
    // The event goes to the root with the substructure masks, which is where a window manager
    // listens; the window field alone says which window is meant.
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

QByteArray X11Windows::displayName() const
{
    // Copied, because the string belongs to the display connection.
    return m_display ? QByteArray(DisplayString(m_display)) : QByteArray();
}
