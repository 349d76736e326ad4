#pragma once

#include "platform/HotKeyCenter.h"

#include <QList>
#include <QStringList>
#include <memory>

// A hot-key centre without a keyboard. Records what is registered, refuses
// the combinations a test says another program holds, and fires hot keys
// the way the real centre does: over a copy of the matching hot keys, each
// still registered when its turn comes, handed itself as the sender (but at
// once, not on a later turn of the event loop).
class FakeHotKeyCenter final : public HotKeyCenter {
public:
    bool registerHotKey(std::shared_ptr<HotKey> hotKey) override;
    void unregisterHotKey(const std::shared_ptr<HotKey>& hotKey) override;
    void unregisterHotKey(const QString& identifier) override;
    bool canRegister(const HotKeyCombination& combination) const override;

    // Another program holds the combination: registering it fails.
    void refuse(const HotKeyCombination& combination);

    // The hot key registered under the identifier, or null.
    std::shared_ptr<HotKey> registered(const QString& identifier) const;
    const QList<std::shared_ptr<HotKey>>& registeredHotKeys() const { return m_registered; }
    QStringList identifiers() const;
    // Every registration asked for, refused ones included.
    int registerCalls() const { return m_registerCalls; }

    // Presses: run the actions of the hot keys registered under the
    // identifier or on the combination. Returns how many ran.
    int fire(const QString& identifier);
    int fire(const HotKeyCombination& combination);

private:
    int run(const QList<std::shared_ptr<HotKey>>& hotKeys);

    QList<std::shared_ptr<HotKey>> m_registered;
    QList<HotKeyCombination> m_refused;
    int m_registerCalls = 0;
};
