#pragma once

#include "support/FakePlatform.h"
#include "support/TestSettings.h"

class AppServices;

// The program's shared service container (AppServices::shared()) over
// FakePlatform and a fresh settings file, started, so its database is open;
// taken down again when this goes. For the screens, which reach their
// services through the shared container.
class SharedFakeServices final {
public:
    SharedFakeServices();
    ~SharedFakeServices();
    SharedFakeServices(const SharedFakeServices&) = delete;
    SharedFakeServices& operator=(const SharedFakeServices&) = delete;

    AppServices& services() const;
    bool isStarted() const { return m_started; }

    TestSettings settings;
    FakePlatform platform;

private:
    bool m_started = false;
};
