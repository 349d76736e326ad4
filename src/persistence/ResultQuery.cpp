/*
 * Builds SELECT statements from fixed SQL fragments and bound values. Each refining method changes
 * a copy, so one query can be narrowed in several ways without affecting the others. fromAndWhere
 * numbers the parameters and bindConditions supplies their values; both take the list owner first
 * and the conditions after it, and this order has to stay the same in both.
 */
#include "persistence/ResultQuery.h"

#include "platform/SqlDatabase.h"

#include <QByteArray>
#include <algorithm>

namespace {

// The fixed condition with its parameters numbered from first on: ? and ?1
// become ?first, ?2 the next, and so on, so that a value used several
// times is bound once. The conditions are the mapping's own texts and hold
// no string literal a question mark could be part of.
void appendNumbered(QByteArray& sql, const char* condition, int first)
{
    for (const char* c = condition; *c; ++c) {
        if (*c != '?') {
            sql += *c;
            continue;
        }
        // A plain ? leaves local at 0, which max lifts to 1. With first = 3, both ? and ?1 become
        // ?3, and ?2 becomes ?4.
        int local = 0;
        while (c[1] >= '0' && c[1] <= '9')
            local = local * 10 + (*++c - '0');
        sql += '?';
        sql += QByteArray::number(first + std::max(local, 1) - 1);
    }
}

} // namespace

ResultQuery::ResultQuery(std::shared_ptr<SqlDatabase> database, const Table& table)
    : m_database(std::move(database)), m_table(table)
{
}

ResultQuery ResultQuery::inList(const List& list, const QString& ownerKey) const
{
    ResultQuery query(*this);
    // Only the address is kept, so the list must outlive the query and its copies.
    query.m_list = &list;
    query.m_ownerKey = ownerKey;
    return query;
}

ResultQuery ResultQuery::where(const char* condition, const Value& value) const
{
    return where(condition, std::vector<Value>{value});
}

ResultQuery ResultQuery::where(const char* condition, std::vector<Value> values) const
{
    ResultQuery query(*this);
    query.m_conditions.push_back({condition, std::move(values)});
    return query;
}

ResultQuery ResultQuery::matchingNothing() const
{
    ResultQuery query(*this);
    query.m_matchesNothing = true;
    return query;
}

ResultQuery ResultQuery::orderedBy(const char* column, bool ascending) const
{
    ResultQuery query(*this);
    query.m_orderColumn = column;
    query.m_ascending = ascending;
    return query;
}

QByteArray ResultQuery::fromAndWhere() const
{
    QByteArray sql = " FROM ";
    sql += m_table.name;
    if (m_list) {
        sql += ' ';
        sql += m_list->join;
    }
    // Parameters are numbered in the order bindConditions binds them.
    const char* joiner = " WHERE ";
    int number = 1;
    auto add = [&](const char* condition, int values) {
        sql += joiner;
        sql += '(';
        appendNumbered(sql, condition, number);
        // Advances by the values taken, not by the question marks: the ClipBoard equality has
        // three marks but two values.
        number += values;
        sql += ')';
        joiner = " AND ";
    };
    // This condition binds nothing, so the numbers of those after it do not shift.
    if (m_matchesNothing)
        add("0", 0);
    if (m_list)
        add(m_list->ownerCondition, 1);
    for (const Condition& condition : m_conditions)
        add(condition.sql, int(condition.values.size()));
    return sql;
}

int ResultQuery::bindConditions(SqlStatement& statement) const
{
    int index = 1;
    if (m_list)
        statement.bind(index++, m_ownerKey);
    for (const Condition& condition : m_conditions) {
        for (const Value& value : condition.values) {
            if (const auto* number = std::get_if<qint64>(&value))
                statement.bind(index++, *number);
            else
                statement.bind(index++, std::get<QString>(value));
        }
    }
    return index;
}

qint64 ResultQuery::count() const
{
    if (!m_database)
        return 0;
    const QByteArray sql = "SELECT COUNT(*)" + fromAndWhere();
    SqlStatement statement = m_database->prepare(sql.constData());
    bindConditions(statement);
    // A step that yields no row, a failed one included, gives 0.
    return statement.step() == SqlStatement::Step::Row ? statement.columnInt64(0) : 0;
}

SqlStatement ResultQuery::select(qint64 offset, qint64 limit) const
{
    return selectColumns(m_table.columns, offset, limit);
}

SqlStatement ResultQuery::selectKeys(qint64 offset, qint64 limit) const
{
    return selectColumns(m_table.keyColumn, offset, limit);
}

SqlStatement ResultQuery::selectColumns(const char* columns, qint64 offset, qint64 limit) const
{
    if (!m_database)
        return {};
    QByteArray sql = "SELECT ";
    sql += columns;
    sql += fromAndWhere();

    const char* direction = m_ascending ? " ASC" : " DESC";
    // Breaks ties, since rows with equal sort values have no defined order and pages could repeat
    // or miss some. Outside a list the key follows the chosen direction; within a list the
    // position stays ascending.
    const char* tieBreak = m_list ? m_list->positionColumn : m_table.keyColumn;
    sql += " ORDER BY ";
    if (m_orderColumn) {
        sql += m_orderColumn;
        sql += direction;
        sql += ", ";
        sql += tieBreak;
        sql += m_list ? " ASC" : direction;
    } else {
        sql += tieBreak;
        sql += " ASC";
    }
    // Unnumbered: SQLite gives them the numbers after the conditions'.
    sql += " LIMIT ? OFFSET ?";

    SqlStatement statement = m_database->prepare(sql.constData());
    const int index = bindConditions(statement);
    // SQLite takes a negative LIMIT as no limit, so -1 returns all remaining rows.
    statement.bind(index, limit < 0 ? qint64(-1) : limit);
    statement.bind(index + 1, offset < 0 ? qint64(0) : offset);
    return statement;
}
