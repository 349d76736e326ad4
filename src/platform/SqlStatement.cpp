#include "platform/SqlStatement.h"

#include <utility>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

SqlStatement::SqlStatement(sqlite3_stmt* statement, sqlite3* connection)
    : m_statement(statement), m_connection(connection)
{
}

SqlStatement::~SqlStatement()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_connection(std::exchange(other.m_connection, nullptr))
{
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept
{
    if (this != &other) {
        if (m_statement)
            sqlite3_finalize(m_statement);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_connection = std::exchange(other.m_connection, nullptr);
    }
    return *this;
}

void SqlStatement::bind(int index, qint64 value)
{
    if (m_statement)
        sqlite3_bind_int64(m_statement, index, value);
}

void SqlStatement::bind(int index, const QString& value)
{
    if (!m_statement)
        return;
    const QByteArray utf8 = value.toUtf8();
    // A null QString is stored as the empty text, never as NULL.
    sqlite3_bind_text(m_statement, index, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()),
                      SQLITE_TRANSIENT);
}

void SqlStatement::bind(int index, const std::optional<QByteArray>& value)
{
    if (!m_statement)
        return;
    if (!value)
        sqlite3_bind_null(m_statement, index);
    else if (value->isEmpty())
        sqlite3_bind_zeroblob(m_statement, index, 0); // bind_blob with no data would store NULL
    else
        sqlite3_bind_blob(m_statement, index, value->constData(), int(value->size()), SQLITE_TRANSIENT);
}

void SqlStatement::bindNull(int index)
{
    if (m_statement)
        sqlite3_bind_null(m_statement, index);
}

SqlStatement::Step SqlStatement::step()
{
    if (!m_statement)
        return Step::Error;
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        return Step::Error;
    }
}

bool SqlStatement::run()
{
    for (;;) {
        switch (step()) {
        case Step::Row:
            continue;
        case Step::Done:
            return true;
        case Step::Error:
            return false;
        }
    }
}

void SqlStatement::reset()
{
    if (!m_statement)
        return;
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

qint64 SqlStatement::columnInt64(int column) const
{
    return m_statement ? sqlite3_column_int64(m_statement, column) : 0;
}

QString SqlStatement::columnText(int column) const
{
    if (!m_statement)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int bytes = sqlite3_column_bytes(m_statement, column);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

std::optional<QByteArray> SqlStatement::columnBlob(int column) const
{
    if (!m_statement || sqlite3_column_type(m_statement, column) == SQLITE_NULL)
        return std::nullopt;
    const void* data = sqlite3_column_blob(m_statement, column);
    const int bytes = sqlite3_column_bytes(m_statement, column);
    return data ? QByteArray(static_cast<const char*>(data), bytes) : QByteArray("");
}
