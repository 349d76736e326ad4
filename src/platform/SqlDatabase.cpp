#include "platform/SqlDatabase.h"

#include "platform/CaseInsensitiveContains.h"
#include "platform/SecretBytes.h"
#include "platform/UnicodeCollation.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <string.h>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace {

// How long a write waits for another connection (say, the sqlcipher tool)
// to release its lock before it fails.
constexpr int BUSY_TIMEOUT_MS = 250;

// The cipher settings are part of the file format: the file cannot be read
// without the same ones. cipher_compatibility keeps a newer SQLCipher on the
// 3.x defaults (3.x ignores it); the page size is set on top of them.
constexpr const char* CIPHER_SETTINGS = "PRAGMA cipher_compatibility = 3;"
                                        "PRAGMA kdf_iter = 64000;"
                                        "PRAGMA cipher_page_size = 4096;";

// What SQLCipher takes as the key: the passphrase as it is, or x'<64 hex
// digits>' for a raw 256-bit key (the file's salt still keys the pages'
// HMAC).
SecretBytes cipherKeyText(const SecretBytes& key, SqlDatabase::KeyForm form)
{
    if (form == SqlDatabase::KeyForm::Passphrase)
        return SecretBytes(key.data(), key.size());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(key.data(), key.size()));
    const QByteArrayView digest = hash.resultView();
    static constexpr char HEX[] = "0123456789ABCDEF";
    SecretBytes text(3 + 2 * digest.size());
    char* out = text.data();
    *out++ = 'x';
    *out++ = '\'';
    for (const char byte : digest) {
        *out++ = HEX[(uchar(byte) >> 4) & 0xF];
        *out++ = HEX[uchar(byte) & 0xF];
    }
    *out = '\'';
    // The digest is the cipher key itself.
    explicit_bzero(const_cast<char*>(digest.data()), size_t(digest.size()));
    return text;
}

} // namespace

SqlDatabase::SqlDatabase(sqlite3* connection)
    : m_connection(connection)
{
}

SqlDatabase::~SqlDatabase()
{
    if (m_inWrite)
        rollbackWrite();
    sqlite3_close_v2(m_connection);
}

std::shared_ptr<SqlDatabase> SqlDatabase::open(const QString& path, const SecretBytes& key, Mode mode,
                                               OpenResult* result, KeyForm form)
{
    auto report = [result](OpenResult value) {
        if (result)
            *result = value;
    };

    sqlite3* connection = nullptr;
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(connection);
        report(OpenResult::CannotOpen);
        return nullptr;
    }
    std::shared_ptr<SqlDatabase> database(new SqlDatabase(connection));
    // SQLite opens a file it may not write read-only, without saying so.
    if (mode != Mode::ReadOnly && sqlite3_db_readonly(connection, "main") != 0) {
        report(OpenResult::CannotOpen);
        return nullptr;
    }

    if (key.isEmpty()) {
        report(OpenResult::NotReadable);
        return nullptr;
    }
    const SecretBytes keyText = cipherKeyText(key, form);
    if (sqlite3_key(connection, keyText.data(), int(keyText.size())) != SQLITE_OK
        || !database->execute(CIPHER_SETTINGS)) {
        report(OpenResult::NotReadable);
        return nullptr;
    }
    // The first read decrypts page 1: a wrong key or a foreign file fails here.
    if (!database->queryInt64("SELECT count(*) FROM sqlite_master")) {
        report(OpenResult::NotReadable);
        return nullptr;
    }
    sqlite3_busy_timeout(connection, BUSY_TIMEOUT_MS);
    // Sorts and temporary tables stay in memory, never in plaintext files.
    if (!database->execute("PRAGMA temp_store = MEMORY") || !installCaseInsensitiveContains(connection)
        || !installUnicodeCollation(connection)) {
        report(OpenResult::NotReadable);
        return nullptr;
    }
    report(OpenResult::Opened);
    return database;
}

SqlStatement SqlDatabase::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return {};
    }
    return SqlStatement(statement, m_connection);
}

bool SqlDatabase::execute(const char* sql)
{
    return sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<qint64> SqlDatabase::queryInt64(const char* sql)
{
    SqlStatement statement = prepare(sql);
    if (statement.step() != SqlStatement::Step::Row)
        return std::nullopt;
    return statement.columnInt64(0);
}

qint64 SqlDatabase::changes() const
{
    return sqlite3_changes(m_connection);
}

bool SqlDatabase::rekey(const SecretBytes& key, KeyForm form)
{
    if (m_inWrite || key.isEmpty())
        return false;
    const SecretBytes keyText = cipherKeyText(key, form);
    return sqlite3_rekey(m_connection, keyText.data(), int(keyText.size())) == SQLITE_OK;
}

bool SqlDatabase::beginWrite()
{
    if (m_inWrite)
        return false;
    // A transaction left open by a rollback that failed earlier would make
    // every later BEGIN fail; end it first.
    if (!sqlite3_get_autocommit(m_connection))
        execute("ROLLBACK");
    if (!execute("BEGIN IMMEDIATE"))
        return false;
    m_inWrite = true;
    m_writeFailed = false;
    return true;
}

bool SqlDatabase::commitWrite()
{
    if (!m_inWrite)
        return false;
    if (!writeTransactionUsable()) {
        rollbackWrite();
        return false;
    }
    if (execute("COMMIT")) {
        m_inWrite = false;
        return true;
    }
    // A COMMIT that fails (a deferred constraint, a lock held elsewhere) can
    // leave the transaction open.
    rollbackWrite();
    return false;
}

void SqlDatabase::rollbackWrite()
{
    if (!sqlite3_get_autocommit(m_connection))
        execute("ROLLBACK");
    m_inWrite = false;
    m_writeFailed = false;
}

void SqlDatabase::markWriteFailed()
{
    if (m_inWrite)
        m_writeFailed = true;
}

bool SqlDatabase::writeTransactionUsable()
{
    if (!m_inWrite || m_writeFailed)
        return false;
    if (sqlite3_get_autocommit(m_connection)) {
        m_writeFailed = true;
        return false;
    }
    return true;
}
