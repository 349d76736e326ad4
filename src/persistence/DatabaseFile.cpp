#include "persistence/DatabaseFile.h"

#include "platform/SecretBytes.h"
#include "platform/SqlDatabase.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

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
// cache lets a search over a long history run from memory the second time.
constexpr const char* CONNECTION_SQL = "PRAGMA foreign_keys = ON;"
                                       "PRAGMA journal_mode = WAL;"
                                       "PRAGMA synchronous = NORMAL;"
                                       "PRAGMA cache_size = -32768;";

} // namespace

std::shared_ptr<SqlDatabase> DatabaseFile::open(const QString& path, const SecretBytes& key)
{
    const QFileInfo file(path);
    if (!file.exists() && !QDir().mkpath(file.absolutePath()))
        return nullptr;

    std::shared_ptr<SqlDatabase> database = SqlDatabase::open(path, key, true);
    if (!database)
        return nullptr;

    const std::optional<qint64> version = database->queryInt64("PRAGMA user_version");
    const std::optional<qint64> objects = database->queryInt64("SELECT count(*) FROM sqlite_master");
    if (!version || !objects)
        return nullptr;
    // A newer program's file (or one of unknown origin) is not ours to
    // change: refuse it before anything is written.
    if (*version > SCHEMA_VERSION || *version < 0 || (*version == 0 && *objects > 0))
        return nullptr;

    if (!database->execute(CONNECTION_SQL))
        return nullptr;
    if (*version == 0) {
        if (!database->beginWrite())
            return nullptr;
        if (!database->execute(SCHEMA_SQL))
            database->markWriteFailed();
        if (!database->commitWrite())
            return nullptr;
    }
    return database;
}
