#pragma once

#include "persistence/DatabaseSetupOptions.h"

#include <QString>

class Keychain;

// The outcome of the first start step; every value but Opened is fatal.
enum class DatabaseSetupResult {
    Opened,
    // The key cannot be had: "msg.error-read-db-key" and the cause.
    KeyMissing,    // no key in the keyring, while the file is there
    KeyUnusable,   // the keyring's item holds no usable key
    KeyringFailed, // the keyring cannot be read, or a new key not stored
    // The file cannot be opened: "msg.error-read-db" and the cause.
    FolderNotWritable,
    NotReadable, // another key, damaged, or no database of ours
    NewerVersion,
};

// The first start step: fetches (or, for a first launch, creates) the key,
// opens the file with it and installs the connection for the shared
// data-access objects. It shows nothing: on failure the caller shows the
// fatal alert with fatalErrorDetail(result). A key is created only when
// there is no database file yet; a file that exists is never written to
// unless it opened with its key and is of this program's schema version.
DatabaseSetupResult setupDatabase(Keychain& keychain, const DatabaseSetupOptions& options = {});

// The file that setupDatabase opens with these options.
QString databaseFilePath(const DatabaseSetupOptions& options = {});

// The localised detail text of the fatal alert: what failed, then its cause
// and what the user can do, naming the file of these options. Empty for
// Opened.
QString fatalErrorDetail(DatabaseSetupResult result, const DatabaseSetupOptions& options = {});
