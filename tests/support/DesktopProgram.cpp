/*
 * Runs the real AppDelegate inside the test process. launch() builds the delegate from a
 * configuration with the temporary folder and this object's keyring service name; quit() destroys
 * it and then resets the shared database. Folder and service name outlast quit(), so a later
 * launch() works on the same data.
 */
#include "support/DesktopProgram.h"

#include "app/AppDelegate.h"
#include "persistence/SharedDatabase.h"
#include "support/SecretTool.h"

DesktopProgram::DesktopProgram()
    : m_service(SecretTool::uniqueService())
{
}

DesktopProgram::~DesktopProgram()
{
    // After an earlier quit() the delegate is already null, and this only resets the database
    // again.
    quit();
    SecretTool::clear(m_service, QStringLiteral("Tovaly.key"));
}

bool DesktopProgram::launch(std::optional<AppService::Options> update)
{
    AppServices::Configuration configuration;
    configuration.database.folder = m_databaseFolder.path();
    configuration.database.service = m_service;
    if (!update) {
        update = AppService::Options::standard();
        update->baseAddress.clear();
    }
    configuration.appService = std::move(update);
    m_delegate = std::make_unique<AppDelegate>(std::move(configuration));
    return m_delegate->applicationDidFinishLaunching();
}

void DesktopProgram::quit()
{
    m_delegate.reset();
    SharedDatabase::reset();
}
