#pragma once

#include "platform/SecretBytes.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class SqlDatabase;

// A database file in a temporary folder of its own, opened with a fixed
// test key and installed as the shared connection; uninstalled again when
// the object goes.
class TemporaryDatabase final {
public:
    TemporaryDatabase();
    ~TemporaryDatabase();
    TemporaryDatabase(const TemporaryDatabase&) = delete;
    TemporaryDatabase& operator=(const TemporaryDatabase&) = delete;

    bool isOpen() const { return m_connection != nullptr; }
    QString folder() const { return m_folder.path(); }
    QString path() const;
    const std::shared_ptr<SqlDatabase>& connection() const { return m_connection; }

    // Another connection to the same file, as another program would have.
    std::shared_ptr<SqlDatabase> openSecondConnection() const;
    // Closes the installed connection (and with it the file).
    void close();

    static QByteArray keyText();
    static SecretBytes key();

private:
    QTemporaryDir m_folder;
    std::shared_ptr<SqlDatabase> m_connection;
};
