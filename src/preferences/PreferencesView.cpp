/*
 * Fills the preferences window with a tab widget and builds all five pages at once in the
 * constructor. The controller supplies the services and the popup that the pages work on. The
 * version page also gets the model, which is made before the pages and still empty here; the
 * controller fills it in after the view is built.
 */
#include "preferences/PreferencesView.h"

#include "engine/AppServices.h"
#include "persistence/Settings.h"
#include "preferences/PreferencesViewLogic.h"
#include "preferences/TabColorView.h"
#include "preferences/TabGeneralView.h"
#include "preferences/TabHotKeyView.h"
#include "preferences/TabScreenView.h"
#include "preferences/TabVersionView.h"

#include <QTabWidget>
#include <QVBoxLayout>

PreferencesView::PreferencesView(PreferencesViewLogic& logic, QWidget* parent)
    : QWidget(parent)
    , m_obsModel(new ViewObsModel(this))
    , m_logic(&logic)
    , m_tabView(new QTabWidget(this))
{
    setFixedSize(Width, Height);
    auto* frame = new QVBoxLayout(this);
    frame->addWidget(m_tabView);

    AppServices& services = logic.services();
    // Tab indexes follow the order of these calls and must match the Page enum, from General = 0
    // to Version = 4.
    m_tabView->addTab(new TabGeneralView(services.clipBoardService), qtTrId("general"));
    m_tabView->addTab(new TabScreenView(logic.popup()), qtTrId("screen"));
    m_tabView->addTab(new TabColorView(&logic), qtTrId("color-scheme"));
    m_tabView->addTab(new TabHotKeyView(&logic, services.hotKeyService,
                                        {Settings::hotKeyMainScreen(), Settings::hotKeyMainScreenSubTab(),
                                         Settings::hotKeyFIFO(), Settings::hotKeyLIFO()}),
                      qtTrId("hotkey"));
    m_tabView->addTab(new TabVersionView(*m_obsModel, &logic, services.appService), qtTrId("version"));
}

PreferencesViewLogic* PreferencesView::logic() const
{
    return m_logic;
}
