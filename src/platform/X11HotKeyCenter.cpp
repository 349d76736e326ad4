/*
 * Turns key events of the X server into hot key actions, by two paths. Combinations are taken with
 * passive grabs on the root window and arrive as core key presses; doubled modifiers are
 * recognized in XInput raw events, which need no grab. m_registrations says what is wanted and
 * m_heldGrabs which grabs are taken, one entry serving all hot keys that share it; m_liftedGrabs
 * marks those released for the program's own keystrokes. A changed mapping or layout group starts
 * a timer that works out the grabs anew. Both paths end in dispatch(), which runs the actions
 * later from the event loop.
 */
#include "platform/X11HotKeyCenter.h"

#include "platform/KeySymMapping.h"
#include "platform/LockMasks.h"
#include "platform/X11Display.h"
#include "platform/X11ErrorTrap.h"
#include "platform/XkbKeyboardLayout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QtDebug>
#include <algorithm>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2proto.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XKBproto.h>
#include <xcb/xcb.h>

namespace {

// The X modifier bits each key sets, by keycode, from the modifier mapping.
std::array<unsigned, 256> modifierMasksByKeycode(Display* display)
{
    std::array<unsigned, 256> masks{};
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return masks;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            // The map is eight rows of max_keypermod keycodes, unused places being 0. With 4 keys
            // per modifier, row 2 (Control) is entries 8 to 11, and the keycodes found there get
            // the bit 1 << 2 = 4.
            const int keycode = map->modifiermap[modifier * map->max_keypermod + i];
            if (keycode > 0 && keycode < 256)
                masks[size_t(keycode)] |= 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return masks;
}

// The modifier bits of the keys (the lock masks of NumLock and ScrollLock).
unsigned modifierMaskOf(const std::array<unsigned, 256>& masks, const QList<int>& keycodes)
{
    unsigned mask = 0;
    for (int keycode : keycodes) {
        if (keycode > 0 && keycode < 256)
            mask |= masks[size_t(keycode)];
    }
    return mask;
}

// The modifier bits from Shift to Mod5. The higher bits of an event's state hold pointer buttons
// and the XKB group, which must not take part when a press is compared with a grab.
constexpr unsigned kCoreModifiers = 0xff;

} // namespace

X11HotKeyCenter::X11HotKeyCenter(const XkbKeyboardLayout& layout, QObject* parent)
    : QObject(parent), m_layout(layout), m_display(layout.display())
{
    m_clock.start();
    m_renewTimer.setSingleShot(true);
    // Fires when control is back in the event loop, so a burst of change events handled together
    // leads to one renewal instead of one for each event.
    m_renewTimer.setInterval(0);
    connect(&m_renewTimer, &QTimer::timeout, this, &X11HotKeyCenter::renewGrabs);

    if (auto* hints = QGuiApplication::styleHints()) {
        m_doubleTap.setInterval(hints->mouseDoubleClickInterval());
        connect(hints, &QStyleHints::mouseDoubleClickIntervalChanged, this, [this](int interval) {
            if (!m_doubleTapIntervalSet)
                m_doubleTap.setInterval(interval);
        });
    }

    // Without a display no event filter is installed, and registerHotKey() and canRegister()
    // answer false.
    if (!m_display)
        return;
    m_root = X11Display::rootWindow(m_display);

    X11ErrorTrap trap(m_display);
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (XkbQueryExtension(m_display, &opcode, &eventBase, &errorBase, &major, &minor)) {
        // Only the bits named in `affect` change, so Qt's own selection of
        // these events on the same connection stays as it is.
        XkbSelectEvents(m_display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                        XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
        // The base modifiers: which modifier keys are down, also while a grab
        // of ours keeps their key events from us.
        constexpr unsigned long stateParts = XkbGroupStateMask | XkbModifierBaseMask;
        XkbSelectEventDetails(m_display, XkbUseCoreKbd, XkbStateNotify, stateParts, stateParts);
        XkbStateRec state{};
        if (XkbGetState(m_display, XkbUseCoreKbd, &state) == Success)
            m_baseModifiers = state.base_mods;
        // Set only when the server refused none of the requests above; nativeEventFilter() reads
        // XKB events only with a base of 0 or more.
        if (trap.sync() == 0)
            m_xkbEventBase = eventBase;
    }

    if (XQueryExtension(m_display, "XInputExtension", &opcode, &eventBase, &errorBase)) {
        // Raw events reach every client that selects them on the root
        // window, whoever grabs the keyboard, from version 2.1 on.
        int xiMajor = 2;
        int xiMinor = 2;
        const bool versionOk = XIQueryVersion(m_display, &xiMajor, &xiMinor) == Success;
        // Clears an error left by the version query, so that the check after XISelectEvents judges
        // that request alone.
        trap.sync();
        if (versionOk && (xiMajor > 2 || (xiMajor == 2 && xiMinor >= 1))) {
            unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
            XISetMask(bits, XI_RawKeyPress);
            XISetMask(bits, XI_RawKeyRelease);
            XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
            XISelectEvents(m_display, m_root, &mask, 1);
            if (trap.sync() == 0)
                m_xinputOpcode = opcode;
        }
    }

    // Must come before the first grab: grab() walks m_lockStates, and with an empty list it would
    // request nothing and still report success.
    readKeyboard();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeyCenter::~X11HotKeyCenter()
{
    // Qt closes its display with the application.
    if (!m_display || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    // Lifted grabs are in this list too; releasing one a second time has no effect on the server.
    for (const Grab& held : std::as_const(m_heldGrabs))
        ungrab(held);
    if (m_xinputOpcode >= 0) {
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
        XISelectEvents(m_display, m_root, &mask, 1);
    }
    XFlush(m_display);
}

void X11HotKeyCenter::setDoubleTapInterval(int intervalMs)
{
    // From here on, changes of the desktop's double-click interval no longer reach m_doubleTap.
    m_doubleTapIntervalSet = true;
    m_doubleTap.setInterval(intervalMs);
}

// Everything derived from the keyboard mapping is read together, so that the lock states, the lock
// mask and the modifier keys describe the same mapping.
void X11HotKeyCenter::readKeyboard()
{
    m_modifierMasks = modifierMasksByKeycode(m_display);
    const LockMasks locks(LockMask, modifierMaskOf(m_modifierMasks, m_layout.keycodesForKey(Qt::Key_NumLock)),
                          modifierMaskOf(m_modifierMasks, m_layout.keycodesForKey(Qt::Key_ScrollLock)));
    m_lockStates = locks.combinations();
    m_lockMask = locks.all();
    m_modifierKeys = m_layout.modifierKeys();
}

// A key may sit on several keycodes, and each gets a grab of its own. The list is empty for a
// doubled modifier, which needs none, and for a key without a keycode in the layout;
// registerHotKey() deals with the first case beforehand and takes an empty list as failure.
QList<X11HotKeyCenter::Grab> X11HotKeyCenter::grabsFor(const HotKeyCombination& combination) const
{
    QList<Grab> grabs;
    if (combination.isDoubledModifier())
        return grabs;
    const unsigned modifiers = KeySymMapping::x11ModifierMask(combination.modifiers());
    for (int keycode : m_layout.keycodesForKey(combination.key()))
        grabs.append({keycode, modifiers});
    return grabs;
}

// X compares the modifiers of a passive grab exactly, so a key grabbed without NumLock would stay
// silent while NumLock is on. With lock states 0, 2, 16 and 18, a grab with modifiers 4 becomes
// four requests: 4, 6, 20 and 22. Either all of them are held afterwards or none.
bool X11HotKeyCenter::grab(const Grab& grab) const
{
    X11ErrorTrap trap(m_display);
    for (unsigned locks : m_lockStates)
        XGrabKey(m_display, grab.keycode, grab.modifiers | locks, m_root, False, GrabModeAsync,
                 GrabModeAsync);
    if (trap.sync() == 0)
        return true;
    // Another client holds at least one of the states: give back the others.
    ungrab(grab);
    trap.sync();
    return false;
}

// The lock states are a parameter because a grab ends only when it is named with the masks it was
// taken with; after a changed mapping those are the old ones. The requests are only queued, so
// callers flush or sync.
void X11HotKeyCenter::ungrab(const Grab& grab, const QList<unsigned>& lockStates) const
{
    for (unsigned locks : lockStates)
        XUngrabKey(m_display, grab.keycode, grab.modifiers | locks, m_root);
}

bool X11HotKeyCenter::registerHotKey(std::shared_ptr<HotKey> hotKey)
{
    if (!m_display || !hotKey)
        return false;
    // A hot key registered earlier under the same identifier goes first, and stays removed when
    // the new one is refused. The shared pointer held here keeps the identifier alive during the
    // call, even when it is the same object.
    unregisterHotKey(hotKey->identifier);

    if (hotKey->combination.isDoubledModifier()) {
        if (!seesDoubleTaps())
            return false;
        m_registrations.append({std::move(hotKey), {}});
        return true;
    }

    const QList<Grab> grabs = grabsFor(hotKey->combination);
    if (grabs.isEmpty())
        return false;
    // Grabs made in this call, and the only ones undone on failure: those found in m_heldGrabs
    // serve other hot keys and must stay.
    QList<Grab> taken;
    for (const Grab& wanted : grabs) {
        if (m_heldGrabs.contains(wanted))
            continue;
        if (!grab(wanted)) {
            for (const Grab& undo : std::as_const(taken))
                ungrab(undo);
            XFlush(m_display);
            return false;
        }
        taken.append(wanted);
    }
    // The lists change only after every grab succeeded, so a refusal leaves nothing to correct in
    // them.
    m_heldGrabs.append(taken);
    m_registrations.append({std::move(hotKey), grabs});
    return true;
}

void X11HotKeyCenter::unregisterHotKey(const std::shared_ptr<HotKey>& hotKey)
{
    const auto removed = m_registrations.removeIf(
        [&](const Registration& registration) { return registration.hotKey == hotKey; });
    if (removed > 0)
        releaseUnneededGrabs();
}

void X11HotKeyCenter::unregisterHotKey(const QString& identifier)
{
    const auto removed = m_registrations.removeIf([&](const Registration& registration) {
        return registration.hotKey->identifier == identifier;
    });
    if (removed > 0)
        releaseUnneededGrabs();
}

// Callers remove the registration first; a grab then goes when no remaining registration names it.
// A lifted grab is already released on the server, so it is only dropped from the lists, which
// also keeps endOwnKeyStroke() from taking it again.
void X11HotKeyCenter::releaseUnneededGrabs()
{
    const auto unneeded = [this](const Grab& held) {
        return std::none_of(m_registrations.cbegin(), m_registrations.cend(),
                            [&](const Registration& r) { return r.grabs.contains(held); });
    };
    bool released = false;
    for (const Grab& held : std::as_const(m_heldGrabs)) {
        if (unneeded(held) && !m_liftedGrabs.contains(held)) {
            ungrab(held);
            released = true;
        }
    }
    m_heldGrabs.removeIf(unneeded);
    m_liftedGrabs.removeIf(unneeded);
    if (released)
        XFlush(m_display);
}

// X has no request that asks whether a key is free, so each grab is really taken and given back at
// once. Grabs held here already count as available: a combination used by one of our own hot keys
// gives true.
bool X11HotKeyCenter::canRegister(const HotKeyCombination& combination) const
{
    if (!m_display)
        return false;
    if (combination.isDoubledModifier())
        return seesDoubleTaps();
    const QList<Grab> grabs = grabsFor(combination);
    if (grabs.isEmpty())
        return false;
    for (const Grab& wanted : grabs) {
        if (m_heldGrabs.contains(wanted))
            continue;
        // Nothing is left to undo here: grab() gave back its own states, and the earlier grabs of
        // the loop were released in their turn.
        if (!grab(wanted))
            return false;
        ungrab(wanted);
    }
    XFlush(m_display);
    return true;
}

// Works in three steps: compute the wanted grabs, release the outdated ones, take the new ones. If
// a layout change moves a key from keycode 38 to 24 and the lock states stay the same, 38 is
// released and 24 taken, while the grabs of unmoved keys are not touched.
void X11HotKeyCenter::renewGrabs()
{
    if (!m_display)
        return;
    const QList<unsigned> oldLockStates = m_lockStates;
    // From here until the removeIf below, m_heldGrabs lists what is wanted, not yet what is held.
    const QList<Grab> oldGrabs = std::exchange(m_heldGrabs, {});
    const auto oldModifierKeys = m_modifierKeys;
    readKeyboard();
    // The server also announces a new keyboard when keys come from another
    // device than before (xdotool's after the user's), with the same keys:
    // a tap begun then goes on.
    if (m_modifierKeys != oldModifierKeys)
        m_doubleTap.reset();

    for (Registration& registration : m_registrations) {
        registration.grabs = grabsFor(registration.hotKey->combination);
        for (const Grab& wanted : std::as_const(registration.grabs)) {
            if (!m_heldGrabs.contains(wanted))
                m_heldGrabs.append(wanted);
        }
    }

    // Only what changed is released and taken again, so that no other
    // program can slip in and take a key we keep.
    const bool sameLocks = oldLockStates == m_lockStates;
    for (const Grab& old : oldGrabs) {
        // With other lock states every old grab has outdated masks, so all go, even those whose
        // keycode and modifiers are still wanted.
        if ((!sameLocks || !m_heldGrabs.contains(old)) && !m_liftedGrabs.contains(old))
            ungrab(old, oldLockStates);
    }
    m_liftedGrabs.clear();

    // The predicate does the grabbing: true drops an entry that could not be taken. It may call
    // grab() while the list is being changed, because grab() reads only the lock states.
    m_heldGrabs.removeIf([&](const Grab& wanted) {
        if (sameLocks && oldGrabs.contains(wanted))
            return false;
        if (grab(wanted))
            return false;
        // Not held; the registration keeps it, so the next renewal tries again.
        qWarning("A hot key's key is held by another program in this layout");
        return true;
    });
    XFlush(m_display);
    Q_EMIT grabsRenewed();
}

// Keeps keystrokes that the program sends itself from setting off its own hot keys. Keys are
// matched by keycode alone, whatever the modifiers. Lifted grabs stay in m_heldGrabs, since they
// are still wanted, until endOwnKeyStroke() takes them again.
void X11HotKeyCenter::beginOwnKeyStroke(const QList<int>& pressedKeycodes)
{
    if (!m_display)
        return;
    for (const Grab& held : std::as_const(m_heldGrabs)) {
        if (pressedKeycodes.contains(held.keycode) && !m_liftedGrabs.contains(held)) {
            ungrab(held);
            m_liftedGrabs.append(held);
        }
    }
}

// Announces an event the program is about to cause, so that handleRawKey() can tell it from the
// user's. Both sides must read the time from m_clock, not from the X event.
void X11HotKeyCenter::expectOwnKeyEvent(int keycode, bool press)
{
    if (seesDoubleTaps())
        m_ownEvents.expect(keycode, press, m_clock.elapsed());
}

void X11HotKeyCenter::endOwnKeyStroke()
{
    if (!m_display || m_liftedGrabs.isEmpty())
        return;
    const QList<Grab> lifted = std::exchange(m_liftedGrabs, {});
    for (const Grab& held : lifted) {
        if (!grab(held)) {
            // Taken by another client in the blink between: the hot key is
            // silent until the next renewal of the grabs.
            m_heldGrabs.removeAll(held);
            qWarning("A hot key's grab was taken by another program");
        }
    }
}

// True keeps an event from Qt and is returned only for core key events that belong to our grabs.
// Mapping, raw and XKB events are merely observed and go on to Qt, which shares this connection.
bool X11HotKeyCenter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events made with SendEvent; left in, it would keep them from matching
    // any type below.
    const uint8_t type = event->response_type & 0x7f;

    switch (type) {
    case XCB_KEY_PRESS:
        return handleKeyPress(event);
    case XCB_KEY_RELEASE: {
        // The release of a grabbed key that came before our ungrab.
        const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
        return release->event == m_root
            && m_heldGrabs.contains(
                Grab{release->detail, release->state & kCoreModifiers & ~m_lockMask});
    }
    case XCB_MAPPING_NOTIFY: {
        const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
        // A new order of the pointer buttons moves no keys.
        if (mapping->request != XCB_MAPPING_POINTER)
            m_renewTimer.start();
        return false;
    }
    case XCB_GE_GENERIC: {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (m_xinputOpcode >= 0 && generic->extension == m_xinputOpcode
            && (generic->event_type == XI_RawKeyPress || generic->event_type == XI_RawKeyRelease))
            handleRawKey(event);
        return false;
    }
    default:
        break;
    }

    // All XKB events share one event code; xkbType tells them apart.
    if (m_xkbEventBase >= 0 && type == m_xkbEventBase) {
        const auto* xkb = reinterpret_cast<const xkbAnyEvent*>(event);
        if (xkb->xkbType == XkbNewKeyboardNotify || xkb->xkbType == XkbMapNotify) {
            m_renewTimer.start();
        } else if (xkb->xkbType == XkbStateNotify) {
            const auto* state = reinterpret_cast<const xkbStateNotify*>(event);
            m_baseModifiers = state->baseMods;
            // State events also come for each Ctrl or Shift pressed; only another group can put
            // keys on other keycodes.
            if (state->changed & XkbGroupStateMask)
                m_renewTimer.start();
        }
    }
    return false;
}

bool X11HotKeyCenter::handleKeyPress(const void* message)
{
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->event != m_root)
        return false;
    // Brings the state into the form of the grab list: with a lock mask of 18, state 20 (Control
    // and the lock bit 16) becomes 4, so one entry matches in every lock state.
    const Grab pressed{press->detail, press->state & kCoreModifiers & ~m_lockMask};
    if (!m_heldGrabs.contains(pressed))
        return false;

    // The passive grab gave us the whole keyboard until the key goes up;
    // hand it back now, so that keystrokes an action posts reach the window
    // in front.
    XUngrabKeyboard(m_display, press->time);
    XFlush(m_display);

    QList<std::shared_ptr<HotKey>> hotKeys;
    for (const Registration& registration : std::as_const(m_registrations)) {
        if (registration.grabs.contains(pressed))
            hotKeys.append(registration.hotKey);
    }
    dispatch(hotKeys);
    return true;
}

void X11HotKeyCenter::handleRawKey(const void* message)
{
    const auto* raw = static_cast<const xXIRawEvent*>(message);
    const bool press = raw->evtype == XI_RawKeyPress;
    // The repeats of a key held down are not new taps.
    if (raw->flags & XIKeyRepeat)
        return;
    const int keycode = int(raw->detail);
    // Bounds the table lookups by keycode below.
    if (keycode < 0 || keycode >= 256)
        return;

    const bool own = m_ownEvents.take(keycode, press, m_clock.elapsed());
    // Locks aside, any modifier down but the one of this key.
    const bool othersHeld = (m_baseModifiers & ~m_lockMask & ~m_modifierMasks[size_t(keycode)]) != 0;

    // Gets the server's time of the event, so a delay in our own event loop does not stretch the
    // gap between two taps. The result is 0 while no double tap is complete, else the modifier to
    // look for among the registrations.
    const quint32 doubled = m_doubleTap.keyEvent(m_modifierKeys[size_t(keycode)], press,
                                                 raw->time, own, othersHeld);
    if (doubled == 0)
        return;
    QList<std::shared_ptr<HotKey>> hotKeys;
    for (const Registration& registration : std::as_const(m_registrations)) {
        const HotKeyCombination& combination = registration.hotKey->combination;
        if (combination.isDoubledModifier() && combination.modifiers() == doubled)
            hotKeys.append(registration.hotKey);
    }
    dispatch(hotKeys);
}

// Compares the objects, not their identifiers: a hot key replaced by another under the same
// identifier counts as gone.
bool X11HotKeyCenter::isRegistered(const std::shared_ptr<HotKey>& hotKey) const
{
    return std::any_of(m_registrations.cbegin(), m_registrations.cend(),
                       [&](const Registration& r) { return r.hotKey == hotKey; });
}

// This object is the context of the queued call, so Qt drops the call if the object is destroyed
// first. The copied shared pointers keep the hot keys alive until then.
void X11HotKeyCenter::dispatch(const QList<std::shared_ptr<HotKey>>& hotKeys)
{
    if (hotKeys.isEmpty())
        return;
    // Actions run outside the event filter, on copies: an action may
    // unregister its own hot key or another one of the same press.
    QMetaObject::invokeMethod(
        this,
        [this, hotKeys] {
            for (const std::shared_ptr<HotKey>& hotKey : hotKeys) {
                // Asked again right before each action, because an earlier one in the list, or
                // anything that ran since the key press, may have unregistered this hot key.
                if (isRegistered(hotKey) && hotKey->action)
                    hotKey->action(*hotKey);
            }
        },
        Qt::QueuedConnection);
}
