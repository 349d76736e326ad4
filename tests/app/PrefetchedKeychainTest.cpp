/*
 * Checks that a keychain wrapper made for one service and account looks that item up early on
 * another thread and gives that answer to the first matching lookup. A fake keychain behind a
 * recorder supplies the items and notes the thread of each lookup. The tests set up the fake
 * before making the wrapper, since the early lookup may run from then on.
 */
#include "app/PrefetchedKeychain.h"

#include "support/FakeKeychain.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QString SERVICE = QStringLiteral("test.service");
const QString ACCOUNT = QStringLiteral("Tovaly.key");

// The fake, noting on which thread each lookup ran.
class ThreadNotingKeychain final : public Keychain {
public:
    Lookup findSecret(const QString& service, const QString& account) override
    {
        {
            // Lookups can come from two threads, so the append is guarded; the lock ends before
            // the fake is asked.
            const std::lock_guard<std::mutex> lock(m_mutex);
            lookupThreads.push_back(std::this_thread::get_id());
        }
        return fake.findSecret(service, account);
    }
    bool addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                   QString* errorDescription) override
    {
        return fake.addSecret(service, account, secret, errorDescription);
    }

    FakeKeychain fake;
    std::vector<std::thread::id> lookupThreads;

private:
    std::mutex m_mutex;
};

QByteArray bytes(const SecretBytes& secret)
{
    // The bytes are copied with their length, so the result outlives a temporary secret and may
    // hold zeros.
    return QByteArray(secret.data(), secret.size());
}

TEST(PrefetchedKeychain, TheFirstLookupOfTheItemTakesTheAnswerFoundOnAnotherThread)
{
    ThreadNotingKeychain keychain;
    keychain.fake.setItem(SERVICE, ACCOUNT, QByteArray(64, 'k'));
    PrefetchedKeychain prefetched(keychain, SERVICE, ACCOUNT);

    const Keychain::Lookup first = prefetched.findSecret(SERVICE, ACCOUNT);
    EXPECT_EQ(first.status, Keychain::Status::Found);
    EXPECT_EQ(bytes(first.secret), QByteArray(64, 'k'));
    // One lookup in all shows that the first call was answered from the early one and did not ask
    // again.
    ASSERT_EQ(keychain.lookupThreads.size(), 1u);
    EXPECT_NE(keychain.lookupThreads[0], std::this_thread::get_id());

    // Later lookups ask the keychain again, here.
    keychain.fake.setItem(SERVICE, ACCOUNT, QByteArray(64, 'n'));
    // The changed value tells the two answers apart: a reused early answer would give 64 times k.
    EXPECT_EQ(bytes(prefetched.findSecret(SERVICE, ACCOUNT).secret), QByteArray(64, 'n'));
    ASSERT_EQ(keychain.lookupThreads.size(), 2u);
    EXPECT_EQ(keychain.lookupThreads[1], std::this_thread::get_id());
}

TEST(PrefetchedKeychain, OtherItemsAndAddsGoToTheKeychain)
{
    ThreadNotingKeychain keychain;
    keychain.fake.setItem(SERVICE, QStringLiteral("other"), QByteArray("o"));
    PrefetchedKeychain prefetched(keychain, SERVICE, ACCOUNT);

    EXPECT_EQ(bytes(prefetched.findSecret(SERVICE, QStringLiteral("other")).secret), QByteArray("o"));

    // A key added after the early lookup found none is found next time.
    const SecretBytes key(QByteArray(64, 'a').constData(), 64);
    EXPECT_TRUE(prefetched.addSecret(SERVICE, ACCOUNT, key));
    // Nobody has taken the early answer yet, so this also shows that an add keeps an outdated "not
    // found" from being handed out.
    const Keychain::Lookup lookup = prefetched.findSecret(SERVICE, ACCOUNT);
    EXPECT_EQ(lookup.status, Keychain::Status::Found);
    EXPECT_EQ(bytes(lookup.secret), QByteArray(64, 'a'));
}

TEST(PrefetchedKeychain, AFailureIsHandedOnAsIs)
{
    ThreadNotingKeychain keychain;
    // Set before the wrapper exists, so that the early lookup already fails.
    keychain.fake.failFinds = true;
    PrefetchedKeychain prefetched(keychain, SERVICE, ACCOUNT);
    EXPECT_EQ(prefetched.findSecret(SERVICE, ACCOUNT).status, Keychain::Status::Failed);
}

} // namespace
