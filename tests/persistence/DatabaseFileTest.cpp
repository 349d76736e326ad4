/*
 * Checks how an encrypted database file is created, opened, refused and converted. Several tests
 * fill a TemporaryDatabase through the shared data-access objects, then open its file with the
 * right key, another key or a raised schema version. Where an open must be refused, folder
 * snapshots from before and after show that the stored data stayed as it was. Other tests start
 * from a folder of their own that holds a foreign file, a plain one or none. The last fixture
 * builds a history in the passphrase key form, split between file and write-ahead log, to check
 * its conversion to the raw form.
 */
#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseFile.h"
#include "persistence/SharedDatabase.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroupDao.h"
#include "platform/SqlDatabase.h"
#include "support/FolderSnapshot.h"
#include "support/TemporaryDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The accented letters make the UTF-8 and UTF-16 forms differ by more than zero bytes, and the
// text is unusual enough not to turn up by chance.
const QString CANARY = QStringLiteral("Canary-7f3a9c41-ünïcödé-kanarie");

QByteArray utf16(const QString& text)
{
    // Two bytes per UTF-16 unit in the byte order of the machine, without a terminator, so the
    // result can be searched for in the middle of other data.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

SecretBytes otherKey()
{
    const QByteArray text(64, 'Z');
    return SecretBytes(text.constData(), text.size());
}

void expectNoPlaintext(const QString& folder, const QString& canary)
{
    const FolderSnapshot snapshot = FolderSnapshot::of(folder);
    // Searching an empty folder would find nothing and pass, so there has to be a file first. A
    // fatal failure in this helper ends only the helper, not the test that called it.
    ASSERT_FALSE(snapshot.fileNames().isEmpty());
    EXPECT_TRUE(snapshot.filesContaining(canary.toUtf8()).isEmpty()) << snapshot.fileNames().join(',').toStdString();
    EXPECT_TRUE(snapshot.filesContaining(utf16(canary)).isEmpty());
    // The first 12 characters, "Canary-7f3a9", also find a copy whose rest was cut off or lies
    // elsewhere in the file.
    EXPECT_TRUE(snapshot.filesContaining(canary.left(12).toUtf8()).isEmpty());
    // An unencrypted SQLite file begins with this text and keeps its table definitions as readable
    // SQL, so these two searches cover the header and the schema, not only the rows.
    EXPECT_TRUE(snapshot.filesContaining("SQLite format 3").isEmpty());
    EXPECT_TRUE(snapshot.filesContaining("CREATE TABLE").isEmpty());
}

TEST(DatabaseFile, KeepsNoPlaintextInAnyFileOfItsFolder)
{
    TemporaryDatabase database;
    ASSERT_TRUE(database.isOpen());

    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = CANARY;
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    // A long text goes to overflow pages.
    auto longEntry = std::make_shared<ClipBoard>();
    // More than 150,000 characters, many times the size of a 4,096-byte page.
    longEntry->clipData = CANARY.repeated(5000);
    ASSERT_TRUE(ClipBoardDao::shared().add(longEntry));
    auto group = std::make_shared<SnippetGroup>();
    group->groupName = CANARY;
    auto snippet = std::make_shared<Snippet>();
    snippet->snippet = CANARY;
    snippet->memo = CANARY;
    snippet->hotkey = CANARY.toUtf8();
    // The snippet is handed over only through its group, so the one add below is what brings its
    // text, memo and hotkey into the file.
    group->snippets.append(snippet);
    ASSERT_TRUE(SnippetGroupDao::shared().add(group));

    // While open: the file, its write-ahead log and its index.
    {
        // The helper runs twice with the same checks, and the trace tells in a failure message
        // which of the two states it was.
        SCOPED_TRACE("open");
        expectNoPlaintext(database.folder(), CANARY);
    }
    // Deleted rows leave no trace either.
    ASSERT_TRUE(ClipBoardDao::shared().deleteObject(entry));
    database.close();
    // Really closed: the last connection folds its log into the file.
    EXPECT_FALSE(QFile::exists(database.path() + QStringLiteral("-wal")));
    {
        SCOPED_TRACE("closed");
        expectNoPlaintext(database.folder(), CANARY);
    }
}

TEST(DatabaseFile, ReopensWithItsKeyAndReadsEverythingBack)
{
    TemporaryDatabase database;
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = CANARY;
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    database.close();

    std::shared_ptr<SqlDatabase> reopened = DatabaseFile::open(database.path(), TemporaryDatabase::key());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->queryInt64("PRAGMA user_version"), 1);
    // Built on the reopened connection directly, so the read does not depend on which database is
    // installed for the shared objects.
    ClipBoardDao dao(reopened);
    const auto read = dao.findByKey(entry->key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->clipData, CANARY);
    EXPECT_EQ(read->createDate, entry->createDate);
}

TEST(DatabaseFile, AnotherKeyCannotOpenItAndLeavesItUntouched)
{
    TemporaryDatabase database;
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = CANARY;
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    database.close();

    // Taken after closing, when the log has been folded in, so that any difference found later
    // comes from the attempts to open the file.
    const FolderSnapshot before = FolderSnapshot::of(database.folder());
    DatabaseFile::Failure failure{};
    EXPECT_FALSE(DatabaseFile::open(database.path(), otherKey(), &failure));
    EXPECT_EQ(failure, DatabaseFile::Failure::NotReadable);
    // The lower layer refuses the key as well, so the refusal does not rest on the checks of
    // DatabaseFile alone.
    EXPECT_FALSE(SqlDatabase::open(database.path(), otherKey(), SqlDatabase::Mode::ReadWrite));
    EXPECT_EQ(FolderSnapshot::of(database.folder()), before);
}

TEST(DatabaseFile, RefusesANewerSchemaVersionAndLeavesTheFileUntouched)
{
    TemporaryDatabase database;
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = CANARY;
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    // Set through the open connection, so the file is valid and readable with its key, and its
    // version number is the only reason left to refuse it.
    ASSERT_TRUE(database.connection()->execute("PRAGMA user_version = 2"));
    database.close();

    const FolderSnapshot before = FolderSnapshot::of(database.folder());
    DatabaseFile::Failure failure{};
    EXPECT_FALSE(DatabaseFile::open(database.path(), TemporaryDatabase::key(), &failure));
    EXPECT_EQ(failure, DatabaseFile::Failure::NewerVersion);
    EXPECT_EQ(FolderSnapshot::of(database.folder()), before);

    // The newer program still finds its data.
    auto raw = SqlDatabase::open(database.path(), TemporaryDatabase::key(), SqlDatabase::Mode::ReadOnly);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->queryInt64("PRAGMA user_version"), 2);
    EXPECT_EQ(raw->queryInt64(R"(SELECT COUNT(*) FROM "ClipBoard")"), 1);
}

// What a crash of a newer version leaves behind: its last commits still in
// the write-ahead log. Refusing the file must not fold them into it.
TEST(DatabaseFile, RefusesANewerVersionLeftWithItsLogAndKeepsTheLog)
{
    TemporaryDatabase database;
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = CANARY;
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    ASSERT_TRUE(database.connection()->execute("PRAGMA user_version = 2"));

    QTemporaryDir crashed;
    // Copied while the database is still open. Closing it first would fold the log into the file
    // and remove it, and there would be no crash to imitate.
    for (const char* suffix : {"", "-wal", "-shm"})
        ASSERT_TRUE(QFile::copy(database.path() + QLatin1String(suffix),
                                crashed.filePath(QStringLiteral("Tovaly.db") + QLatin1String(suffix))));
    const QString path = crashed.filePath(QStringLiteral("Tovaly.db"));
    const FolderSnapshot before = FolderSnapshot::of(crashed.path());
    // Makes sure the copied log holds something; with an empty one the comparison below would
    // prove little.
    ASSERT_GT(before.contents(QStringLiteral("Tovaly.db-wal")).size(), 0);

    EXPECT_FALSE(DatabaseFile::open(path, TemporaryDatabase::key()));
    const FolderSnapshot after = FolderSnapshot::of(crashed.path());
    // All names are compared, but the contents only for the file and its log, which hold the data.
    // The -shm file is an index that SQLite can rebuild from the log.
    EXPECT_EQ(after.fileNames(), before.fileNames());
    EXPECT_EQ(after.contents(QStringLiteral("Tovaly.db")), before.contents(QStringLiteral("Tovaly.db")));
    EXPECT_EQ(after.contents(QStringLiteral("Tovaly.db-wal")), before.contents(QStringLiteral("Tovaly.db-wal")));
}

TEST(DatabaseFile, RefusesAnEncryptedFileThatIsNotOurs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tovaly.db"));
    {
        // The key is right and the file is a valid database, so only the foreign schema can lead
        // to the refusal. The inner scope closes the connection before the snapshot is taken.
        auto raw = SqlDatabase::open(path, TemporaryDatabase::key(), SqlDatabase::Mode::ReadWriteCreate);
        ASSERT_TRUE(raw);
        ASSERT_TRUE(raw->execute("CREATE TABLE other(x)"));
    }
    const FolderSnapshot before = FolderSnapshot::of(folder.path());
    DatabaseFile::Failure failure{};
    EXPECT_FALSE(DatabaseFile::open(path, TemporaryDatabase::key(), &failure));
    EXPECT_EQ(failure, DatabaseFile::Failure::NotReadable);
    EXPECT_EQ(FolderSnapshot::of(folder.path()), before);
}

TEST(DatabaseFile, RefusesAPlainFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tovaly.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two pages' worth of bytes that are no database, so the refusal cannot be put down to a file
    // that is too short.
    file.write(QByteArray(8192, 'x'));
    // Closing writes out what is still buffered, so the snapshot sees the whole file.
    file.close();
    const FolderSnapshot before = FolderSnapshot::of(folder.path());
    DatabaseFile::Failure failure{};
    EXPECT_FALSE(DatabaseFile::open(path, TemporaryDatabase::key(), &failure));
    EXPECT_EQ(failure, DatabaseFile::Failure::NotReadable);
    EXPECT_EQ(FolderSnapshot::of(folder.path()), before);
}

TEST(DatabaseFile, AFolderThatCannotBeMadeIsNotWritable)
{
    QTemporaryDir folder;
    QFile blocker(folder.filePath(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    DatabaseFile::Failure failure{};
    // The path needs a folder named "data" where a file of that name already stands. This gets a
    // failure value of its own, apart from a file that cannot be read.
    EXPECT_FALSE(DatabaseFile::open(folder.filePath(QStringLiteral("data/Tovaly.db")), TemporaryDatabase::key(), &failure));
    EXPECT_EQ(failure, DatabaseFile::Failure::FolderNotWritable);
}

TEST(DatabaseFile, CreatesItsFolderAndAFileOfVersionOne)
{
    QTemporaryDir folder;
    // Two levels of folders are missing, so creating only the last one would not be enough.
    const QString path = folder.filePath(QStringLiteral("deeper/still/Tovaly.db"));
    auto database = DatabaseFile::open(path, TemporaryDatabase::key());
    ASSERT_TRUE(database);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(database->queryInt64("PRAGMA user_version"), DatabaseFile::SCHEMA_VERSION);
    // SQLite keeps this setting per connection and not in the file, so it has to be switched on
    // each time a database is opened.
    EXPECT_EQ(database->queryInt64("PRAGMA foreign_keys"), 1);
}

// The file format ---------------------------------------------------------

bool opensIn(const QString& path, SqlDatabase::KeyForm form, const SecretBytes& key = TemporaryDatabase::key())
{
    // Read-only, so asking does not convert or alter the file, and the connection is dropped again
    // at the end of the expression.
    return SqlDatabase::open(path, key, SqlDatabase::Mode::ReadOnly, nullptr, form) != nullptr;
}

// What another SQLCipher client (the sqlcipher tool) must be told to read
// the file: the SHA-256 of the key text as a raw key, and 4,096-byte pages.
TEST(DatabaseFile, IsEncryptedWithTheSha256OfTheKeyAsARawKey)
{
    TemporaryDatabase database;
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = CANARY;
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    database.close();

    QProcess tool;
    tool.start(QStringLiteral("sqlcipher"), {database.path()});
    ASSERT_TRUE(tool.waitForStarted()) << "the sqlcipher tool is part of the test desktop";
    // The 32-byte digest becomes 64 hex digits. In the x'...' form SQLCipher uses these as the key
    // itself and does not derive one from them.
    const QByteArray digest = QCryptographicHash::hash(TemporaryDatabase::keyText(), QCryptographicHash::Sha256);
    // The key has to come before anything that reads the file, and the page size before the first
    // read, since the pages cannot be decrypted without both.
    tool.write("PRAGMA key = \"x'" + digest.toHex() + "'\";\n"
               "PRAGMA cipher_page_size = 4096;\n"
               "SELECT clipData FROM ClipBoard;\n");
    // Ends the tool's input, which makes it quit; without this, waitForFinished would run into its
    // timeout.
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).trimmed(), CANARY);

    EXPECT_TRUE(opensIn(database.path(), SqlDatabase::KeyForm::Raw));
    EXPECT_FALSE(opensIn(database.path(), SqlDatabase::KeyForm::Passphrase));
}

// A history written in the passphrase form (the key stretched at every
// open), with entries both in the file and only in its write-ahead log, as
// a run that ended without closing leaves it.
class PassphraseFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        TemporaryDatabase database;
        ASSERT_TRUE(database.isOpen());
        auto folded = std::make_shared<ClipBoard>();
        folded->clipData = QStringLiteral("in the file");
        ASSERT_TRUE(ClipBoardDao::shared().add(folded));
        ASSERT_TRUE(database.connection()->rekey(TemporaryDatabase::key(), SqlDatabase::KeyForm::Passphrase));
        // Moves the log into the file and empties it, so the first entry is in the file before the
        // second one is written.
        ASSERT_TRUE(database.connection()->execute("PRAGMA wal_checkpoint(TRUNCATE)"));
        // Held back from the file by a reader of the older state.
        auto reader = SqlDatabase::open(database.path(), TemporaryDatabase::key(), SqlDatabase::Mode::ReadOnly,
                                        nullptr, SqlDatabase::KeyForm::Passphrase);
        ASSERT_TRUE(reader);
        // BEGIN alone does not fix a state yet; the first read does. The count below therefore has
        // to come before the next add for the reader to hold on to the older state.
        ASSERT_TRUE(reader->execute("BEGIN"));
        ASSERT_TRUE(reader->queryInt64(R"(SELECT count(*) FROM "ClipBoard")"));
        auto logged = std::make_shared<ClipBoard>();
        logged->clipData = QStringLiteral("in the log");
        ASSERT_TRUE(ClipBoardDao::shared().add(logged));
        // Copied while the writer and the reader are both open, because closing the last
        // connection would fold the log into the file. The tests work on these copies, and the
        // source database ends with this function.
        for (const char* suffix : {"", "-wal", "-shm"})
            ASSERT_TRUE(QFile::copy(database.path() + QLatin1String(suffix), path + QLatin1String(suffix)));
        ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    }

    // Lists the texts oldest first, through a data-access object on the given connection.
    QStringList history(const std::shared_ptr<SqlDatabase>& connection) const
    {
        QStringList texts;
        for (const auto& entry : ClipBoardDao(connection).findAllSorted(u"createDate", true).toVector())
            texts.append(entry->clipData);
        return texts;
    }

    QTemporaryDir folder;
    // Has to stay below folder: members are initialized in the order of their declaration, and
    // this one reads the other.
    const QString path = folder.filePath(QStringLiteral("Tovaly.db"));
};

TEST_F(PassphraseFile, OpensOnceInItsFormAndIsThenInTheRawForm)
{
    // Confirms the starting point. If the file were already in the raw form, the test would pass
    // without any conversion.
    ASSERT_FALSE(opensIn(path, SqlDatabase::KeyForm::Raw));

    std::shared_ptr<SqlDatabase> database = DatabaseFile::open(path, TemporaryDatabase::key());
    ASSERT_TRUE(database);
    EXPECT_EQ(history(database), (QStringList{QStringLiteral("in the file"), QStringLiteral("in the log")}));
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = QStringLiteral("after");
    ASSERT_TRUE(ClipBoardDao(database).add(entry));
    // Gives up the last connection, which lets SQLite fold in and delete the log. The data-access
    // objects above were temporaries and hold no connection any more.
    database.reset();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));

    EXPECT_TRUE(opensIn(path, SqlDatabase::KeyForm::Raw));
    EXPECT_FALSE(opensIn(path, SqlDatabase::KeyForm::Passphrase));
    // The second open finds the raw form, and the three entries show that neither the conversion
    // nor the later write lost anything.
    database = DatabaseFile::open(path, TemporaryDatabase::key());
    ASSERT_TRUE(database);
    EXPECT_EQ(history(database),
              (QStringList{QStringLiteral("in the file"), QStringLiteral("in the log"), QStringLiteral("after")}));
    SqlStatement check = database->prepare("PRAGMA integrity_check");
    ASSERT_EQ(check.step(), SqlStatement::Step::Row);
    EXPECT_EQ(check.columnText(0), QStringLiteral("ok"));
}

// The log keeps its commits; its index may be rebuilt by any reader.
TEST_F(PassphraseFile, AnotherKeyIsRefusedAndTheFileAndItsLogStayAsTheyAre)
{
    const FolderSnapshot before = FolderSnapshot::of(folder.path());
    DatabaseFile::Failure failure{};
    EXPECT_FALSE(DatabaseFile::open(path, otherKey(), &failure));
    EXPECT_EQ(failure, DatabaseFile::Failure::NotReadable);
    const FolderSnapshot after = FolderSnapshot::of(folder.path());
    EXPECT_EQ(after.fileNames(), before.fileNames());
    EXPECT_EQ(after.contents(QStringLiteral("Tovaly.db")), before.contents(QStringLiteral("Tovaly.db")));
    EXPECT_EQ(after.contents(QStringLiteral("Tovaly.db-wal")), before.contents(QStringLiteral("Tovaly.db-wal")));
    // Still readable in its old form with the right key, so the refused attempt did not begin a
    // conversion.
    EXPECT_TRUE(opensIn(path, SqlDatabase::KeyForm::Passphrase));
}

} // namespace
