#pragma once

#include "platform/SqlStatement.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>
#include <vector>

class SqlDatabase;

// The query behind a live result set: a table (or one owner's ordered list
// in a link table), conditions and an order. Every piece of SQL it holds is
// a fixed text of the entity mapping; values are kept apart and bound when
// the query runs. Running it again sees every write made in between.
class ResultQuery final {
public:
    using Value = std::variant<qint64, QString>;

    // Where the rows come from: the quoted table, its selected columns and
    // its primary-key column, all qualified by the table's name.
    struct Table {
        const char* name;
        const char* columns;
        const char* keyColumn;
    };
    // An owner's ordered to-many list: the join with the link table, the
    // condition that picks the owner (one placeholder) and the list order.
    struct List {
        const char* join;
        const char* ownerCondition;
        const char* positionColumn;
    };

    ResultQuery(std::shared_ptr<SqlDatabase> database, const Table& table);

    ResultQuery inList(const List& list, const QString& ownerKey) const;
    // Adds a condition in which every question mark stands for the value;
    // the value is bound once, however often the condition uses it (so a
    // long text is converted and handed to SQLite once). Conditions add up
    // (AND).
    ResultQuery where(const char* condition, const Value& value) const;
    // The same with several values: ?1, ?2, ... in the condition stand for
    // the first, second, ... value (a plain ? for the first).
    ResultQuery where(const char* condition, std::vector<Value> values) const;
    // A condition that nothing satisfies.
    ResultQuery matchingNothing() const;
    // Orders by the column; ties keep the primary-key (or list) order in the
    // same direction. Without it: the list order, else the primary key.
    ResultQuery orderedBy(const char* column, bool ascending) const;

    qint64 count() const;
    // The rows from offset on, at most limit of them (all with limit < 0).
    SqlStatement select(qint64 offset, qint64 limit) const;
    // The same rows' primary keys only (column 0).
    SqlStatement selectKeys(qint64 offset, qint64 limit) const;

    const std::shared_ptr<SqlDatabase>& database() const { return m_database; }

private:
    struct Condition {
        const char* sql;
        std::vector<Value> values;
    };

    QByteArray fromAndWhere() const;
    SqlStatement selectColumns(const char* columns, qint64 offset, qint64 limit) const;
    int bindConditions(SqlStatement& statement) const;

    std::shared_ptr<SqlDatabase> m_database;
    Table m_table;
    const List* m_list = nullptr;
    QString m_ownerKey;
    std::vector<Condition> m_conditions;
    bool m_matchesNothing = false;
    const char* m_orderColumn = nullptr;
    bool m_ascending = true;
};
