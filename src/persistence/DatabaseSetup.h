#pragma once

#include "persistence/DatabaseSetupOptions.h"

#include <QString>

class Keychain;

enum class DatabaseSetupResult {
    Opened,
    KeyUnreadable,      // show "msg.error-read-db-key"
    DatabaseUnreadable, // show "msg.error-read-db"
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

// The localised detail text of the fatal alert; empty for Opened.
QString fatalErrorDetail(DatabaseSetupResult result);
