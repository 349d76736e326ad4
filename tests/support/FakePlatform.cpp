/*
 * Wires the fakes into the configuration of the service container. layers() hands out plain
 * pointers to the members, so this object must stay where it is for as long as they are used.
 */
#include "support/FakePlatform.h"

PlatformLayers FakePlatform::layers()
{
    PlatformLayers layers;
    layers.keychain = &keychain;
    layers.pasteboard = &pasteboard;
    layers.keyboardLayout = &keyboardLayout;
    layers.hotKeyCenter = &hotKeyCenter;
    layers.keyStroker = &keyStroker;
    layers.frontApplication = &frontApplication;
    layers.windowActivation = &windowActivation;
    return layers;
}

AppServices::Configuration FakePlatform::configuration()
{
    AppServices::Configuration configuration;
    configuration.platform = layers();
    configuration.database.folder = databaseFolder.path();
    AppService::Options update = AppService::Options::standard();
    update.baseAddress.clear(); // no https address: nothing is sent
    // Answers that the address could not be opened, and no browser starts during a test.
    update.openUrl = [](const QUrl&) { return false; };
    configuration.appService = std::move(update);
    return configuration;
}
