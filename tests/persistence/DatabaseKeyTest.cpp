/*
 * Checks how the database key is made and how it is fetched from a keychain. The generator is run
 * with its own random source and with scripted ones, which make an even spread and a failing
 * source testable. The fetch runs against a FakeKeychain that a test fills or tells to fail
 * beforehand; the returned key, the reported failure and the count of add calls then show which
 * path was taken. A new key is added only when the item is absent and creation is allowed.
 */
#include "persistence/DatabaseKey.h"
#include "support/FakeKeychain.h"

#include <QByteArray>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString SERVICE = QStringLiteral("com.morvane.Tovaly");
const QString ACCOUNT = QStringLiteral("Tovaly.key");

QByteArray bytes(const SecretBytes& secret)
{
    return QByteArray(secret.data(), secret.size());
}

// True for an empty text too, so callers check the length separately.
bool allFromAlphabet(const QByteArray& text)
{
    for (char c : text) {
        if (DATABASE_KEY_ALPHABET.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

TEST(GenerateRandomCharacters, GivesSixtyFourLettersAndDigitsThatDifferEachTime)
{
    const auto first = generateRandomCharacters(DATABASE_KEY_LENGTH, DATABASE_KEY_ALPHABET);
    const auto second = generateRandomCharacters(DATABASE_KEY_LENGTH, DATABASE_KEY_ALPHABET);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 64);
    EXPECT_TRUE(allFromAlphabet(bytes(*first)));
    EXPECT_FALSE(*first == *second);
}

// Every byte value once per round: without the rejection of bytes 248..255
// the first eight characters would come up five times per round, the rest
// four times.
TEST(GenerateRandomCharacters, DrawsUniformlyWithoutModuloBias)
{
    unsigned next = 0;
    // Captures next by reference, so the byte sequence runs on across calls, whatever chunk size
    // the generator asks for.
    const RandomBytesSource everyByteInTurn = [&](unsigned char* buffer, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            buffer[i] = static_cast<unsigned char>(next++ % 256);
        return true;
    };
    const qsizetype rounds = 50;
    // 248 of the 256 bytes in a round are usable, so 248 * 50 = 12400 characters take 50 full
    // rounds, and each of the 62 characters is due 4 * 50 = 200 times.
    const auto characters = generateRandomCharacters(248 * rounds, DATABASE_KEY_ALPHABET, everyByteInTurn);
    ASSERT_TRUE(characters);
    std::map<char, int> counts;
    for (char c : bytes(*characters))
        ++counts[c];
    // Needed before the loop, which visits only characters that occurred and would miss an absent
    // one.
    ASSERT_EQ(counts.size(), 62u);
    for (const auto& [character, count] : counts)
        EXPECT_EQ(count, 4 * rounds) << character;
}

TEST(GenerateRandomCharacters, EdgeCases)
{
    // Asking for nothing succeeds with an empty secret; an empty alphabet or a failing source
    // gives no result at all.
    const auto empty = generateRandomCharacters(0, DATABASE_KEY_ALPHABET);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());

    EXPECT_FALSE(generateRandomCharacters(64, ""));
    const RandomBytesSource failing = [](unsigned char*, std::size_t) { return false; };
    EXPECT_FALSE(generateRandomCharacters(64, DATABASE_KEY_ALPHABET, failing));

    const auto single = generateRandomCharacters(10, "x");
    ASSERT_TRUE(single);
    EXPECT_EQ(bytes(*single), QByteArray(10, 'x'));
}

TEST(GetDatabaseKey, ReadsAStoredKeyAndAddsNothing)
{
    FakeKeychain keychain;
    const QByteArray stored(64, 'K');
    keychain.setItem(SERVICE, ACCOUNT, stored);
    for (bool mayCreate : {true, false}) {
        const auto key = getDatabaseKey(keychain, SERVICE, ACCOUNT, mayCreate);
        ASSERT_TRUE(key);
        EXPECT_EQ(bytes(*key), stored);
    }
    EXPECT_EQ(keychain.addCalls, 0);
}

TEST(GetDatabaseKey, CreatesAndStoresANewKeyOnlyWhenAllowed)
{
    FakeKeychain keychain;
    DatabaseKeyFailure failure{};
    EXPECT_FALSE(getDatabaseKey(keychain, SERVICE, ACCOUNT, false, &failure));
    EXPECT_EQ(failure, DatabaseKeyFailure::Missing);
    EXPECT_EQ(keychain.addCalls, 0);

    // The refused call above left the keychain empty, so this one goes through creation and
    // accounts for the single add.
    const auto key = getDatabaseKey(keychain, SERVICE, ACCOUNT, true);
    ASSERT_TRUE(key);
    EXPECT_EQ(keychain.addCalls, 1);
    EXPECT_EQ(keychain.item(SERVICE, ACCOUNT), bytes(*key));
    EXPECT_EQ(key->size(), 64);
    EXPECT_TRUE(allFromAlphabet(bytes(*key)));
}

struct UnusableItem {
    const char* name;
    QByteArray secret;
};

class GetDatabaseKeyUnusableItem : public ::testing::TestWithParam<UnusableItem> {};

// An item that is there but holds no usable key is never replaced, even when
// creating a key would be allowed.
TEST_P(GetDatabaseKeyUnusableItem, FailsAndLeavesTheItemAsItIs)
{
    FakeKeychain keychain;
    keychain.setItem(SERVICE, ACCOUNT, GetParam().secret);
    DatabaseKeyFailure failure{};
    EXPECT_FALSE(getDatabaseKey(keychain, SERVICE, ACCOUNT, true, &failure));
    EXPECT_EQ(failure, DatabaseKeyFailure::Unusable);
    EXPECT_EQ(keychain.addCalls, 0);
    EXPECT_EQ(keychain.item(SERVICE, ACCOUNT), GetParam().secret);
}

// The first two are 64 bytes long, 62 + 2 and 63 + 1, so only their encoding can fail them: 0xff
// occurs nowhere in UTF-8, and 0xc3 needs a second byte after it. The next two miss the length by
// one on either side.
INSTANTIATE_TEST_SUITE_P(
    Items, GetDatabaseKeyUnusableItem,
    ::testing::Values(UnusableItem{"NotUtf8", QByteArray(62, 'a') + QByteArray("\xff\xfe", 2)},
                      UnusableItem{"TruncatedUtf8", QByteArray(63, 'a') + QByteArray("\xc3", 1)},
                      UnusableItem{"TooShort", QByteArray(63, 'a')}, UnusableItem{"TooLong", QByteArray(65, 'a')},
                      UnusableItem{"Empty", QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetDatabaseKey, AKeychainThatFailsIsNotTakenForAMissingItem)
{
    FakeKeychain keychain;
    keychain.failFinds = true;
    DatabaseKeyFailure failure{};
    // Creation is allowed here, so a failed lookup read as absence would show up as an add.
    EXPECT_FALSE(getDatabaseKey(keychain, SERVICE, ACCOUNT, true, &failure));
    EXPECT_EQ(failure, DatabaseKeyFailure::KeyringFailed);
    EXPECT_EQ(keychain.addCalls, 0);
}

TEST(GetDatabaseKey, FailsWhenTheNewKeyCannotBeStored)
{
    FakeKeychain keychain;
    keychain.failAdds = true;
    DatabaseKeyFailure failure{};
    EXPECT_FALSE(getDatabaseKey(keychain, SERVICE, ACCOUNT, true, &failure));
    EXPECT_EQ(failure, DatabaseKeyFailure::KeyringFailed);
    // The attempt counts although it failed. The new key is not handed out, as data encrypted with
    // it could not be opened at the next launch.
    EXPECT_EQ(keychain.addCalls, 1);
}

TEST(IsUsableDatabaseKey, AcceptsSixtyFourBytesOfUtf8)
{
    // 62 + 2 bytes make 64 bytes but 63 characters: the length is counted in bytes, and a usable
    // key need not keep to the generator's alphabet.
    const QByteArray multibyte = QByteArray(62, 'a') + QByteArray("\xc3\xa9"); // é
    EXPECT_TRUE(isUsableDatabaseKey(SecretBytes(multibyte.constData(), multibyte.size())));
}

} // namespace
