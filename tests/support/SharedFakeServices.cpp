/*
 * Installs the container before starting it through the shared accessor, and removes it while the
 * platform it was configured from still exists.
 */
#include "support/SharedFakeServices.h"

#include "engine/AppServices.h"

SharedFakeServices::SharedFakeServices()
{
    AppServices::installShared(std::make_unique<AppServices>(platform.configuration()));
    m_started = AppServices::shared().start();
}

SharedFakeServices::~SharedFakeServices()
{
    AppServices::resetShared();
}

AppServices& SharedFakeServices::services() const
{
    return AppServices::shared();
}
