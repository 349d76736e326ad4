#pragma once

#include "platform/HotKeyCombination.h"

#include <QString>
#include <functional>
#include <memory>

// One registered global hot key. The action runs on the main thread and is
// handed the hot key itself (the "sender").
struct HotKey {
    QString identifier;
    HotKeyCombination combination;
    std::function<void(const HotKey&)> action;
};

// The registration centre of global hot keys.
class HotKeyCenter {
public:
    virtual ~HotKeyCenter() = default;

    // Registers the hot key; a hot key already registered under the same
    // identifier is replaced. False when the system refuses the combination
    // (for example another program holds it); the hot key is then inactive.
    virtual bool registerHotKey(std::shared_ptr<HotKey> hotKey) = 0;
    // Removes exactly this hot key, when it is registered.
    virtual void unregisterHotKey(const std::shared_ptr<HotKey>& hotKey) = 0;
    // Removes the hot key registered under the identifier, when there is one.
    virtual void unregisterHotKey(const QString& identifier) = 0;
    // Whether the system would let us take the combination now (a hot key of
    // our own that already holds it counts as free).
    virtual bool canRegister(const HotKeyCombination& combination) const = 0;
};
