#pragma once

#include "platform/Keychain.h"

// The keychain over the freedesktop Secret Service (libsecret): items with
// the attributes "service" and "account" in the default collection.
class SecretServiceKeychain final : public Keychain {
public:
    Lookup findSecret(const QString& service, const QString& account) override;
    bool addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                   QString* errorDescription = nullptr) override;
};
