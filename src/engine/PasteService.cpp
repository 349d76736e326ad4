#include "engine/PasteService.h"

#include "engine/OwnClipboardWrites.h"
#include "platform/KeyStroker.h"
#include "platform/Pasteboard.h"
#include "platform/WindowActivation.h"
#include "widgets/Alerts.h"
#include "widgets/PPWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace {

// Runs the action once the keyboard focus has left the window, or at the
// deadline, whichever comes first; then deletes itself.
class FocusLeaveWatch final : public QObject {
public:
    FocusLeaveWatch(QWindow* window, std::chrono::milliseconds timeout, QObject* parent,
                    std::function<void()> action)
        : QObject(parent), m_window(window), m_action(std::move(action))
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (!m_window || focus != m_window)
                fire();
        });
        QTimer::singleShot(timeout, this, [this] { fire(); });
    }

private:
    void fire()
    {
        if (!m_action)
            return;
        const std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        deleteLater();
        action();
    }

    QPointer<QWindow> m_window;
    std::function<void()> m_action;
};

} // namespace

PasteService::PasteService(Pasteboard& pasteboard, KeyStroker& keyStroker,
                           WindowActivation& windowActivation, QObject* parent)
    : QObject(parent),
      m_pasteboard(pasteboard),
      m_keyStroker(keyStroker),
      m_windowActivation(windowActivation)
{
}

void PasteService::paste(const QString& text, bool paste, bool ignoreChangeEvent,
                         std::chrono::milliseconds delay)
{
    // Writing replaces the contents (no separate clearing, which would be a
    // change of its own). The capture learns of the very change this write
    // made, so a copy by the user right after it is still recorded.
    const qint64 changeCount = m_pasteboard.writeString(text);
    if (m_ownWrites)
        m_ownWrites->ownWrite(changeCount, ignoreChangeEvent);
    if (!paste)
        return;
    if (!m_keyStroker.isTrusted()) {
        showAccessibilityAlert();
        return;
    }
    // A negative timeout would never fire.
    QTimer::singleShot(std::max(delay, std::chrono::milliseconds(0)), this,
                       &PasteService::postPasteKeyStroke);
}

void PasteService::showAccessibilityAlert()
{
    if (showModalConfirm(qtTrId("msg.accessibility-check")))
        openAccessibilitySettings();
}

void PasteService::openAccessibilitySettings()
{
    // An X server grants XTEST to every client or to none: there is no
    // permission the user could give in a settings page, so there is nothing
    // to open. The alert's text says what is needed instead.
}

void PasteService::postPasteKeyStroke()
{
    // The keystroke goes to whichever window has the keyboard. The popup
    // stands in front of the window it pastes into: while it has the
    // keyboard, hand that back to the window from before and post once the
    // window manager has moved the focus. Any other window of ours (a
    // dialog) is where the user typed, so the keystroke goes there.
    auto* popup = qobject_cast<PPWindow*>(QApplication::activeWindow());
    QWindow* popupWindow = popup ? popup->windowHandle() : nullptr;
    if (!popupWindow) {
        m_keyStroker.postPasteKeyStroke();
        return;
    }
    m_windowActivation.restoreRememberedWindow();
    new FocusLeaveWatch(popupWindow, HAND_BACK_TIMEOUT, this, [this] { m_keyStroker.postPasteKeyStroke(); });
}
