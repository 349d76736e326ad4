#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseSetup.h"
#include "persistence/SharedDatabase.h"
#include "platform/SqlDatabase.h"
#include "support/FakeKeychain.h"
#include "support/FolderSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DatabaseSetup : public ::testing::Test {
protected:
    DatabaseSetup()
    {
        options.service = QStringLiteral("test.service");
        options.folder = QDir(folder.path()).filePath(QStringLiteral("data"));
    }
    ~DatabaseSetup() override { SharedDatabase::reset(); }

    QByteArray storedKey() const { return keychain.item(options.service, options.account); }
    QString path() const { return databaseFilePath(options); }

    QTemporaryDir folder;
    DatabaseSetupOptions options;
    FakeKeychain keychain;
};

TEST_F(DatabaseSetup, FirstLaunchCreatesTheKeyAndTheFileAndSecondLaunchReusesThem)
{
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    EXPECT_EQ(keychain.addCalls, 1);
    const QByteArray key = storedKey();
    EXPECT_EQ(key.size(), 64);
    EXPECT_TRUE(QFile::exists(path()));

    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = QStringLiteral("kept");
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    SharedDatabase::reset();

    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    EXPECT_EQ(keychain.addCalls, 1);
    EXPECT_EQ(storedKey(), key);
    const auto read = ClipBoardDao::shared().findByKey(entry->key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->clipData, QStringLiteral("kept"));
}

TEST_F(DatabaseSetup, DefaultsAreTheProgramsOwn)
{
    const DatabaseSetupOptions defaults;
    EXPECT_EQ(defaults.service, QStringLiteral("com.morvane.Tovaly"));
    EXPECT_EQ(defaults.account, QStringLiteral("Tovaly.key"));
    EXPECT_TRUE(databaseFilePath(defaults).endsWith(QStringLiteral("/Tovaly.db")));
}

TEST_F(DatabaseSetup, AKeyWithoutAFileGetsANewFile)
{
    keychain.setItem(options.service, options.account, QByteArray(64, 'k'));
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    EXPECT_EQ(keychain.addCalls, 0);
    EXPECT_TRUE(QFile::exists(path()));
}

// The keyring may only seem empty (locked, not started): a new key would
// make the existing history unreadable for good.
TEST_F(DatabaseSetup, AFileWithoutAKeyIsFatalAndNothingIsWritten)
{
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    SharedDatabase::reset();
    keychain.removeItem(options.service, options.account);
    const int adds = keychain.addCalls;
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::KeyUnreadable);
    EXPECT_EQ(keychain.addCalls, adds);
    EXPECT_FALSE(keychain.hasItem(options.service, options.account));
    EXPECT_EQ(FolderSnapshot::of(options.folder), before);
    EXPECT_FALSE(SharedDatabase::connection());
}

TEST_F(DatabaseSetup, AKeychainThatFailsIsFatalAndNothingIsWritten)
{
    keychain.failFinds = true;
    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::KeyUnreadable);
    EXPECT_EQ(keychain.addCalls, 0);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(DatabaseSetup, AKeyThatCannotBeStoredIsFatalAndNoFileIsMade)
{
    keychain.failAdds = true;
    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::KeyUnreadable);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(DatabaseSetup, AKeyOfAnotherLengthIsFatalAndTheItemStays)
{
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    SharedDatabase::reset();
    const QByteArray handWritten("a key somebody typed in by hand");
    keychain.setItem(options.service, options.account, handWritten);
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::KeyUnreadable);
    EXPECT_EQ(storedKey(), handWritten);
    EXPECT_EQ(FolderSnapshot::of(options.folder), before);
}

TEST_F(DatabaseSetup, AFileThatTheKeyDoesNotOpenIsFatalAndStaysAsItIs)
{
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    SharedDatabase::reset();
    keychain.setItem(options.service, options.account, QByteArray(64, 'w'));
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::DatabaseUnreadable);
    EXPECT_EQ(FolderSnapshot::of(options.folder), before);
    EXPECT_FALSE(SharedDatabase::connection());
}

TEST_F(DatabaseSetup, AFileOfANewerVersionIsFatalAndStaysAsItIs)
{
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    ASSERT_TRUE(SharedDatabase::connection()->execute("PRAGMA user_version = 2"));
    SharedDatabase::reset();
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::DatabaseUnreadable);
    EXPECT_EQ(FolderSnapshot::of(options.folder), before);
}

TEST_F(DatabaseSetup, AFolderThatCannotBeMadeIsFatal)
{
    QFile blocker(options.folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::DatabaseUnreadable);
}

TEST(DatabaseSetupDetail, NamesTheFatalAlertsText)
{
    EXPECT_TRUE(fatalErrorDetail(DatabaseSetupResult::Opened).isEmpty());
    EXPECT_EQ(fatalErrorDetail(DatabaseSetupResult::KeyUnreadable), qtTrId("msg.error-read-db-key"));
    EXPECT_EQ(fatalErrorDetail(DatabaseSetupResult::DatabaseUnreadable), qtTrId("msg.error-read-db"));
    // Both have an English text in the string table.
    EXPECT_NE(qtTrId("msg.error-read-db-key"), QStringLiteral("msg.error-read-db-key"));
    EXPECT_NE(qtTrId("msg.error-read-db"), QStringLiteral("msg.error-read-db"));
}

} // namespace
