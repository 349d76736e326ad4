/*
 * Keeps secrets in a map under a joined service and account name, for as long as the object lives.
 */
#include "support/MemoryKeychain.h"

namespace {
QString itemName(const QString& service, const QString& account)
{
    return service + QLatin1Char('/') + account;
}
} // namespace

Keychain::Lookup MemoryKeychain::findSecret(const QString& service, const QString& account)
{
    Lookup lookup;
    const auto it = m_items.constFind(itemName(service, account));
    // An unknown item is reported by the status alone; the secret stays as Lookup made it.
    lookup.status = it == m_items.constEnd() ? Status::NotFound : Status::Found;
    if (it != m_items.constEnd())
        lookup.secret = SecretBytes(it->constData(), it->size());
    return lookup;
}

bool MemoryKeychain::addSecret(const QString& service, const QString& account, const SecretBytes& secret, QString*)
{
    // Adding an item again replaces its secret and still succeeds.
    m_items.insert(itemName(service, account), QByteArray(secret.data(), secret.size()));
    return true;
}
