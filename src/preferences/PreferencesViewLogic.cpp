/*
 * Opens the preferences window and supplies its update-check texts. showWindow builds the window
 * and the view and keeps a weak pointer to the view; refreshVersionInfo copies the service's last
 * result into the view's model and does nothing once the view is gone.
 */
#include "preferences/PreferencesViewLogic.h"

#include "engine/AppServices.h"
#include "preferences/PreferencesView.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"

PreferencesViewLogic::PreferencesViewLogic(AppServices& services, PPWindow* popup, QObject* parent)
    : ModalViewLogicBase(parent)
    , m_services(services)
    , m_popup(popup)
{
}

PreferencesViewLogic::~PreferencesViewLogic() = default;

PreferencesView* PreferencesViewLogic::contentView() const
{
    return m_contentView;
}

PPWindow* PreferencesViewLogic::popup() const
{
    return m_popup;
}

void PreferencesViewLogic::showWindow()
{
    ModalWindow* window = buildWindow("preferences");
    auto* view = new PreferencesView(*this);
    m_contentView = view;
    window->setContentView(view);
    // Must come after m_contentView is set, or it would return without filling in anything.
    refreshVersionInfo();
}

void PreferencesViewLogic::refreshVersionInfo()
{
    if (!m_contentView)
        return;
    PreferencesView::ViewObsModel& model = m_contentView->obsModel();
    const AppService& appService = m_services.appService;
    const std::optional<QDateTime> date = appService.lastConfirmDate();
    // The date is shown in local time; without one the text is "-".
    model.setLastConfirmDate(date ? date->toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))
                                  : QStringLiteral("-"));
    model.setNewAppVersion(appService.lastConfirmVersion());
}
