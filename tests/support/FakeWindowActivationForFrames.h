#pragma once

#include "platform/WindowActivation.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Records the activation calls in order ("remember", "activate", "restore")
// and carries them out with Qt's own means, which is enough for windows of
// this test program: the window active when asked to remember (unless it is
// excluded as "ours") is activated again on restore.
class FakeWindowActivationForFrames final : public WindowActivation {
public:
    QStringList calls;
    QPointer<QWidget> remembered;
    QPointer<QWidget> ours; // never remembered, like the real layer's own windows

    void rememberActiveWindow() override
    {
        calls.append(QStringLiteral("remember"));
        QWidget* active = QApplication::activeWindow();
        if (active && active != ours)
            remembered = active;
    }

    void activate(QWidget* window) override
    {
        calls.append(QStringLiteral("activate"));
        window->show();
        window->raise();
        window->activateWindow();
    }

    void restoreRememberedWindow() override
    {
        calls.append(QStringLiteral("restore"));
        if (remembered) {
            remembered->raise();
            remembered->activateWindow();
        }
    }
};
