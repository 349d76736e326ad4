#pragma once

#include <QString>

// Who an application is, as far as the window system tells: the WM_CLASS
// class of its window and, where the window names one, its desktop-file id.
struct ApplicationIdentity {
    QString wmClass;
    QString desktopFileId;

    bool isEmpty() const { return wmClass.isEmpty() && desktopFileId.isEmpty(); }
    // Case-insensitive; an empty identifier or identity never matches.
    bool matches(const QString& identifier) const;
};

// The application whose window is active (the "frontmost application").
class FrontApplication {
public:
    virtual ~FrontApplication() = default;

    // Empty without an X display or without an active window.
    virtual ApplicationIdentity identity() const = 0;
};
