/*
 * Runs the list of excluded applications: loads the stored rows into a view, adds rows for desktop
 * entries picked in a file chooser, and deletes the selected one. addApp opens the chooser and
 * returns at once; its filesSelected signal later brings the paths to addSelectedApps, which hands
 * them one by one to addAppBundle. A row joins or leaves the list only after the store has been
 * asked, so the two stay in step. showWindow has to come first, as adding and deleting from the
 * window do nothing without it.
 */
#include "rule_managers/ExcludeAppViewLogic.h"

#include "engine/AppServices.h"
#include "persistence/ExcludeApp.h"
#include "persistence/ExcludeAppDao.h"
#include "platform/DesktopEntry.h"
#include "rule_managers/ExcludeAppView.h"
#include "rule_managers/ManagerRows.h"
#include "widgets/ModalWindow.h"

#include <QFileDialog>

ExcludeAppViewLogic::ExcludeAppViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

ExcludeAppViewLogic::~ExcludeAppViewLogic() = default;

void ExcludeAppViewLogic::showWindow()
{
    ModalWindow* window = buildWindow("exclude-app");
    auto* view = new ExcludeAppView(this);
    m_contentView = view;
    window->setContentView(view);
    // Sorted by name only here: a row added later goes at the end until the window is built again.
    view->obsModel().setListData(ExcludeAppDao::shared().findAllSorted(u"name", true).toVector());
}

ExcludeAppView* ExcludeAppViewLogic::contentView() const
{
    return m_contentView;
}

ListViewObsModel<ExcludeApp>* ExcludeAppViewLogic::obsModel() const
{
    // Null again once the view is destroyed, since the QPointer clears itself.
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

QFileDialog* ExcludeAppViewLogic::openPanel() const
{
    return m_openPanel;
}

void ExcludeAppViewLogic::addApp()
{
    // One chooser at a time: m_openPanel stays set until the open one is deleted.
    if (!window() || m_openPanel)
        return;
    auto* panel = new QFileDialog(window(), QString(), DesktopEntry::systemApplicationsFolder(),
                                  qtTrId("exclude-app-desktop-entries"));
    // Qt's own chooser, the same on every desktop. Links are not followed:
    // an entry's identity is its path below its applications folder.
    panel->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks);
    panel->setFileMode(QFileDialog::ExistingFiles);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setWindowModality(Qt::WindowModal);
    // Deleting the panel on close also clears m_openPanel; without it the check at the top would
    // refuse a second chooser for as long as the window lives.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    m_openPanel = panel;
    // Sent only when the choice is accepted, so cancelling adds nothing.
    connect(panel, &QFileDialog::filesSelected, this, &ExcludeAppViewLogic::addSelectedApps);
    panel->open();
}

void ExcludeAppViewLogic::addSelectedApps(const QStringList& paths)
{
    for (const QString& path : paths)
        addAppBundle(path);
}

void ExcludeAppViewLogic::addAppBundle(const QString& path)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::read(path);
    // A file that gives no entry is passed over without a message, and the paths after it are
    // still tried.
    if (!entry)
        return;
    AppServices& services = AppServices::shared();
    // Listed is what the capture would take for the same application.
    if (services.excludeAppService.getExcludeApp(entry->identifier))
        return;
    // Null, with nothing stored, for an empty identifier.
    managerRows::appendAndSelect(obsModel(), ExcludeAppDao::shared(),
                                 services.excludeAppService.addExcludeApp(entry->identifier, entry->name));
}

void ExcludeAppViewLogic::confirmDelete()
{
    managerRows::confirmDelete(this, &ExcludeAppViewLogic::deleteExcludeApp);
}

bool ExcludeAppViewLogic::deleteExcludeApp(const std::shared_ptr<ExcludeApp>& row)
{
    return ExcludeAppDao::shared().deleteObject(row);
}
