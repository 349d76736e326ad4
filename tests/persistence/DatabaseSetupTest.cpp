/*
 * Exercises the setup that joins a key from the keychain with the database file it opens, and the
 * text that describes a failure. Several cases launch once to get a real key and file, reset the
 * shared connection, spoil one part and launch again. Beside the expected result they check that
 * the failure changed nothing, by the add count, the stored item or a snapshot of the folder. The
 * detail tests open no database and compare the message with the string table.
 */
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
        // This folder lies one level below the temporary one and does not exist yet, so the setup
        // has to make it.
        options.folder = QDir(folder.path()).filePath(QStringLiteral("data"));
    }
    // Runs before the members are destroyed, so the connection is gone before the temporary folder
    // and its file are deleted.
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
    // Ends the first launch; the second has to open the file anew with the stored key.
    SharedDatabase::reset();

    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    // The counter runs on over both launches, so 1 means that the second added nothing.
    EXPECT_EQ(keychain.addCalls, 1);
    EXPECT_EQ(storedKey(), key);
    const auto read = ClipBoardDao::shared().findByKey(entry->key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->clipData, QStringLiteral("kept"));
}

// Pins the defaults: under another service, account or file name an existing installation would no
// longer find its key or its history.
TEST_F(DatabaseSetup, DefaultsAreTheProgramsOwn)
{
    const DatabaseSetupOptions defaults;
    EXPECT_EQ(defaults.service, QStringLiteral("com.morvane.Tovaly"));
    EXPECT_EQ(defaults.account, QStringLiteral("Tovaly.key"));
    EXPECT_TRUE(databaseFilePath(defaults).endsWith(QStringLiteral("/Tovaly.db")));
}

TEST_F(DatabaseSetup, AKeyWithoutAFileGetsANewFile)
{
    // Sixty-four ASCII letters are usable as a key, so the item is taken as it is and nothing is
    // added.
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
    // The connection is closed before the snapshot is taken, so it cannot change the folder
    // between the two snapshots.
    SharedDatabase::reset();
    keychain.removeItem(options.service, options.account);
    // The first launch already added a key, so the later check is against this count and not
    // against zero.
    const int adds = keychain.addCalls;
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::KeyMissing);
    EXPECT_EQ(keychain.addCalls, adds);
    EXPECT_FALSE(keychain.hasItem(options.service, options.account));
    EXPECT_EQ(FolderSnapshot::of(options.folder), before);
    EXPECT_FALSE(SharedDatabase::connection());
}

TEST_F(DatabaseSetup, AKeychainThatFailsIsFatalAndNothingIsWritten)
{
    keychain.failFinds = true;
    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::KeyringFailed);
    EXPECT_EQ(keychain.addCalls, 0);
    EXPECT_FALSE(QFile::exists(path()));
}

// The key has to be stored before the file is made; the other way round, a failed store would
// leave a file that nothing can open.
TEST_F(DatabaseSetup, AKeyThatCannotBeStoredIsFatalAndNoFileIsMade)
{
    keychain.failAdds = true;
    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::KeyringFailed);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(DatabaseSetup, AKeyOfAnotherLengthIsFatalAndTheItemStays)
{
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    SharedDatabase::reset();
    // 31 bytes instead of 64: reported as unusable, neither padded nor replaced.
    const QByteArray handWritten("a key somebody typed in by hand");
    keychain.setItem(options.service, options.account, handWritten);
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::KeyUnusable);
    EXPECT_EQ(storedKey(), handWritten);
    EXPECT_EQ(FolderSnapshot::of(options.folder), before);
}

TEST_F(DatabaseSetup, AFileThatTheKeyDoesNotOpenIsFatalAndStaysAsItIs)
{
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    SharedDatabase::reset();
    // Right in length and encoding, so it passes the key checks and the failure comes only when
    // the file is opened with it.
    keychain.setItem(options.service, options.account, QByteArray(64, 'w'));
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::NotReadable);
    EXPECT_EQ(FolderSnapshot::of(options.folder), before);
    EXPECT_FALSE(SharedDatabase::connection());
}

TEST_F(DatabaseSetup, AFileOfANewerVersionIsFatalAndStaysAsItIs)
{
    ASSERT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::Opened);
    // SQLite keeps this number in the database file itself, so the next launch finds it there and
    // sees a version above the one it knows.
    ASSERT_TRUE(SharedDatabase::connection()->execute("PRAGMA user_version = 2"));
    SharedDatabase::reset();
    const FolderSnapshot before = FolderSnapshot::of(options.folder);

    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::NewerVersion);
    EXPECT_EQ(FolderSnapshot::of(options.folder), before);
}

TEST_F(DatabaseSetup, AFolderThatCannotBeMadeIsFatal)
{
    // A plain file in the folder's place stops its creation for a privileged user too, which a
    // missing write permission would not.
    QFile blocker(options.folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_EQ(setupDatabase(keychain, options), DatabaseSetupResult::FolderNotWritable);
}

struct DetailCase {
    DatabaseSetupResult result;
    const char* what;  // the key of what failed
    const char* cause; // the key of its cause
    bool namesFile;    // else the folder, or nothing
};

// GoogleTest finds this through the argument's namespace and prints the id of the cause instead of
// the raw bytes of the struct.
void PrintTo(const DetailCase& c, std::ostream* out)
{
    *out << c.cause;
}

class DatabaseSetupDetail : public ::testing::TestWithParam<DetailCase> {};

TEST_P(DatabaseSetupDetail, SaysWhatFailedItsCauseAndWhere)
{
    DatabaseSetupOptions options;
    options.folder = QStringLiteral("/home/someone/.local/share/Tovaly");
    const QString detail = fatalErrorDetail(GetParam().result, options);
    // qtTrId hands back the id itself when there is no translation, which is what the two
    // inequalities below rely on.
    const QString what = qtTrId(GetParam().what);
    const QString cause = qtTrId(GetParam().cause);
    // Each has an English text in the string table.
    ASSERT_NE(what, QString::fromLatin1(GetParam().what));
    ASSERT_NE(cause, QString::fromLatin1(GetParam().cause));

    EXPECT_TRUE(detail.startsWith(what + QLatin1Char(' '))) << detail.toStdString();
    const QString place = GetParam().namesFile ? QStringLiteral("/home/someone/.local/share/Tovaly/Tovaly.db")
                                               : QStringLiteral("/home/someone/.local/share/Tovaly");
    // A cause without the marker names no place and is compared as it is; with the marker, the
    // detail has to end with the path chosen above filled in.
    if (cause.contains(QLatin1String("%1")))
        EXPECT_TRUE(detail.endsWith(cause.arg(place))) << detail.toStdString();
    else
        EXPECT_TRUE(detail.endsWith(cause)) << detail.toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Causes, DatabaseSetupDetail, ::testing::Values(
    DetailCase{DatabaseSetupResult::KeyMissing, "msg.error-read-db-key", "msg.error-read-db-key.missing", true},
    DetailCase{DatabaseSetupResult::KeyUnusable, "msg.error-read-db-key", "msg.error-read-db-key.unusable", true},
    DetailCase{DatabaseSetupResult::KeyringFailed, "msg.error-read-db-key", "msg.error-read-db-key.keyring-failed", false},
    DetailCase{DatabaseSetupResult::FolderNotWritable, "msg.error-read-db", "msg.error-read-db.folder-not-writable", false},
    DetailCase{DatabaseSetupResult::NotReadable, "msg.error-read-db", "msg.error-read-db.not-readable", true},
    DetailCase{DatabaseSetupResult::NewerVersion, "msg.error-read-db", "msg.error-read-db.newer-version", true}));
// clang-format on

TEST(DatabaseSetupDetailOpened, IsEmpty)
{
    EXPECT_TRUE(fatalErrorDetail(DatabaseSetupResult::Opened).isEmpty());
}

TEST(DatabaseSetupDetailMissingKey, TellsWhatToDo)
{
    // Called without options, so the path is the default one. The phrases below are matched
    // literally, so rewording the English text breaks this test.
    const QString detail = fatalErrorDetail(DatabaseSetupResult::KeyMissing);
    EXPECT_TRUE(detail.contains(QDir::toNativeSeparators(databaseFilePath()))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("move the file away"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("empty history"))) << detail.toStdString();
}

} // namespace
