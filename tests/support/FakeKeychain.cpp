/*
 * Keeps the secrets in one map under the (service, account) pair. The keychain calls and the
 * test's helpers share it, so findSecret() sees what setItem() stored, and item() reads back what
 * addSecret() wrote.
 */
#include "support/FakeKeychain.h"

Keychain::Lookup FakeKeychain::findSecret(const QString& service, const QString& account)
{
    ++findCalls;
    Lookup lookup;
    // The switch is tested before the map, so even an existing item gives Failed, not NotFound;
    // the call has been counted by then.
    if (failFinds) {
        lookup.status = Status::Failed;
        lookup.errorDescription = QStringLiteral("the keyring is locked");
        return lookup;
    }
    const auto it = m_items.constFind({service, account});
    if (it == m_items.constEnd()) {
        lookup.status = Status::NotFound;
        return lookup;
    }
    lookup.status = Status::Found;
    lookup.secret = SecretBytes(it->constData(), it->size());
    return lookup;
}

bool FakeKeychain::addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                             QString* errorDescription)
{
    ++addCalls;
    if (failAdds) {
        if (errorDescription)
            *errorDescription = QStringLiteral("refused");
        return false;
    }
    // An existing secret for the same pair is replaced, and that counts as success.
    m_items.insert({service, account}, QByteArray(secret.data(), secret.size()));
    return true;
}

void FakeKeychain::setItem(const QString& service, const QString& account, const QByteArray& secret)
{
    m_items.insert({service, account}, secret);
}

void FakeKeychain::removeItem(const QString& service, const QString& account)
{
    m_items.remove({service, account});
}

bool FakeKeychain::hasItem(const QString& service, const QString& account) const
{
    return m_items.contains({service, account});
}

QByteArray FakeKeychain::item(const QString& service, const QString& account) const
{
    // A missing item reads as an empty array; hasItem() tells the two apart.
    return m_items.value({service, account});
}
