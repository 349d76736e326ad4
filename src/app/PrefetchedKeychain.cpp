/*
 * Runs one keychain lookup on a background thread and hands its answer out once. Every call waits
 * for that thread first, so this object does not use the wrapped keychain from two threads at
 * once.
 */
#include "app/PrefetchedKeychain.h"

#include <system_error>
#include <utility>

PrefetchedKeychain::PrefetchedKeychain(Keychain& keychain, const QString& service, const QString& account)
    : m_keychain(keychain), m_service(service), m_account(account)
{
    try {
        // The names are copied because the thread may still run after the constructor's arguments
        // are gone; the keychain is only referred to.
        m_early = std::async(std::launch::async, [&keychain, service, account] {
            return keychain.findSecret(service, account);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the lookup is made when it is asked for.
    }
}

PrefetchedKeychain::~PrefetchedKeychain()
{
    finishEarlyLookup();
}

void PrefetchedKeychain::finishEarlyLookup()
{
    // get() leaves the future invalid, so later calls skip this, as they do when no thread was
    // started.
    if (m_early.valid())
        m_earlyAnswer = m_early.get();
}

Keychain::Lookup PrefetchedKeychain::findSecret(const QString& service, const QString& account)
{
    finishEarlyLookup();
    if (m_earlyAnswer && service == m_service && account == m_account) {
        // Used up by the first matching lookup; the next one asks the keychain afresh.
        Lookup answer = std::move(*m_earlyAnswer);
        m_earlyAnswer.reset();
        return answer;
    }
    return m_keychain.findSecret(service, account);
}

bool PrefetchedKeychain::addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                                   QString* errorDescription)
{
    finishEarlyLookup();
    // What the early lookup found is past now.
    if (service == m_service && account == m_account)
        m_earlyAnswer.reset();
    return m_keychain.addSecret(service, account, secret, errorDescription);
}
