#pragma once

#include <QString>
#include <memory>

class SecretBytes;
class SqlDatabase;

// The program's database file: opening with the key, the schema version
// and the tables of the six entities. The file is encrypted with the key in
// SQLCipher's raw form (SqlDatabase::KeyForm::Raw).
class DatabaseFile final {
public:
    static constexpr int SCHEMA_VERSION = 1;

    // Why a file cannot be opened.
    enum class Failure {
        FolderNotWritable, // the folder cannot be made or written, or the file not written
        NotReadable,       // another key, damaged, or no database of ours
        NewerVersion,      // a newer (or unknown) schema version
    };

    // Opens the file with the key, creating it (with its folder) when
    // missing. nullptr (and why in failure) when it cannot be opened or
    // read with this key, when it has a newer (or unknown) schema version,
    // or when it is no database of ours; such a file is left as it is. A new
    // file gets the schema and version 1. A file of the older passphrase
    // form is opened in that form and encrypted anew in the raw form; should
    // that fail, it stays readable as it was.
    static std::shared_ptr<SqlDatabase> open(const QString& path, const SecretBytes& key,
                                             Failure* failure = nullptr);
};
