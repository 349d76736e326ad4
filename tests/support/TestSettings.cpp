#include "support/TestSettings.h"

#include "persistence/Settings.h"

#include <QSettings>

TestSettings::TestSettings()
    : m_fileName(m_dir.filePath(QStringLiteral("Tovaly.ini"))), m_previous(Settings::fileForTesting())
{
    // Without a directory of its own the test would write somewhere else.
    if (!m_dir.isValid())
        qFatal("TestSettings: no temporary directory");
    Settings::useFileForTesting(m_fileName);
}

TestSettings::~TestSettings()
{
    Settings::useFileForTesting(m_previous);
}

std::unique_ptr<QSettings> TestSettings::store() const
{
    return Settings::store();
}
