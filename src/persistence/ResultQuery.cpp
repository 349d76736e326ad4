#include "persistence/ResultQuery.h"

#include "platform/SqlDatabase.h"

#include <QByteArray>

namespace {

// The fixed condition with each ? made the numbered parameter ?number, so
// that all of them take one bound value. The conditions are the mapping's
// own texts and hold no string literal a question mark could be part of.
void appendNumbered(QByteArray& sql, const char* condition, int number)
{
    const QByteArray placeholder = '?' + QByteArray::number(number);
    for (const char* c = condition; *c; ++c) {
        if (*c == '?')
            sql += placeholder;
        else
            sql += *c;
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
    query.m_list = &list;
    query.m_ownerKey = ownerKey;
    return query;
}

ResultQuery ResultQuery::where(const char* condition, const Value& value) const
{
    ResultQuery query(*this);
    query.m_conditions.push_back({condition, value});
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
    auto add = [&](const char* condition, bool bound) {
        sql += joiner;
        sql += '(';
        if (bound)
            appendNumbered(sql, condition, number++);
        else
            sql += condition;
        sql += ')';
        joiner = " AND ";
    };
    if (m_matchesNothing)
        add("0", false);
    if (m_list)
        add(m_list->ownerCondition, true);
    for (const Condition& condition : m_conditions)
        add(condition.sql, true);
    return sql;
}

int ResultQuery::bindConditions(SqlStatement& statement) const
{
    int index = 1;
    if (m_list)
        statement.bind(index++, m_ownerKey);
    for (const Condition& condition : m_conditions) {
        if (const auto* number = std::get_if<qint64>(&condition.value))
            statement.bind(index++, *number);
        else
            statement.bind(index++, std::get<QString>(condition.value));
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
    statement.bind(index, limit < 0 ? qint64(-1) : limit);
    statement.bind(index + 1, offset < 0 ? qint64(0) : offset);
    return statement;
}
