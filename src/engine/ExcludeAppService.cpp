/*
 * Looks up and adds excluded applications directly in the shared DAO; nothing is cached here, so a
 * lookup reads the rows anew.
 */
#include "engine/ExcludeAppService.h"

#include "persistence/ExcludeApp.h"
#include "persistence/ExcludeAppDao.h"
#include "platform/FrontApplication.h"

std::shared_ptr<ExcludeApp> ExcludeAppService::getExcludeApp(const ApplicationIdentity& identity) const
{
    if (identity.isEmpty())
        return nullptr;
    const auto rows = ExcludeAppDao::shared().findAllSorted(u"name", true).toVector();
    for (const std::shared_ptr<ExcludeApp>& row : rows) {
        if (identity.matches(row->identifier))
            return row;
    }
    return nullptr;
}

std::shared_ptr<ExcludeApp> ExcludeAppService::getExcludeApp(const QString& identifier) const
{
    // The identity's second text stays empty, leaving the identifier to decide the match.
    return getExcludeApp(ApplicationIdentity{identifier, QString()});
}

std::shared_ptr<ExcludeApp> ExcludeAppService::addExcludeApp(const QString& identifier, const QString& name)
{
    // Trimming serves only this test: outer spaces are stored as given.
    if (identifier.trimmed().isEmpty())
        return nullptr;
    auto row = std::make_shared<ExcludeApp>();
    row->identifier = identifier;
    row->name = name;
    ExcludeAppDao::shared().add(row);
    return row;
}
