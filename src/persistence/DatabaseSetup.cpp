/*
 * Brings the database up at program start and words the error when that fails. setupDatabase works
 * out the path, gets the key, opens the file with it and installs the connection, stopping at the
 * first step that fails. The two resultOf overloads turn the key's and the file's own failures
 * into one result type, from which fatalErrorDetail builds the text to show.
 */
#include "persistence/DatabaseSetup.h"

#include "persistence/DatabaseFile.h"
#include "persistence/DatabaseKey.h"
#include "persistence/SharedDatabase.h"
#include "platform/SqlDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Both the setup and the error text take the path from here, so a message names the file that was
// tried as long as both get the same options.
QString databaseFilePath(const DatabaseSetupOptions& options)
{
    const QString folder = options.folder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : options.folder;
    // QDir::filePath returns an absolute file name unchanged, in which case the folder has no
    // effect.
    return QDir(folder).filePath(options.fileName);
}

namespace {

DatabaseSetupResult resultOf(DatabaseKeyFailure failure)
{
    switch (failure) {
    case DatabaseKeyFailure::Missing:
        return DatabaseSetupResult::KeyMissing;
    case DatabaseKeyFailure::Unusable:
        return DatabaseSetupResult::KeyUnusable;
    case DatabaseKeyFailure::KeyringFailed:
        // The last case shares the return after the switch, so every path gives a result.
        break;
    }
    return DatabaseSetupResult::KeyringFailed;
}

DatabaseSetupResult resultOf(DatabaseFile::Failure failure)
{
    switch (failure) {
    case DatabaseFile::Failure::FolderNotWritable:
        return DatabaseSetupResult::FolderNotWritable;
    case DatabaseFile::Failure::NewerVersion:
        return DatabaseSetupResult::NewerVersion;
    case DatabaseFile::Failure::NotReadable:
        break;
    }
    return DatabaseSetupResult::NotReadable;
}

} // namespace

DatabaseSetupResult setupDatabase(Keychain& keychain, const DatabaseSetupOptions& options)
{
    const QString path = databaseFilePath(options);
    // "No key found" may also mean a keyring that is locked or not started
    // yet: a new key would then replace the real one and lock the history
    // away for good. So a new key is made only for a new file.
    const bool fileExists = QFileInfo::exists(path);

    // getDatabaseKey overwrites this on each path that returns no key, so the starting value is
    // not what gets reported.
    DatabaseKeyFailure keyFailure = DatabaseKeyFailure::KeyringFailed;
    std::optional<SecretBytes> key =
        getDatabaseKey(keychain, options.service, options.account, !fileExists, &keyFailure);
    if (!key)
        return resultOf(keyFailure);

    DatabaseFile::Failure fileFailure = DatabaseFile::Failure::NotReadable;
    std::shared_ptr<SqlDatabase> database = DatabaseFile::open(path, *key, &fileFailure);
    // The key is needed only for opening. Clearing it before the check covers the failed outcome
    // as well.
    key->clear();
    if (!database)
        return resultOf(fileFailure);
    // Installing comes last, so the shared data-access objects switch over only to a connection
    // whose file was accepted and has its tables.
    SharedDatabase::install(std::move(database));
    return DatabaseSetupResult::Opened;
}

QString fatalErrorDetail(DatabaseSetupResult result, const DatabaseSetupOptions& options)
{
    const QString file = QDir::toNativeSeparators(databaseFilePath(options));
    // Only the message about an unwritable folder names the folder: for /data/x/Tovaly.db that is
    // /data/x. The other messages about the file name the file itself.
    const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    // The first text says whether the key or the file failed, the second gives the cause.
    const auto detail = [](const char* what, const QString& cause) {
        return qtTrId(what) + QLatin1Char(' ') + cause;
    };
    switch (result) {
    // Opened leaves the switch for the empty text at the end.
    case DatabaseSetupResult::Opened:
        break;
    case DatabaseSetupResult::KeyMissing:
        return detail("msg.error-read-db-key", qtTrId("msg.error-read-db-key.missing").arg(file));
    case DatabaseSetupResult::KeyUnusable:
        return detail("msg.error-read-db-key", qtTrId("msg.error-read-db-key.unusable").arg(file));
    case DatabaseSetupResult::KeyringFailed:
        return detail("msg.error-read-db-key", qtTrId("msg.error-read-db-key.keyring-failed"));
    case DatabaseSetupResult::FolderNotWritable:
        return detail("msg.error-read-db", qtTrId("msg.error-read-db.folder-not-writable").arg(folder));
    case DatabaseSetupResult::NotReadable:
        return detail("msg.error-read-db", qtTrId("msg.error-read-db.not-readable").arg(file));
    case DatabaseSetupResult::NewerVersion:
        return detail("msg.error-read-db", qtTrId("msg.error-read-db.newer-version").arg(file));
    }
    return {};
}
