#include "persistence/DatabaseFile.h"

#include "platform/SecretBytes.h"
#include "platform/SqlDatabase.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// One table per entity, one column per field. Dates are milliseconds since
// the epoch; Booleans 0 or 1. SnippetGroup.snippets lives in a link table:
// its own order (position) apart from sortNo, each snippet in one list at
// most, and a deleted snippet or group leaves it. Its foreign keys are
// checked at commit, so a group and its new snippets can be written in any
// order within one transaction.
constexpr const char* SCHEMA_SQL = R"sql(
CREATE TABLE "ClipBoard" (
    "key" TEXT NOT NULL PRIMARY KEY,
    "clipData" TEXT NOT NULL,
    "createDate" INTEGER NOT NULL
);
CREATE INDEX "ClipBoard_createDate" ON "ClipBoard"("createDate", "key");
CREATE INDEX "ClipBoard_clipData" ON "ClipBoard"(length("clipData"), substr("clipData", 1, 32));

CREATE TABLE "Snippet" (
    "key" TEXT NOT NULL PRIMARY KEY,
    "snippet" TEXT NOT NULL,
    "memo" TEXT NOT NULL,
    "hotkey" BLOB,
    "sortNo" INTEGER NOT NULL,
    "createDate" INTEGER NOT NULL
);

CREATE TABLE "SnippetGroup" (
    "key" TEXT NOT NULL PRIMARY KEY,
    "groupName" TEXT NOT NULL,
    "sortNo" INTEGER NOT NULL,
    "createDate" INTEGER NOT NULL
);

CREATE TABLE "SnippetGroup_snippets" (
    "groupKey" TEXT NOT NULL
        REFERENCES "SnippetGroup"("key") ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "snippetKey" TEXT NOT NULL UNIQUE
        REFERENCES "Snippet"("key") ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    "position" INTEGER NOT NULL,
    UNIQUE ("groupKey", "position")
);

CREATE TABLE "TextFormatting" (
    "key" TEXT NOT NULL PRIMARY KEY,
    "name" TEXT NOT NULL,
    "type" INTEGER NOT NULL,
    "value1" TEXT NOT NULL,
    "value2" TEXT NOT NULL,
    "useRegex" INTEGER NOT NULL,
    "notDisplayList" INTEGER NOT NULL,
    "sortNo" INTEGER NOT NULL,
    "combination" TEXT NOT NULL,
    "createDate" INTEGER NOT NULL
);

CREATE TABLE "ExcludeText" (
    "key" TEXT NOT NULL PRIMARY KEY,
    "pattern" TEXT NOT NULL,
    "memo" TEXT NOT NULL,
    "sortNo" INTEGER NOT NULL,
    "createDate" INTEGER NOT NULL
);

CREATE TABLE "ExcludeApp" (
    "key" TEXT NOT NULL PRIMARY KEY,
    "identifier" TEXT NOT NULL,
    "name" TEXT NOT NULL,
    "createDate" INTEGER NOT NULL
);

PRAGMA user_version = 1;
)sql";

// Settings of the connection, applied once the file has been accepted.
// WAL keeps a commit to one append (no fsync with synchronous NORMAL; a
// crash never corrupts, a power cut may lose the last commits). The page
// cache may grow to 128 MB: a search reads every history text, and from
// decrypted pages in memory it takes about half the time. The cache only
// grows as far as the file does (the default 1,000 entries take well under
// a megabyte). A large transaction's log is cut back to 4 MB afterwards.
constexpr const char* CONNECTION_SQL = "PRAGMA foreign_keys = ON;"
                                       "PRAGMA journal_mode = WAL;"
                                       "PRAGMA synchronous = NORMAL;"
                                       "PRAGMA journal_size_limit = 4194304;"
                                       "PRAGMA cache_size = -131072;";

// Whether the file is one that this program may open for writing: it opens
// with the key and has no newer schema version. Asked on a read-only
// connection, since closing a read-write one may already write to the file
// (a checkpoint of a write-ahead log left behind by a crash).
std::optional<DatabaseFile::Failure> refusalForWriting(const QString& path, const SecretBytes& key,
                                                       SqlDatabase::KeyForm form)
{
    SqlDatabase::OpenResult result = SqlDatabase::OpenResult::Opened;
    std::shared_ptr<SqlDatabase> probe = SqlDatabase::open(path, key, SqlDatabase::Mode::ReadOnly, &result, form);
    if (!probe) {
        return result == SqlDatabase::OpenResult::CannotOpen ? DatabaseFile::Failure::FolderNotWritable
                                                             : DatabaseFile::Failure::NotReadable;
    }
    const std::optional<qint64> version = probe->queryInt64("PRAGMA user_version");
    const std::optional<qint64> objects = probe->queryInt64("SELECT count(*) FROM sqlite_master");
    if (!version || !objects || *version < 0)
        return DatabaseFile::Failure::NotReadable;
    if (*version > DatabaseFile::SCHEMA_VERSION)
        return DatabaseFile::Failure::NewerVersion;
    // Version 0 with tables in it is no file of ours.
    if (*version == 0 && *objects != 0)
        return DatabaseFile::Failure::NotReadable;
    return std::nullopt;
}

// SQLite (3.15) makes an empty write-ahead log and its index next to a
// WAL-mode file even for a read-only connection, and leaves them there.
// Those that the probe made are taken away again, so that a refused file's
// folder stays exactly as it was.
class SideFilesGuard final {
public:
    explicit SideFilesGuard(const QString& path)
        : m_wal(path + QStringLiteral("-wal")), m_shm(path + QStringLiteral("-shm")),
          m_walExisted(QFileInfo::exists(m_wal)), m_shmExisted(QFileInfo::exists(m_shm))
    {
    }
    ~SideFilesGuard()
    {
        if (m_walExisted)
            return;
        const QFileInfo wal(m_wal);
        if (wal.exists() && wal.size() != 0)
            return;
        QFile::remove(m_wal);
        if (!m_shmExisted)
            QFile::remove(m_shm);
    }
    SideFilesGuard(const SideFilesGuard&) = delete;
    SideFilesGuard& operator=(const SideFilesGuard&) = delete;

private:
    QString m_wal;
    QString m_shm;
    bool m_walExisted;
    bool m_shmExisted;
};

} // namespace

std::shared_ptr<SqlDatabase> DatabaseFile::open(const QString& path, const SecretBytes& key, Failure* failure)
{
    auto fail = [failure](Failure why) {
        if (failure)
            *failure = why;
        return nullptr;
    };
    const QFileInfo file(path);
    SqlDatabase::KeyForm form = SqlDatabase::KeyForm::Raw;
    if (file.exists()) {
        const SideFilesGuard sideFiles(path);
        std::optional<Failure> refusal = refusalForWriting(path, key, form);
        if (refusal == Failure::NotReadable) {
            // Perhaps a file of the passphrase form; with a wrong key this
            // costs one key stretching, and the file is refused all the same.
            const std::optional<Failure> asPassphrase =
                refusalForWriting(path, key, SqlDatabase::KeyForm::Passphrase);
            if (asPassphrase != Failure::NotReadable) {
                refusal = asPassphrase;
                form = SqlDatabase::KeyForm::Passphrase;
            }
        }
        if (refusal)
            return fail(*refusal);
    } else if (!QDir().mkpath(file.absolutePath())) {
        return fail(Failure::FolderNotWritable);
    }

    SqlDatabase::OpenResult result = SqlDatabase::OpenResult::Opened;
    std::shared_ptr<SqlDatabase> database =
        SqlDatabase::open(path, key, SqlDatabase::Mode::ReadWriteCreate, &result, form);
    if (!database)
        return fail(result == SqlDatabase::OpenResult::CannotOpen ? Failure::FolderNotWritable : Failure::NotReadable);
    const std::optional<qint64> version = database->queryInt64("PRAGMA user_version");
    if (!version)
        return fail(Failure::NotReadable);
    if (*version > SCHEMA_VERSION)
        return fail(Failure::NewerVersion);
    if (!database->execute(CONNECTION_SQL))
        return fail(Failure::FolderNotWritable);
    if (form == SqlDatabase::KeyForm::Passphrase && !database->rekey(key, SqlDatabase::KeyForm::Raw))
        qWarning("Tovaly: the database stays in its older, slower form for now: it could not be encrypted anew.");
    if (*version == 0) {
        if (!database->beginWrite())
            return fail(Failure::FolderNotWritable);
        if (!database->execute(SCHEMA_SQL))
            database->markWriteFailed();
        if (!database->commitWrite())
            return fail(Failure::FolderNotWritable);
    }
    return database;
}
