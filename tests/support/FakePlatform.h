#pragma once

#include "engine/AppServices.h"
#include "support/FakeFrontApplication.h"
#include "support/FakeHotKeyCenter.h"
#include "support/FakeKeyStroker.h"
#include "support/FakeKeyboardLayout.h"
#include "support/FakeKeychain.h"
#include "support/FakePasteboard.h"
#include "support/FakeWindowActivation.h"

#include <QTemporaryDir>

// Every platform layer of the service container as a fake, with the
// database in a temporary folder of its own and an update check that sends
// nothing. Outlives the container made over it.
struct FakePlatform {
    FakeKeychain keychain;
    FakePasteboard pasteboard;
    FakeKeyboardLayout keyboardLayout;
    FakeHotKeyCenter hotKeyCenter;
    FakeKeyStroker keyStroker;
    FakeFrontApplication frontApplication;
    FakeWindowActivation windowActivation;
    QTemporaryDir databaseFolder;

    PlatformLayers layers();
    AppServices::Configuration configuration();
};
