/*
 * Takes the standard update options, clears their base address and leaves the rest of the
 * configuration at its defaults.
 */
#include "support/OfflineServices.h"

AppServices::Configuration offlineServices()
{
    AppServices::Configuration configuration;
    AppService::Options update = AppService::Options::standard();
    update.baseAddress.clear();
    configuration.appService = std::move(update);
    return configuration;
}
