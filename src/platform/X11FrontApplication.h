#pragma once

#include "platform/FrontApplication.h"

// The application of the active X window: the class part of its WM_CLASS,
// and the desktop-file id that the window names through _GTK_APPLICATION_ID
// or _KDE_NET_WM_DESKTOP_FILE (in that order of preference).
class X11FrontApplication final : public FrontApplication {
public:
    ApplicationIdentity identity() const override;

    // The desktop-file id that a window property, or the path of a desktop
    // entry, names: the path below its "applications" folder (the file name
    // alone for another absolute path) with ".desktop" dropped and each "/"
    // read as "-", as the XDG menu names entries: ".../applications/sub/
    // foo.desktop" and "sub/foo.desktop" are both "sub-foo".
    static QString normalizedDesktopFileId(const QString& value);
};
