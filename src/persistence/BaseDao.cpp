/*
 * Carries out the reads and writes shared by the entity classes, with EntityTraits supplying the
 * table, the SQL and the storing for each type. Writes differ in how they treat an open write
 * transaction: add, update, deleteInTransaction and deleteAll join it, so several changes stand or
 * fall together, while deleteObject, clearAll and write refuse it. A block passed to write should
 * therefore use the joining methods. Without a database, reads find nothing and writes return
 * false.
 */
#include "persistence/BaseDao.h"

#include "persistence/ClipBoard.h"
#include "persistence/EntityTraits.h"
#include "persistence/ExcludeApp.h"
#include "persistence/ExcludeText.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "persistence/TextFormatting.h"
#include "platform/SqlDatabase.h"

#include <QtDebug>

namespace {

// Runs the work in a new write transaction; none is open.
template <class Work>
bool inNewTransaction(SqlDatabase& database, Work&& work)
{
    if (!database.beginWrite())
        return false;
    bool done = false;
    // An exception from the work must not leave the transaction open, so it is rolled back before
    // the exception goes on to the caller.
    try {
        done = work();
    } catch (...) {
        database.rollbackWrite();
        throw;
    }
    if (!done)
        database.markWriteFailed();
    // The commit's answer is the result, so work that succeeded still counts as failed if it could
    // not be committed.
    return database.commitWrite();
}

// Runs the work in a write transaction of its own. Asked inside an open one
// it refuses, and says so: the caller's change would be silently lost.
template <class T, class Work>
bool inOwnTransaction(SqlDatabase* database, const char* operation, Work&& work)
{
    if (!database)
        return false;
    if (database->isInWriteTransaction()) {
        qWarning("BaseDao::%s on %s called inside an open write transaction: nothing done", operation,
                 EntityTraits<T>::table().name);
        return false;
    }
    return inNewTransaction(*database, std::forward<Work>(work));
}

// Runs the work inside the open write transaction, or else in its own. A
// failure inside the open one dooms it: its commit becomes a rollback.
template <class Work>
bool inOpenOrOwnTransaction(SqlDatabase* database, Work&& work)
{
    if (!database)
        return false;
    if (!database->isInWriteTransaction())
        return inNewTransaction(*database, std::forward<Work>(work));
    // After an earlier failure in the same transaction the work is not even tried, as it would be
    // rolled back anyway.
    if (!database->writeTransactionUsable())
        return false;
    if (work())
        return true;
    // Only marks the failure; ending the transaction is left to whoever opened it.
    database->markWriteFailed();
    return false;
}

// The key is bound as a parameter, so quotes in it need no escaping.
bool runWithKey(SqlDatabase& database, const char* sql, const QString& key)
{
    SqlStatement statement = database.prepare(sql);
    statement.bind(1, key);
    return statement.run();
}

} // namespace

template <class T>
Results<T> BaseDao<T>::all() const
{
    if (!m_database)
        return {};
    return Results<T>(ResultQuery(m_database, EntityTraits<T>::table()));
}

template <class T>
Results<T> BaseDao<T>::findAll() const
{
    return all();
}

template <class T>
Results<T> BaseDao<T>::findAllSorted(QStringView keyPath, bool ascending) const
{
    return all().sorted(keyPath, ascending);
}

// An empty key gives nullptr without a query.
template <class T>
std::shared_ptr<T> BaseDao<T>::findByKey(const QString& key) const
{
    if (!m_database || key.isEmpty())
        return nullptr;
    return Results<T>(ResultQuery(m_database, EntityTraits<T>::table()).where(EntityTraits<T>::keyCondition(), key))
        .first();
}

template <class T>
Results<T> BaseDao<T>::filter(const Results<T>& results, typename T::Predicate predicate,
                              const PredicateValue& value) const
{
    return results.filter(predicate, value);
}

// Gives 0 for an unknown or non-integer key path as well as for an empty table. Stored values 1, 4
// and 7 give 7.
template <class T>
qint64 BaseDao<T>::getMaxValue(QStringView keyPath) const
{
    const EntityKeyPath* path = EntityTraits<T>::keyPath(keyPath);
    if (!m_database || !path || !path->integer)
        return 0;
    // MAX over the fixed column: NULL, read as 0, for an empty table.
    QByteArray sql = "SELECT MAX(";
    // A column name cannot be bound as a parameter; it comes from the traits' own entry, not from
    // the caller's text.
    sql += path->column;
    sql += ") FROM ";
    sql += EntityTraits<T>::table().name;
    return m_database->queryInt64(sql.constData()).value_or(0);
}

template <class T>
bool BaseDao<T>::add(const std::shared_ptr<T>& object)
{
    if (!object)
        return false;
    return inOpenOrOwnTransaction(m_database.get(), [&] { return EntityTraits<T>::store(m_database, *object); });
}

template <class T>
bool BaseDao<T>::update(const std::shared_ptr<T>& object, const ChangeFunction& change)
{
    if (!object || !change)
        return false;
    // The change function runs inside the transaction and returns the object to store. If it
    // returns null, the update fails and dooms an open transaction too. Nothing here checks that
    // the row still exists.
    return inOpenOrOwnTransaction(m_database.get(), [&] {
        const std::shared_ptr<T> changed = change(object);
        return changed && EntityTraits<T>::store(m_database, *changed);
    });
}

template <class T>
bool BaseDao<T>::deleteObject(const std::shared_ptr<T>& object)
{
    if (!object)
        return false;
    return inOwnTransaction<T>(m_database.get(), "deleteObject", [&] {
        return runWithKey(*m_database, EntityTraits<T>::deleteByKeySql(), object->key);
    });
}

// The same delete as deleteObject, but able to be one step of a larger change.
template <class T>
bool BaseDao<T>::deleteInTransaction(const std::shared_ptr<T>& object)
{
    if (!object)
        return false;
    return inOpenOrOwnTransaction(m_database.get(), [&] {
        return runWithKey(*m_database, EntityTraits<T>::deleteByKeySql(), object->key);
    });
}

template <class T>
bool BaseDao<T>::deleteAll()
{
    return inOpenOrOwnTransaction(m_database.get(), [&] { return m_database->execute(EntityTraits<T>::deleteAllSql()); });
}

// Runs the same SQL as deleteAll, but only in a transaction of its own.
template <class T>
bool BaseDao<T>::clearAll()
{
    return inOwnTransaction<T>(m_database.get(), "clearAll",
                               [&] { return m_database->execute(EntityTraits<T>::deleteAllSql()); });
}

template <class T>
bool BaseDao<T>::write(const std::function<void()>& block)
{
    // The block returns nothing, so true here means only that it ended without an exception. A
    // failed add or update inside it has marked the transaction by then, and the commit becomes a
    // rollback.
    return inOwnTransaction<T>(m_database.get(), "write", [&] {
        if (block)
            block();
        return true;
    });
}

// The template bodies are in a source file, so BaseDao links only for the entity types
// instantiated here; a new one needs its own line.
template class BaseDao<ClipBoard>;
template class BaseDao<Snippet>;
template class BaseDao<SnippetGroup>;
template class BaseDao<TextFormatting>;
template class BaseDao<ExcludeText>;
template class BaseDao<ExcludeApp>;
