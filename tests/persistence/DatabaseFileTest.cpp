#include "persistence/ClipBoardDao.h"
#include "persistence/DatabaseFile.h"
#include "persistence/SharedDatabase.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroupDao.h"
#include "platform/SqlDatabase.h"
#include "support/FolderSnapshot.h"
#include "support/TemporaryDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString CANARY = QStringLiteral("Canary-7f3a9c41-ünïcödé-kanarie");

QByteArray utf16(const QString& text)
{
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
    ASSERT_FALSE(snapshot.fileNames().isEmpty());
    EXPECT_TRUE(snapshot.filesContaining(canary.toUtf8()).isEmpty()) << snapshot.fileNames().join(',').toStdString();
    EXPECT_TRUE(snapshot.filesContaining(utf16(canary)).isEmpty());
    EXPECT_TRUE(snapshot.filesContaining(canary.left(12).toUtf8()).isEmpty());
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
    longEntry->clipData = CANARY.repeated(5000);
    ASSERT_TRUE(ClipBoardDao::shared().add(longEntry));
    auto group = std::make_shared<SnippetGroup>();
    group->groupName = CANARY;
    auto snippet = std::make_shared<Snippet>();
    snippet->snippet = CANARY;
    snippet->memo = CANARY;
    snippet->hotkey = CANARY.toUtf8();
    group->snippets.append(snippet);
    ASSERT_TRUE(SnippetGroupDao::shared().add(group));

    // While open: the file, its write-ahead log and its index.
    {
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

    const FolderSnapshot before = FolderSnapshot::of(database.folder());
    EXPECT_FALSE(DatabaseFile::open(database.path(), otherKey()));
    EXPECT_FALSE(SqlDatabase::open(database.path(), otherKey(), SqlDatabase::Mode::ReadWrite));
    EXPECT_EQ(FolderSnapshot::of(database.folder()), before);
}

TEST(DatabaseFile, RefusesANewerSchemaVersionAndLeavesTheFileUntouched)
{
    TemporaryDatabase database;
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = CANARY;
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    ASSERT_TRUE(database.connection()->execute("PRAGMA user_version = 2"));
    database.close();

    const FolderSnapshot before = FolderSnapshot::of(database.folder());
    EXPECT_FALSE(DatabaseFile::open(database.path(), TemporaryDatabase::key()));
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
    for (const char* suffix : {"", "-wal", "-shm"})
        ASSERT_TRUE(QFile::copy(database.path() + QLatin1String(suffix),
                                crashed.filePath(QStringLiteral("Tovaly.db") + QLatin1String(suffix))));
    const QString path = crashed.filePath(QStringLiteral("Tovaly.db"));
    const FolderSnapshot before = FolderSnapshot::of(crashed.path());
    ASSERT_GT(before.contents(QStringLiteral("Tovaly.db-wal")).size(), 0);

    EXPECT_FALSE(DatabaseFile::open(path, TemporaryDatabase::key()));
    const FolderSnapshot after = FolderSnapshot::of(crashed.path());
    EXPECT_EQ(after.fileNames(), before.fileNames());
    EXPECT_EQ(after.contents(QStringLiteral("Tovaly.db")), before.contents(QStringLiteral("Tovaly.db")));
    EXPECT_EQ(after.contents(QStringLiteral("Tovaly.db-wal")), before.contents(QStringLiteral("Tovaly.db-wal")));
}

TEST(DatabaseFile, RefusesAnEncryptedFileThatIsNotOurs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tovaly.db"));
    {
        auto raw = SqlDatabase::open(path, TemporaryDatabase::key(), SqlDatabase::Mode::ReadWriteCreate);
        ASSERT_TRUE(raw);
        ASSERT_TRUE(raw->execute("CREATE TABLE other(x)"));
    }
    const FolderSnapshot before = FolderSnapshot::of(folder.path());
    EXPECT_FALSE(DatabaseFile::open(path, TemporaryDatabase::key()));
    EXPECT_EQ(FolderSnapshot::of(folder.path()), before);
}

TEST(DatabaseFile, RefusesAPlainFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Tovaly.db"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    const FolderSnapshot before = FolderSnapshot::of(folder.path());
    EXPECT_FALSE(DatabaseFile::open(path, TemporaryDatabase::key()));
    EXPECT_EQ(FolderSnapshot::of(folder.path()), before);
}

TEST(DatabaseFile, CreatesItsFolderAndAFileOfVersionOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deeper/still/Tovaly.db"));
    auto database = DatabaseFile::open(path, TemporaryDatabase::key());
    ASSERT_TRUE(database);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(database->queryInt64("PRAGMA user_version"), DatabaseFile::SCHEMA_VERSION);
    EXPECT_EQ(database->queryInt64("PRAGMA foreign_keys"), 1);
}

} // namespace
