/*
 * Opens a keyed database in a temporary folder and shares that one connection through
 * SharedDatabase until it is closed or destroyed.
 */
#include "support/TemporaryDatabase.h"

#include "persistence/DatabaseFile.h"
#include "persistence/SharedDatabase.h"
#include "platform/SqlDatabase.h"

#include <QDir>

TemporaryDatabase::TemporaryDatabase()
{
    if (m_folder.isValid())
        m_connection = DatabaseFile::open(path(), key());
    // With an invalid folder the connection installed here is null, which isOpen() then reports.
    SharedDatabase::install(m_connection);
}

TemporaryDatabase::~TemporaryDatabase()
{
    close();
}

QString TemporaryDatabase::path() const
{
    return QDir(m_folder.path()).filePath(QStringLiteral("Tovaly.db"));
}

std::shared_ptr<SqlDatabase> TemporaryDatabase::openSecondConnection() const
{
    return SqlDatabase::open(path(), key(), SqlDatabase::Mode::ReadWrite);
}

void TemporaryDatabase::close()
{
    // The member and the shared slot each give up their hold; another remaining holder would keep
    // the file open.
    m_connection.reset();
    SharedDatabase::reset();
}

QByteArray TemporaryDatabase::keyText()
{
    return QByteArrayLiteral("TestKey0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTU");
}

SecretBytes TemporaryDatabase::key()
{
    const QByteArray text = keyText();
    return SecretBytes(text.constData(), text.size());
}
