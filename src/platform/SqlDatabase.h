#pragma once

#include "platform/SqlStatement.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class SecretBytes;
struct sqlite3;

// One connection to an SQLCipher-encrypted database file, used on the thread
// that opened it. SQL text handed to it is always the program's own fixed
// text; every value goes through SqlStatement's bind calls.
class SqlDatabase final {
public:
    enum class OpenResult {
        Opened,
        CannotOpen,  // missing (when not to be created), not a file, no permission
        NotReadable, // wrong key, damaged, or not a database of ours at all
    };

    enum class Mode {
        ReadOnly,  // never writes, not even a checkpoint when it closes
        ReadWrite, // fails (CannotOpen) where the file cannot be written
        ReadWriteCreate, // creates a missing file
    };

    // How the key becomes the cipher key; part of the file format.
    enum class KeyForm {
        // The SHA-256 of the key, handed to SQLCipher as a raw key: no key
        // stretching, which a key of 64 random characters does not need.
        Raw,
        // The key as a passphrase, stretched by 64,000 PBKDF2 rounds at every
        // open: the form of older files, kept for reading them.
        Passphrase,
    };

    // Opens the file, applies the key and the cipher settings and proves the
    // key by reading the schema. Opening writes nothing to an existing file.
    // Registers tovaly_contains_ci and the collation tovaly_unicode.
    static std::shared_ptr<SqlDatabase> open(const QString& path, const SecretBytes& key, Mode mode,
                                             OpenResult* result = nullptr, KeyForm form = KeyForm::Raw);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    SqlStatement prepare(const char* sql);
    bool execute(const char* sql);
    // The first column of the first row, or nullopt when the query fails or
    // gives no row.
    std::optional<qint64> queryInt64(const char* sql);
    qint64 changes() const;

    // Encrypts the whole file anew with the key in the given form, in one
    // transaction (also in WAL mode: SQLCipher keeps the file's salt). False,
    // with the file as it was, when it cannot; never inside a write.
    bool rekey(const SecretBytes& key, KeyForm form);

    // Write transactions, one at a time (BEGIN IMMEDIATE).
    bool isInWriteTransaction() const { return m_inWrite; }
    // False while one is open, or when the lock cannot be taken.
    bool beginWrite();
    // Commits, unless a step inside failed (markWriteFailed): then, and when
    // the commit itself fails, the transaction is rolled back, so the next
    // write starts clean. True only when the changes are durable.
    bool commitWrite();
    void rollbackWrite();
    // A step inside the open transaction failed; its commit becomes a rollback.
    void markWriteFailed();
    // Whether statements run now belong to the open, still usable write
    // transaction. SQLite ends a transaction by itself after some errors (a
    // full disk, I/O); the transaction then counts as failed.
    bool writeTransactionUsable();

private:
    explicit SqlDatabase(sqlite3* connection);

    sqlite3* m_connection = nullptr;
    bool m_inWrite = false;
    bool m_writeFailed = false;
};
