#pragma once

#include "platform/FrontApplication.h"

// The application of the active X window: the class part of its WM_CLASS,
// and the desktop-file id that the window names through _GTK_APPLICATION_ID
// or _KDE_NET_WM_DESKTOP_FILE (in that order of preference).
class X11FrontApplication final : public FrontApplication {
public:
    ApplicationIdentity identity() const override;

    // The desktop-file id a window property names: its file name without a
    // folder and without ".desktop".
    static QString normalizedDesktopFileId(const QString& value);
};
