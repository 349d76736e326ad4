/*
 * Reads a desktop entry through GIO into plain Qt strings and finds the folder where such entries
 * live. Reading tries a preferred source for each field, then a fallback, and gives up only when
 * no name results.
 */
#include "platform/DesktopEntry.h"

#include "platform/X11FrontApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

#include <gio/gdesktopappinfo.h>

namespace {

// Takes ownership of the GLib string; null gives an empty QString, since both fromUtf8 and g_free
// accept null.
QString takeText(gchar* text)
{
    const QString value = QString::fromUtf8(text);
    g_free(text);
    return value;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(file.constData());
    if (!info)
        return std::nullopt;

    DesktopEntry entry;
    entry.identifier = QString::fromUtf8(g_desktop_app_info_get_startup_wm_class(info));
    if (entry.identifier.isEmpty())
        entry.identifier = X11FrontApplication::normalizedDesktopFileId(QFileInfo(path).absoluteFilePath());
    // g_app_info_get_name would give a localised name, or "Unnamed".
    entry.name = takeText(g_desktop_app_info_get_string(info, "Name"));
    if (entry.name.isEmpty()) {
        if (const char* program = g_app_info_get_executable(G_APP_INFO(info)))
            entry.name = QFileInfo(QString::fromUtf8(program)).fileName();
    }
    // The window class and executable are borrowed from info, so it is released only after both
    // were copied, and before either return below.
    g_object_unref(info);
    if (entry.name.isEmpty())
        return std::nullopt;
    return entry;
}

QString DesktopEntry::systemApplicationsFolder()
{
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share/:/usr/share/");
    // The first match wins: with "/opt/share:/usr/share" and no /opt/share/applications, the
    // result is /usr/share/applications.
    for (const QString& folder : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString applications = QDir(folder).filePath(QStringLiteral("applications"));
        if (QFileInfo(applications).isDir())
            return QDir::cleanPath(applications);
    }
    return QDir::homePath();
}
