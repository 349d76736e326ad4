/*
 * Hand-written SQL over the history for the cases where loading whole entries would cost too much.
 * Look-ups prepare a statement on the current connection and step through its rows; without a
 * connection they come back empty. Deletions go through the base class's write transactions:
 * deleteOldest opens one of its own, while deleteKeyInTransaction can join an open one.
 */
#include "persistence/ClipBoardDao.h"

#include "platform/SqlDatabase.h"

ClipBoardDao& ClipBoardDao::shared()
{
    return sharedInstance<ClipBoardDao>();
}

std::vector<ClipBoardDao::KeyAndDate> ClipBoardDao::findAllKeysNewestFirst() const
{
    std::vector<KeyAndDate> rows;
    if (!database())
        return rows;
    // The index ClipBoard_createDate holds both columns: no text is read.
    SqlStatement statement = database()->prepare(
        R"(SELECT "key", "createDate" FROM "ClipBoard" ORDER BY "createDate" DESC, "key" DESC)");
    while (statement.step() == SqlStatement::Step::Row)
        rows.push_back({statement.columnText(0), QDateTime::fromMSecsSinceEpoch(statement.columnInt64(1))});
    return rows;
}

std::optional<QDateTime> ClipBoardDao::newestCreateDate() const
{
    if (!database())
        return std::nullopt;
    SqlStatement statement =
        database()->prepare(R"(SELECT "createDate" FROM "ClipBoard" ORDER BY "createDate" DESC LIMIT 1)");
    if (statement.step() != SqlStatement::Step::Row)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(statement.columnInt64(0));
}

std::vector<QString> ClipBoardDao::findOldestKeys(qint64 count) const
{
    std::vector<QString> keys;
    if (!database() || count <= 0)
        return keys;
    // The key breaks ties between equal dates, so the order is the exact reverse of
    // findAllKeysNewestFirst and picks the same entries as deleteOldest.
    SqlStatement statement = database()->prepare(
        R"(SELECT "key" FROM "ClipBoard" ORDER BY "createDate" ASC, "key" ASC LIMIT ?1)");
    statement.bind(1, count);
    while (statement.step() == SqlStatement::Step::Row)
        keys.push_back(statement.columnText(0));
    return keys;
}

bool ClipBoardDao::deleteOldest(qint64 count)
{
    // A negative count must not reach the statement: SQLite takes a negative LIMIT as no limit,
    // which would delete the whole history.
    if (count <= 0)
        return true;
    if (!database())
        return false;
    return write([&] {
        SqlStatement statement = database()->prepare(
            R"(DELETE FROM "ClipBoard" WHERE "key" IN)"
            R"( (SELECT "key" FROM "ClipBoard" ORDER BY "createDate" ASC, "key" ASC LIMIT ?1))");
        statement.bind(1, count);
        // The block returns nothing, so a failed statement is reported by marking the transaction,
        // which then rolls back and makes write return false.
        if (!statement.run())
            database()->markWriteFailed();
    });
}

bool ClipBoardDao::deleteKeyInTransaction(const QString& key)
{
    // The constructor fills in a random key, which has to be overwritten before the call.
    auto entry = std::make_shared<ClipBoard>();
    entry->key = key;
    return deleteInTransaction(entry);
}

std::optional<QString> ClipBoardDao::findClipDataPrefix(const QString& key, qint64 length) const
{
    if (!database() || key.isEmpty())
        return std::nullopt;
    SqlStatement statement =
        database()->prepare(R"(SELECT substr("clipData", 1, ?2) FROM "ClipBoard" WHERE "key" = ?1)");
    statement.bind(1, key);
    // SQLite's substr reads a negative length as characters before the start position, so it is
    // raised to 0, which gives an empty text rather than nullopt.
    statement.bind(2, qMax<qint64>(length, 0));
    if (statement.step() != SqlStatement::Step::Row)
        return std::nullopt;
    return statement.columnText(0);
}
