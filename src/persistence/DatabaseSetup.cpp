#include "persistence/DatabaseSetup.h"

#include "persistence/DatabaseFile.h"
#include "persistence/DatabaseKey.h"
#include "persistence/SharedDatabase.h"
#include "platform/SqlDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString databaseFilePath(const DatabaseSetupOptions& options)
{
    const QString folder = options.folder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        : options.folder;
    return QDir(folder).filePath(options.fileName);
}

DatabaseSetupResult setupDatabase(Keychain& keychain, const DatabaseSetupOptions& options)
{
    const QString path = databaseFilePath(options);
    // "No key found" may also mean a keyring that is locked or not started
    // yet: a new key would then replace the real one and lock the history
    // away for good. So a new key is made only for a new file.
    const bool fileExists = QFileInfo::exists(path);

    std::optional<SecretBytes> key = getDatabaseKey(keychain, options.service, options.account, !fileExists);
    if (!key)
        return DatabaseSetupResult::KeyUnreadable;

    std::shared_ptr<SqlDatabase> database = DatabaseFile::open(path, *key);
    key->clear();
    if (!database)
        return DatabaseSetupResult::DatabaseUnreadable;
    SharedDatabase::install(std::move(database));
    return DatabaseSetupResult::Opened;
}

QString fatalErrorDetail(DatabaseSetupResult result)
{
    switch (result) {
    case DatabaseSetupResult::Opened:
        break;
    case DatabaseSetupResult::KeyUnreadable:
        return qtTrId("msg.error-read-db-key");
    case DatabaseSetupResult::DatabaseUnreadable:
        return qtTrId("msg.error-read-db");
    }
    return {};
}
