#pragma once

#include "platform/DoubleTapDetector.h"
#include "platform/HotKeyCenter.h"
#include "platform/OwnKeyEvents.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <array>
#include <memory>

class XkbKeyboardLayout;
struct _XDisplay;

// The hot-key centre of an X11 session. A key with modifiers is a passive
// grab of that key on the root window (once for each state of the lock
// keys); a double-tapped modifier is seen in the XInput2 raw key events of
// the root window. Both arrive through Qt's native event filter, so the
// actions run on the main thread, each on a later turn of the event loop
// with the hot key itself as the argument. Without an X display it refuses
// every registration.
class X11HotKeyCenter final : public QObject,
                              public HotKeyCenter,
                              public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11HotKeyCenter(const XkbKeyboardLayout& layout, QObject* parent = nullptr);
    ~X11HotKeyCenter() override;

    bool isAvailable() const { return m_display != nullptr; }
    // Whether double-tapped modifiers can be seen (XInput2 raw events).
    bool seesDoubleTaps() const { return m_xinputOpcode >= 0; }

    bool registerHotKey(std::shared_ptr<HotKey> hotKey) override;
    void unregisterHotKey(const std::shared_ptr<HotKey>& hotKey) override;
    void unregisterHotKey(const QString& identifier) override;
    bool canRegister(const HotKeyCombination& combination) const override;

    // The longest time from the first press of a double tap to the second
    // (and the longest tap); the platform's double-click interval unless set.
    void setDoubleTapInterval(int intervalMs);

    // For posting keystrokes of our own: between begin and end, no grab of
    // ours holds the given keys, so our events reach the window in front; the
    // events announced with expectOwnKeyEvent never count as the user's
    // (no double tap). Requests are ordered, so the caller posts between the
    // two calls without waiting.
    void beginOwnKeyStroke(const QList<int>& pressedKeycodes);
    void expectOwnKeyEvent(int keycode, bool press);
    void endOwnKeyStroke();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    // The grabs were made anew for a changed keyboard mapping or layout.
    void grabsRenewed();

private:
    struct Grab {
        int keycode;
        unsigned modifiers; // X modifier mask, locks aside
        bool operator==(const Grab&) const = default;
    };
    struct Registration {
        std::shared_ptr<HotKey> hotKey;
        QList<Grab> grabs;
    };

    QList<Grab> grabsFor(const HotKeyCombination& combination) const;
    bool grab(const Grab& grab) const;
    void ungrab(const Grab& grab) const { ungrab(grab, m_lockStates); }
    // Releases the grab as it was taken under those lock states.
    void ungrab(const Grab& grab, const QList<unsigned>& lockStates) const;
    void releaseUnneededGrabs();
    void readKeyboard();
    void renewGrabs();
    bool handleKeyPress(const void* event);
    void handleRawKey(const void* event);
    void dispatch(const QList<std::shared_ptr<HotKey>>& hotKeys);
    bool isRegistered(const std::shared_ptr<HotKey>& hotKey) const;

    const XkbKeyboardLayout& m_layout;
    _XDisplay* m_display;
    unsigned long m_root = 0;
    int m_xinputOpcode = -1;
    int m_xkbEventBase = -1;

    QList<Registration> m_registrations;
    QList<Grab> m_heldGrabs;
    QList<unsigned> m_lockStates{0};
    unsigned m_lockMask = 0;
    std::array<quint32, 256> m_modifierKeys{};
    std::array<unsigned, 256> m_modifierMasks{}; // X modifier bits by keycode
    unsigned m_baseModifiers = 0;                 // X modifier bits of the keys held now

    DoubleTapDetector m_doubleTap;
    bool m_doubleTapIntervalSet = false;
    OwnKeyEvents m_ownEvents;
    QElapsedTimer m_clock;
    QList<Grab> m_liftedGrabs;
    QTimer m_renewTimer;
};
