#pragma once

#include <QString>
#include <optional>

// An application as its desktop entry (a *.desktop file) describes it, read
// with GIO: the identifier its windows are known by, and the name to show.
struct DesktopEntry {
    // The entry's StartupWMClass, the WM_CLASS its windows carry; without
    // one, its desktop-file id (the path below its applications folder, see
    // X11FrontApplication::normalizedDesktopFileId), which windows name
    // through _GTK_APPLICATION_ID or _KDE_NET_WM_DESKTOP_FILE.
    QString identifier;
    // The unlocalised Name; without one, the file name of the program that
    // Exec starts.
    QString name;

    // nullopt for a file that GIO does not take as an application (a link,
    // a broken file, a TryExec or an Exec program that is not installed)
    // and for one with neither Name nor Exec. path is absolute.
    static std::optional<DesktopEntry> read(const QString& path);

    // Where the system's entries are: the applications folder of the first
    // XDG_DATA_DIRS folder that has one, else the home folder.
    static QString systemApplicationsFolder();
};
