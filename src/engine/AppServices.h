#pragma once

#include "engine/AppService.h"
#include "engine/CaptureExclusion.h"
#include "engine/ClipBoardService.h"
#include "engine/ExcludeAppService.h"
#include "engine/ExcludeTextService.h"
#include "engine/FIFOService.h"
#include "engine/HotKeyService.h"
#include "engine/PasteService.h"
#include "engine/PlatformLayers.h"
#include "engine/SnippetService.h"
#include "engine/TextFormattingService.h"
#include "persistence/DatabaseSetupOptions.h"

#include <QTimer>
#include <memory>
#include <optional>

class MainViewPort;
class StatusBarPort;

// The service container: one instance of each service, built in this
// order, over the platform layers it is given or makes itself. It lives
// for the whole run; start() is the start step.
class AppServices final {
public:
    struct Configuration {
        PlatformLayers platform;
        DatabaseSetupOptions database;
        // The update check's; the program's own when empty.
        std::optional<AppService::Options> appService;
    };

    explicit AppServices(Configuration configuration = {});
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // The program's one container, built with the real platform layers on
    // first use unless one was installed.
    static AppServices& shared();
    // Tests install a container over fakes. Whoever built controllers over
    // the container takes them down first: they work on its services.
    static void installShared(std::unique_ptr<AppServices> services);
    static void resetShared();

    // In this order: opens the database (on failure: the fatal alert, and
    // false with nothing else done), registers the global hot keys, starts
    // the clipboard poll, starts the update timer (and runs one automatic
    // update check on the next turn of the event loop), asks whether
    // keystrokes can be posted, and creates the default snippet groups and
    // formatting rules when none exist.
    bool start();
    bool isStarted() const { return m_started; }

    // Hands the two controllers' ports to the services that ask things of
    // them; nullptr takes them back.
    void attachControllers(MainViewPort* mainView, StatusBarPort* statusBar);

    Keychain& keychain() const { return *m_layers.keychain; }
    Pasteboard& pasteboard() const { return *m_layers.pasteboard; }
    KeyboardLayout& keyboardLayout() const { return *m_layers.keyboardLayout; }
    HotKeyCenter& hotKeyCenter() const { return *m_layers.hotKeyCenter; }
    KeyStroker& keyStroker() const { return *m_layers.keyStroker; }
    FrontApplication& frontApplication() const { return *m_layers.frontApplication; }
    WindowActivation& windowActivation() const { return *m_layers.windowActivation; }
    const QTimer& updateTimer() const { return m_updateTimer; }

private:
    struct OwnedLayers;
    std::unique_ptr<OwnedLayers> m_ownedLayers;
    PlatformLayers m_layers;
    DatabaseSetupOptions m_databaseOptions;

public:
    // The services, in the order they are built. There is no database
    // service: the start step opens the database, and nothing else would
    // be left for one to hold.
    AppService appService;
    HotKeyService hotKeyService;
    PasteService pasteService;
    ClipBoardService clipBoardService;
    SnippetService snippetService;
    FIFOService fifoService;
    ExcludeAppService excludeAppService;
    ExcludeTextService excludeTextService;
    TextFormattingService textFormattingService;

private:
    CaptureExclusion m_captureExclusion;
    QTimer m_updateTimer;
    bool m_started = false;
};
