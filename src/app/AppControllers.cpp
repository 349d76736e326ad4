/*
 * Creates the popup and tray controllers as a pair, connects them to each other and to the
 * services, and undoes those connections on destruction. The pair sits in one static pointer:
 * shared() fills it on first use, reset() empties it, and a later shared() builds a new pair.
 */
#include "app/AppControllers.h"

#include "editors/ClipDataMultiSelectLogic.h"
#include "editors/EditViewLogic.h"
#include "editors/SnippetCsvViewLogic.h"
#include "editors/SnippetGroupViewLogic.h"
#include "editors/SnippetViewLogic.h"
#include "engine/AppServices.h"
#include "main_screen/MainViewLogic.h"
#include "preferences/PreferencesViewLogic.h"
#include "rule_managers/ExcludeAppViewLogic.h"
#include "rule_managers/ExcludeTextViewLogic.h"
#include "rule_managers/TextFormattingViewLogic.h"
#include "tray/StatusBarLogic.h"

namespace {
std::unique_ptr<AppControllers>& sharedControllers()
{
    static std::unique_ptr<AppControllers> controllers;
    return controllers;
}
} // namespace

// The tray controller takes a reference to the popup controller, so the popup member must stay
// declared first. Nothing called from here may use AppControllers::shared(): the static pointer is
// still empty until this returns, and the call would start a second construction.
AppControllers::AppControllers(AppServices& services)
    : m_services(services)
    , m_mainViewLogic(std::make_unique<MainViewLogic>(services))
    , m_statusBarLogic(std::make_unique<StatusBarLogic>(services, *m_mainViewLogic))
{
    services.attachControllers(m_mainViewLogic.get(), m_statusBarLogic.get());
    m_mainViewLogic->setStatusBar(m_statusBarLogic.get());
    m_mainViewLogic->setEditViewFactory([] { return std::make_unique<EditViewLogic>(); });
    using DialogItem = StatusBarLogic::DialogItem;
    // The window is asked for when the dialog is made, not now. Capturing this is sound because
    // the factory is held by a controller that this object owns.
    m_statusBarLogic->setDialogFactory(DialogItem::preferences, [this] {
        return std::make_unique<PreferencesViewLogic>(m_services, m_mainViewLogic->window());
    });
    m_statusBarLogic->setDialogFactory(DialogItem::snippet, [] { return std::make_unique<SnippetViewLogic>(); });
    m_statusBarLogic->setDialogFactory(DialogItem::snippetGroup,
                                       [] { return std::make_unique<SnippetGroupViewLogic>(); });
    m_statusBarLogic->setDialogFactory(DialogItem::snippetCsv, [] { return std::make_unique<SnippetCsvViewLogic>(); });
    m_statusBarLogic->setDialogFactory(DialogItem::clipDataMultiSelect,
                                       [] { return std::make_unique<ClipDataMultiSelectLogic>(); });
    m_statusBarLogic->setDialogFactory(DialogItem::textFormatting,
                                       [] { return std::make_unique<TextFormattingViewLogic>(); });
    m_statusBarLogic->setDialogFactory(DialogItem::excludeText,
                                       [] { return std::make_unique<ExcludeTextViewLogic>(); });
    m_statusBarLogic->setDialogFactory(DialogItem::excludeApp,
                                       [] { return std::make_unique<ExcludeAppViewLogic>(); });
}

// Runs before the members go. The tray controller is destroyed first, so the popup controller must
// drop its pointer to it here; the services must still exist for the second call.
AppControllers::~AppControllers()
{
    m_mainViewLogic->setStatusBar(nullptr);
    m_services.attachControllers(nullptr, nullptr);
}

AppControllers& AppControllers::shared()
{
    std::unique_ptr<AppControllers>& controllers = sharedControllers();
    if (!controllers)
        controllers.reset(new AppControllers(AppServices::shared()));
    return *controllers;
}

// Looks without creating, unlike shared().
bool AppControllers::exists()
{
    return sharedControllers() != nullptr;
}

void AppControllers::reset()
{
    // The pointer is already null while the destructor runs, so exists() is false then and
    // shared() would build a new pair.
    sharedControllers().reset();
}

MainViewLogic& MainViewLogic::shared()
{
    return AppControllers::shared().mainViewLogic();
}

StatusBarLogic& StatusBarLogic::shared()
{
    return AppControllers::shared().statusBarLogic();
}
