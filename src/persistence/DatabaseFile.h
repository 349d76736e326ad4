#pragma once

#include <QString>
#include <memory>

class SecretBytes;
class SqlDatabase;

// The program's database file: opening with the key, the schema version
// and the tables of the six entities.
class DatabaseFile final {
public:
    static constexpr int SCHEMA_VERSION = 1;

    // Opens the file with the key, creating it (with its folder) when
    // missing. nullptr when it cannot be opened or read with this key, when
    // it has a newer (or unknown) schema version, or when it is no database
    // of ours; such a file is left as it is. A new file gets the schema and
    // version 1.
    static std::shared_ptr<SqlDatabase> open(const QString& path, const SecretBytes& key);
};
