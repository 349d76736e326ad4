#include "engine/AppServices.h"

#include "persistence/DatabaseSetup.h"
#include "persistence/Settings.h"
#include "platform/QtPasteboard.h"
#include "platform/SecretServiceKeychain.h"
#include "platform/X11FrontApplication.h"
#include "platform/X11HotKeyCenter.h"
#include "platform/X11WindowActivation.h"
#include "platform/XTestKeyStroker.h"
#include "platform/XkbKeyboardLayout.h"
#include "widgets/Alerts.h"
#include "widgets/ModalViewLogicBase.h"

#include <chrono>

namespace {
std::unique_ptr<AppServices>& sharedServices()
{
    static std::unique_ptr<AppServices> services;
    return services;
}
} // namespace

// The real layers for those the configuration leaves empty.
struct AppServices::OwnedLayers {
    std::unique_ptr<SecretServiceKeychain> keychain;
    std::unique_ptr<QtPasteboard> pasteboard;
    std::unique_ptr<XkbKeyboardLayout> keyboardLayout;
    std::unique_ptr<X11HotKeyCenter> hotKeyCenter;
    std::unique_ptr<XTestKeyStroker> keyStroker;
    std::unique_ptr<X11FrontApplication> frontApplication;
    std::unique_ptr<X11WindowActivation> windowActivation;

    PlatformLayers complete(PlatformLayers layers)
    {
        if (!layers.keychain)
            layers.keychain = (keychain = std::make_unique<SecretServiceKeychain>()).get();
        if (!layers.pasteboard)
            layers.pasteboard = (pasteboard = std::make_unique<QtPasteboard>()).get();
        // The X11 centre and keystroke work on the XKB layout itself, also
        // when a test gives a layout of its own for the rest.
        if (!layers.keyboardLayout || !layers.hotKeyCenter || !layers.keyStroker)
            keyboardLayout = std::make_unique<XkbKeyboardLayout>();
        if (!layers.keyboardLayout)
            layers.keyboardLayout = keyboardLayout.get();
        if (!layers.hotKeyCenter)
            layers.hotKeyCenter = (hotKeyCenter = std::make_unique<X11HotKeyCenter>(*keyboardLayout)).get();
        // Our own keystroke is kept away from our own grabs when the centre
        // is the real one.
        if (!layers.keyStroker)
            layers.keyStroker = (keyStroker = std::make_unique<XTestKeyStroker>(*keyboardLayout, hotKeyCenter.get())).get();
        if (!layers.frontApplication)
            layers.frontApplication = (frontApplication = std::make_unique<X11FrontApplication>()).get();
        if (!layers.windowActivation)
            layers.windowActivation = (windowActivation = std::make_unique<X11WindowActivation>()).get();
        return layers;
    }
};

AppServices::AppServices(Configuration configuration)
    : m_ownedLayers(std::make_unique<OwnedLayers>())
    , m_layers(m_ownedLayers->complete(configuration.platform))
    , m_databaseOptions(std::move(configuration.database))
    , appService([] { return Settings::confAutoCheckUpdate(); },
                 configuration.appService ? std::move(*configuration.appService) : AppService::Options::standard())
    , hotKeyService(*m_layers.hotKeyCenter)
    , pasteService(*m_layers.pasteboard, *m_layers.keyStroker, *m_layers.windowActivation)
    , clipBoardService(*m_layers.pasteboard, m_captureExclusion, textFormattingService, fifoService, pasteService)
    , snippetService(pasteService, fifoService, hotKeyService, *m_layers.keyboardLayout)
    , fifoService(pasteService)
    , m_captureExclusion(*m_layers.frontApplication, excludeAppService, excludeTextService)
{
    pasteService.setOwnWrites(&clipBoardService);
    hotKeyService.setSnippetSender(
        [this](const QString& key, bool isReverse) { return snippetService.sendSnippet(key, isReverse); });
    ModalViewLogicBase::setHotKeySuspension(&hotKeyService.suspension());
    QObject::connect(&m_updateTimer, &QTimer::timeout, &appService, &AppService::checkAppUpdateIntervals);
}

AppServices::~AppServices()
{
    attachControllers(nullptr, nullptr);
    if (ModalViewLogicBase::hotKeySuspension() == &hotKeyService.suspension())
        ModalViewLogicBase::setHotKeySuspension(nullptr);
}

AppServices& AppServices::shared()
{
    std::unique_ptr<AppServices>& services = sharedServices();
    if (!services)
        services = std::make_unique<AppServices>();
    return *services;
}

void AppServices::installShared(std::unique_ptr<AppServices> services)
{
    resetShared();
    sharedServices() = std::move(services);
}

void AppServices::resetShared()
{
    sharedServices().reset();
}

bool AppServices::start()
{
    if (m_started)
        return true;
    const DatabaseSetupResult database = setupDatabase(keychain(), m_databaseOptions);
    if (database != DatabaseSetupResult::Opened) {
        showFatalErrorAlert(fatalErrorDetail(database, m_databaseOptions));
        return false;
    }
    hotKeyService.registAll();
    clipBoardService.startPolling();
    // The first automatic check goes out on the next turn of the event loop,
    // once the tray icon is up: setting up the network takes a noticeable
    // part of the start, and the answer comes later anyway.
    QTimer::singleShot(0, &appService, &AppService::checkAppUpdateIntervals);
    m_updateTimer.start(std::chrono::seconds(AppService::checkTimerInterval));
    // Linux has no permission prompt to show here: keystrokes can be posted
    // or not, and the paste asks again when it needs to.
    static_cast<void>(keyStroker().isTrusted());
    snippetService.createDefaultSnippetGroups();
    textFormattingService.createDefaultData();
    m_started = true;
    return true;
}

void AppServices::attachControllers(MainViewPort* mainView, StatusBarPort* statusBar)
{
    clipBoardService.setMainView(mainView);
    clipBoardService.setStatusBar(statusBar);
    hotKeyService.setMainView(mainView);
    hotKeyService.setStatusBar(statusBar);
    snippetService.setMainView(mainView);
    snippetService.setStatusBar(statusBar);
    fifoService.setMainView(mainView);
    fifoService.setStatusBar(statusBar);
}
