#include "platform/SqlStatement.h"

#include <cstring>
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
    : m_statement(std::exchange(other.m_statement, nullptr)),
      m_connection(std::exchange(other.m_connection, nullptr)),
      m_held(std::move(other.m_held))
{
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept
{
    if (this != &other) {
        if (m_statement)
            sqlite3_finalize(m_statement);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_connection = std::exchange(other.m_connection, nullptr);
        m_held = std::move(other.m_held);
    }
    return *this;
}

qint64 SqlStatement::textLength(const QString& value)
{
    // Bound as UTF-8: a surrogate pair is one code point, any other unit
    // (a lone surrogate too, which the conversion replaces) is one.
    const qsizetype nul = value.indexOf(QChar(u'\0'));
    const qsizetype end = nul < 0 ? value.size() : nul;
    const char16_t* units = reinterpret_cast<const char16_t*>(value.utf16());
    // Without branches, so that the loop runs on vectors.
    qint64 pairs = 0;
    for (qsizetype i = 1; i < end; ++i)
        pairs += qint64((units[i] & 0xFC00) == 0xDC00) & qint64((units[i - 1] & 0xFC00) == 0xD800);
    return end - pairs;
}

void SqlStatement::bind(int index, qint64 value)
{
    if (m_statement && sqlite3_bind_int64(m_statement, index, value) == SQLITE_OK)
        hold(index, {});
}

void SqlStatement::bind(int index, const QString& value)
{
    if (!m_statement)
        return;
    QByteArray utf8 = value.toUtf8();
    // A null QString is stored as the empty text, never as NULL.
    const char* bytes = utf8.isNull() ? "" : utf8.constData();
    // QByteArray ends its bytes with a NUL. Told so by the length -1, SQLite
    // hands the bytes to SQL functions (length, substr) as they are; given
    // a length, it copies them first to add a NUL of its own. A text with
    // a NUL inside needs its length, and so does one of 1 GiB or more
    // (SQLite measures a terminated text in 30 bits; it refuses one that
    // long anyway).
    const bool terminated = utf8.size() < (qsizetype(1) << 30)
        && std::memchr(bytes, 0, std::size_t(utf8.size())) == nullptr;
    const int result = terminated
        ? sqlite3_bind_text(m_statement, index, bytes, -1, SQLITE_STATIC)
        : sqlite3_bind_text64(m_statement, index, bytes, sqlite3_uint64(utf8.size()), SQLITE_STATIC, SQLITE_UTF8);
    if (result == SQLITE_OK)
        hold(index, std::move(utf8));
}

void SqlStatement::bind(int index, const std::optional<QByteArray>& value)
{
    if (!m_statement)
        return;
    if (!value) {
        bindNull(index);
    } else if (value->isEmpty()) {
        // bind_blob with no data would store NULL
        if (sqlite3_bind_zeroblob(m_statement, index, 0) == SQLITE_OK)
            hold(index, {});
    } else {
        // A shallow copy: shared bytes cannot change while they are held.
        // Bytes the array does not own (fromRawData) are copied.
        QByteArray bytes = *value;
        if (!bytes.data_ptr().isMutable())
            bytes = QByteArray(value->constData(), value->size());
        if (sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC)
            == SQLITE_OK)
            hold(index, std::move(bytes));
    }
}

void SqlStatement::hold(int index, QByteArray bytes)
{
    // A successful bind proves the index is one of the statement's.
    if (m_held.size() < std::size_t(index)) {
        if (bytes.isNull())
            return;
        m_held.resize(std::size_t(index));
    }
    m_held[std::size_t(index - 1)] = std::move(bytes);
}

void SqlStatement::bindNull(int index)
{
    if (m_statement && sqlite3_bind_null(m_statement, index) == SQLITE_OK)
        hold(index, {});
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
    m_held.clear();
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
