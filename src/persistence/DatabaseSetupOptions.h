#pragma once

#include <QString>

// Where setupDatabase finds the key and the file. The defaults are the
// program's own; tests give their own service name and folder.
struct DatabaseSetupOptions {
    // The keychain item: service = the application id, account fixed.
    QString service = QStringLiteral("com.morvane.Tovaly");
    QString account = QStringLiteral("Tovaly.key");
    // Empty: the application's data folder (QStandardPaths::AppDataLocation).
    QString folder;
    QString fileName = QStringLiteral("Tovaly.db");
};
