#pragma once

#include "persistence/PredicateValue.h"
#include "persistence/Results.h"
#include "persistence/SharedDatabase.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <memory>

class SqlDatabase;

// The data-access operations over one stored entity type T, on one database
// connection. Implemented for the six stored entity types.
//
// Write transactions, one at a time on the connection:
// - add and update join the write transaction that is open, else run in one
//   of their own;
// - deleteObject, clearAll and write always open their own, and refuse
//   (false, nothing done, a warning naming the operation) while one is open;
// - deleteInTransaction and deleteAll are meant for the inside of one (a
//   write block); outside, they run in one of their own.
// A step that fails inside a transaction makes the whole transaction roll
// back; a commit that fails is rolled back too. Failures change nothing and
// are only told by the Boolean results, which callers are free to ignore.
//
// Without a connection (nothing installed yet) look-ups find nothing and
// writes fail.
template <class T>
class BaseDao {
public:
    using ChangeFunction = std::function<std::shared_ptr<T>(const std::shared_ptr<T>&)>;

    explicit BaseDao(std::shared_ptr<SqlDatabase> database) : m_database(std::move(database)) {}
    BaseDao(const BaseDao&) = delete;
    BaseDao& operator=(const BaseDao&) = delete;

    const std::shared_ptr<SqlDatabase>& database() const { return m_database; }

    // Every object, by primary key ascending.
    Results<T> findAll() const;
    // Every object, by the named field; an unknown field gives no object.
    Results<T> findAllSorted(QStringView keyPath, bool ascending) const;
    // nullptr for an empty key or a key that no object has.
    std::shared_ptr<T> findByKey(const QString& key) const;
    // The members of results that satisfy the predicate.
    Results<T> filter(const Results<T>& results, typename T::Predicate predicate, const PredicateValue& value) const;
    // The largest value of an integer field ("sortNo"); 0 without objects or
    // for a field that is not an integer.
    qint64 getMaxValue(QStringView keyPath) const;

    // Add-or-update by primary key.
    bool add(const std::shared_ptr<T>& object);
    // Applies the change to the object and add-or-updates what it returns.
    bool update(const std::shared_ptr<T>& object, const ChangeFunction& change);
    // The delete operation; `delete` itself is a C++ keyword.
    bool deleteObject(const std::shared_ptr<T>& object);
    bool deleteInTransaction(const std::shared_ptr<T>& object);
    bool deleteAll();
    bool clearAll();
    // Runs the block in a write transaction of its own; true when committed.
    bool write(const std::function<void()>& block);

protected:
    // The subclasses' `shared` instances: one per subclass, created on first
    // use over the shared connection; they follow SharedDatabase::install
    // and reset at once.
    template <class Dao>
    static Dao& sharedInstance()
    {
        static Dao& instance = [] () -> Dao& {
            static Dao dao{SharedDatabase::connection()};
            SharedDatabase::addFollower([](const std::shared_ptr<SqlDatabase>& connection) {
                static_cast<BaseDao&>(dao).m_database = connection;
            });
            return dao;
        }();
        return instance;
    }

private:
    Results<T> all() const;

    std::shared_ptr<SqlDatabase> m_database;
};
