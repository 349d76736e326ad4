#pragma once

#include "platform/Keychain.h"

#include <QString>
#include <future>
#include <optional>

// A keychain whose lookup of one item starts at once, on a thread of its
// own, so that the Secret Service's answer (a D-Bus session and its key
// exchange: a good part of the start) comes while the program sets itself
// up. The first lookup of that item takes the early answer; every other
// call goes to the keychain, on the caller's thread, once the early lookup
// is over. The keychain must outlive this object.
class PrefetchedKeychain final : public Keychain {
public:
    PrefetchedKeychain(Keychain& keychain, const QString& service, const QString& account);
    ~PrefetchedKeychain() override;
    PrefetchedKeychain(const PrefetchedKeychain&) = delete;
    PrefetchedKeychain& operator=(const PrefetchedKeychain&) = delete;

    Lookup findSecret(const QString& service, const QString& account) override;
    bool addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                   QString* errorDescription = nullptr) override;

private:
    void finishEarlyLookup();

    Keychain& m_keychain;
    const QString m_service;
    const QString m_account;
    std::future<Lookup> m_early;
    std::optional<Lookup> m_earlyAnswer;
};
