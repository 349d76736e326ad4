/*
 * Checks the keychain against a second route to the same store. What the keychain adds is read
 * back with SecretTool, and what SecretTool stores is looked up through the keychain, so both must
 * agree on the service and account attributes. The fixture holds one service name and one account
 * per test.
 */
#include "platform/SecretServiceKeychain.h"
#include "support/SecretTool.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

class SecretServiceKeychainTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so an item added by a broken test is still cleared. The
    // two strings are members and outlive this body.
    ~SecretServiceKeychainTest() override { SecretTool::clear(service, account); }

    QString service = SecretTool::uniqueService();
    QString account = QStringLiteral("Tovaly.key");
    SecretServiceKeychain keychain;
};

TEST_F(SecretServiceKeychainTest, AMissingItemIsNotFound)
{
    const Keychain::Lookup lookup = keychain.findSecret(service, account);
    EXPECT_EQ(lookup.status, Keychain::Status::NotFound) << lookup.errorDescription.toStdString();
    EXPECT_TRUE(lookup.secret.isEmpty());
}

TEST_F(SecretServiceKeychainTest, AddsOneItemWithTheTwoAttributesThatOthersFind)
{
    const QByteArray secret("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01");
    QString error;
    ASSERT_TRUE(keychain.addSecret(service, account, SecretBytes(secret.constData(), secret.size()), &error))
        << error.toStdString();
    // The whole list is compared, so a second item under the same attributes fails here too.
    EXPECT_EQ(SecretTool::secrets(service, account), QList<QByteArray>{secret});

    const Keychain::Lookup lookup = keychain.findSecret(service, account);
    ASSERT_EQ(lookup.status, Keychain::Status::Found);
    EXPECT_EQ(QByteArray(lookup.secret.data(), lookup.secret.size()), secret);
    // Another account of the same service is another item.
    EXPECT_EQ(keychain.findSecret(service, QStringLiteral("other")).status, Keychain::Status::NotFound);
}

TEST_F(SecretServiceKeychainTest, FindsItemsOthersStoredAndGivesTheirBytesAsTheyAre)
{
    // The length 14 takes in the 13 written bytes and the literal's closing NUL, so a zero byte
    // has to survive along with the bytes that are not UTF-8.
    const QByteArray notUtf8("\xff\xfe not text \xc3", 14);
    ASSERT_TRUE(SecretTool::store(service, account, notUtf8));
    const Keychain::Lookup lookup = keychain.findSecret(service, account);
    ASSERT_EQ(lookup.status, Keychain::Status::Found);
    EXPECT_EQ(QByteArray(lookup.secret.data(), lookup.secret.size()), notUtf8);
}

} // namespace
