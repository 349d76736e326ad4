#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of the encrypted database. Values only ever reach
// SQL through the bind calls; parameter indexes start at 1. A text or blob
// is bound without SQLite copying it: the statement keeps the bytes until
// it is reset or destroyed (a history text may be megabytes long).
class SqlStatement final {
public:
    enum class Step { Row, Done, Error };

    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool isValid() const { return m_statement != nullptr; }

    // What SQL's length() gives for the text once bound: its code points
    // up to the first NUL. Counted without converting the text; SQL counts
    // a long text byte by byte.
    static qint64 textLength(const QString& value);

    void bind(int index, qint64 value);
    void bind(int index, const QString& value);
    // nullopt binds NULL; an empty array binds an empty blob, not NULL.
    void bind(int index, const std::optional<QByteArray>& value);
    void bindNull(int index);

    Step step();
    // Steps until done; true when every step succeeded.
    bool run();
    // Clears the bindings and rewinds, so the statement can run again.
    void reset();

    qint64 columnInt64(int column) const;
    QString columnText(int column) const;
    std::optional<QByteArray> columnBlob(int column) const;

private:
    friend class SqlDatabase;
    SqlStatement(sqlite3_stmt* statement, sqlite3* connection);

    // Releases the bytes bound at the index before, once a new value has
    // taken their place.
    void hold(int index, QByteArray bytes);

    sqlite3_stmt* m_statement = nullptr;
    sqlite3* m_connection = nullptr;
    // Bound texts and blobs by parameter index.
    std::vector<QByteArray> m_held;
};
