#pragma once

#include "platform/Keychain.h"

#include <QByteArray>
#include <QMap>

// A keychain in memory, so that benchmarks do not count the Secret
// Service's answer time.
class MemoryKeychain final : public Keychain {
public:
    Lookup findSecret(const QString& service, const QString& account) override;
    bool addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                   QString* errorDescription = nullptr) override;

private:
    QMap<QString, QByteArray> m_items;
};
