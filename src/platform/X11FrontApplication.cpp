/*
 * Reads the properties of the active window afresh on every call and keeps nothing between calls.
 * The class and the desktop-file id are filled in independently, so one may be found without the
 * other.
 */
#include "platform/X11FrontApplication.h"

#include "platform/X11Windows.h"

#include <QStringList>

ApplicationIdentity X11FrontApplication::identity() const
{
    const X11Windows windows;
    const X11Windows::WindowId active = windows.activeWindow();
    if (active == 0)
        return {};

    ApplicationIdentity identity;
    // WM_CLASS holds the instance name, then the class.
    const QStringList wmClass = windows.textProperty(active, "WM_CLASS");
    if (wmClass.size() >= 2)
        identity.wmClass = wmClass.at(1);
    for (const char* property : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"}) {
        const QStringList value = windows.textProperty(active, property);
        if (!value.isEmpty())
            identity.desktopFileId = normalizedDesktopFileId(value.constFirst());
        // A value that normalizes to nothing, such as ".desktop" alone, does not end the search:
        // the next property still gets its turn.
        if (!identity.desktopFileId.isEmpty())
            break;
    }
    return identity;
}

QString X11FrontApplication::normalizedDesktopFileId(const QString& value)
{
    static const QLatin1String applications("/applications/");
    QString id = value.trimmed();
    // The last match counts: "/usr/share/applications/kde/foo.desktop" is cut to "kde/foo.desktop"
    // and ends as "kde-foo".
    if (const qsizetype below = id.lastIndexOf(applications); below >= 0)
        id = id.mid(below + applications.size());
    else if (id.startsWith(QLatin1Char('/')))
        id = id.mid(id.lastIndexOf(QLatin1Char('/')) + 1);
    if (id.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        id.chop(8);
    return id.replace(QLatin1Char('/'), QLatin1Char('-'));
}
