/*
 * Runs the database setup against the Secret Service of a desktop session and looks at the keyring
 * from outside through SecretTool. A test launches, inspects the stored items and the data folder,
 * and may change an item before or between launches. SharedDatabase is global state, so it is
 * reset before each launch and after each test.
 */
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseSetup.h"
#include "persistence/SharedDatabase.h"
#include "platform/SecretServiceKeychain.h"
#include "support/FolderSnapshot.h"
#include "support/SecretTool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Launches against the Secret Service of the test desktop, with a service
// name of their own so that no run sees another's item.
class DatabaseSetupDesktop : public ::testing::Test {
protected:
    DatabaseSetupDesktop()
    {
        options.service = SecretTool::uniqueService();
        options.folder = QDir(folder.path()).filePath(QStringLiteral("Tovaly"));
    }
    // The shared connection has to go first: the temporary folder that holds its file is deleted
    // with the members, after this body.
    ~DatabaseSetupDesktop() override
    {
        SharedDatabase::reset();
        SecretTool::clear(options.service, options.account);
    }

    // Dropping the connection first makes a repeated call start from the file and the keyring
    // alone, as a new process would.
    DatabaseSetupResult launch()
    {
        SharedDatabase::reset();
        return setupDatabase(keychain, options);
    }
    QList<QByteArray> items() const { return SecretTool::secrets(options.service, options.account); }

    QTemporaryDir folder;
    DatabaseSetupOptions options;
    SecretServiceKeychain keychain;
};

TEST_F(DatabaseSetupDesktop, FirstLaunchCreatesOneKeyItemAndTheSecondReusesIt)
{
    ASSERT_TRUE(items().isEmpty());
    ASSERT_EQ(launch(), DatabaseSetupResult::Opened);
    const QList<QByteArray> created = items();
    ASSERT_EQ(created.size(), 1);
    static const QRegularExpression lettersAndDigits(QStringLiteral("^[A-Za-z0-9]{64}$"));
    EXPECT_TRUE(lettersAndDigits.match(QString::fromLatin1(created.first())).hasMatch());
    EXPECT_TRUE(QFile::exists(databaseFilePath(options)));

    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = QStringLiteral("from the first launch");
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));

    // Reading the entry back after this launch shows that the stored key still opens the file, not
    // merely that the item is unchanged.
    ASSERT_EQ(launch(), DatabaseSetupResult::Opened);
    EXPECT_EQ(items(), created);
    const auto read = ClipBoardDao::shared().findByKey(entry->key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->clipData, entry->clipData);
}

TEST_F(DatabaseSetupDesktop, AnItemThatIsNotUtf8IsFatalAndStaysUnchanged)
{
    // 60 + 4 = 64 bytes, the right length, so only the encoding can make the key unusable.
    const QByteArray notUtf8 = QByteArray(60, 'a') + QByteArray("\xff\xfe\xfd\xfc", 4);
    ASSERT_TRUE(SecretTool::store(options.service, options.account, notUtf8));

    EXPECT_EQ(launch(), DatabaseSetupResult::KeyUnusable);
    EXPECT_EQ(items(), QList<QByteArray>{notUtf8});
    EXPECT_FALSE(QFile::exists(databaseFilePath(options)));
}

TEST_F(DatabaseSetupDesktop, TheItemRemovedWhileTheFileStaysIsFatalWithNothingWritten)
{
    ASSERT_EQ(launch(), DatabaseSetupResult::Opened);
    SharedDatabase::reset();
    ASSERT_TRUE(SecretTool::clear(options.service, options.account));
    ASSERT_TRUE(items().isEmpty());
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    // The second attempt would expose a first one that left something behind.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(launch(), DatabaseSetupResult::KeyMissing);
        EXPECT_TRUE(items().isEmpty());
        EXPECT_EQ(FolderSnapshot::of(options.folder), before);
    }
}

} // namespace
