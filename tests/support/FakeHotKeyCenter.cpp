/*
 * Keeps hot keys in a list, in order of registration, and lets a test press them. The register and
 * unregister methods change the list, and refuse() names combinations to turn down from then on.
 * Both fire() overloads collect the matching keys and hand them to run(), which calls their
 * actions and returns how many ran.
 */
#include "support/FakeHotKeyCenter.h"

bool FakeHotKeyCenter::registerHotKey(std::shared_ptr<HotKey> hotKey)
{
    // Counts every call, also those with a null or refused hot key.
    ++m_registerCalls;
    if (!hotKey)
        return false;
    // The old holder of the identifier goes before the refusal check, so a refused registration
    // leaves the identifier without a hot key.
    unregisterHotKey(hotKey->identifier);
    if (m_refused.contains(hotKey->combination))
        return false;
    m_registered.append(std::move(hotKey));
    return true;
}

void FakeHotKeyCenter::unregisterHotKey(const std::shared_ptr<HotKey>& hotKey)
{
    // Compares pointers: another object with the same identifier stays registered.
    m_registered.removeAll(hotKey);
}

void FakeHotKeyCenter::unregisterHotKey(const QString& identifier)
{
    m_registered.removeIf(
        [&](const std::shared_ptr<HotKey>& hotKey) { return hotKey->identifier == identifier; });
}

bool FakeHotKeyCenter::canRegister(const HotKeyCombination& combination) const
{
    return !m_refused.contains(combination);
}

void FakeHotKeyCenter::refuse(const HotKeyCombination& combination)
{
    // Hot keys already registered with this combination stay and can still be fired.
    m_refused.append(combination);
}

std::shared_ptr<HotKey> FakeHotKeyCenter::registered(const QString& identifier) const
{
    for (const std::shared_ptr<HotKey>& hotKey : m_registered) {
        if (hotKey->identifier == identifier)
            return hotKey;
    }
    return nullptr;
}

QStringList FakeHotKeyCenter::identifiers() const
{
    QStringList result;
    for (const std::shared_ptr<HotKey>& hotKey : m_registered)
        result.append(hotKey->identifier);
    return result;
}

int FakeHotKeyCenter::fire(const QString& identifier)
{
    // A list of its own, so that actions may register or unregister while run() loops; the shared
    // pointers keep the hot keys alive.
    QList<std::shared_ptr<HotKey>> matching;
    for (const std::shared_ptr<HotKey>& hotKey : std::as_const(m_registered)) {
        if (hotKey->identifier == identifier)
            matching.append(hotKey);
    }
    return run(matching);
}

int FakeHotKeyCenter::fire(const HotKeyCombination& combination)
{
    QList<std::shared_ptr<HotKey>> matching;
    for (const std::shared_ptr<HotKey>& hotKey : std::as_const(m_registered)) {
        if (hotKey->combination == combination)
            matching.append(hotKey);
    }
    return run(matching);
}

int FakeHotKeyCenter::run(const QList<std::shared_ptr<HotKey>>& hotKeys)
{
    // With two keys on one combination, where the first action unregisters the second, the result
    // is 1.
    int ran = 0;
    for (const std::shared_ptr<HotKey>& hotKey : hotKeys) {
        // An earlier action of the same press may have unregistered it.
        if (!m_registered.contains(hotKey) || !hotKey->action)
            continue;
        hotKey->action(*hotKey);
        ++ran;
    }
    return ran;
}
