/*
 * Builds the Screen tab from number rows and switches bound to their settings, and keeps the popup
 * window's shadow in step with its setting. The shadow is the one value pushed to the popup from
 * here: both the switch and the tab's show event lead to applyScreenShadow, which reads the stored
 * setting.
 */
#include "preferences/TabScreenView.h"

#include "persistence/Settings.h"
#include "preferences/SettingControls.h"
#include "preferences/TabLayout.h"
#include "widgets/FormNumberInputText.h"
#include "widgets/PPWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QVBoxLayout>

TabScreenView::TabScreenView(PPWindow* popup, QWidget* parent)
    : QWidget(parent)
    , m_popup(popup)
    , m_screenWidth(settingNumberRow("conf.screen-width", "conf.pixel", Settings::SCREEN_WIDTH, this))
    , m_screenBorderWidth(
          settingNumberRow("conf.screen-border-width", "conf.pixel", Settings::SCREEN_BORDER_WIDTH, this))
    , m_clipBoardListCount(
          settingNumberRow("conf.clipboard-list-count", "conf.number", Settings::CLIP_BOARD_LIST_COUNT, this))
    , m_screenShadow(settingCheckBox("conf.screen-shadow", Settings::CONF_SCREEN_SHADOW, this))
{
    // Runs after the box's own connection has stored the new value.
    connect(m_screenShadow, &QCheckBox::toggled, this, &TabScreenView::applyScreenShadow);

    QVBoxLayout* column = tabColumn(this);
    column->addWidget(m_screenWidth);
    column->addWidget(m_screenBorderWidth);
    column->addWidget(m_clipBoardListCount);
    column->addWidget(tabSeparator(this));
    column->addWidget(m_screenShadow);
    // The last three switches need no member: nothing here reads them again, and as children of
    // the tab they are deleted with it.
    column->addWidget(settingCheckBox("conf.main-tab-to-snippet", Settings::CONF_MAIN_TAB_TO_SNIPPET, this));
    column->addWidget(settingCheckBox("conf.do-not-switch-tab-mouse-over",
                                      Settings::CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER, this));
    column->addWidget(
        settingCheckBox("conf.focus-to-first-on-disp", Settings::CONF_FOCUS_TO_FIRST_ON_DISP, this));
    column->addStretch(1);
}

// Takes the value from the settings instead of the signal's argument, so that showEvent can use it
// too. Once the popup is destroyed the guarded pointer is null and nothing happens.
void TabScreenView::applyScreenShadow()
{
    // Only the window's own flag: re-creating the window for it would hide a
    // visible popup.
    if (m_popup)
        m_popup->setHasShadow(Settings::confScreenShadow());
}

void TabScreenView::showEvent(QShowEvent* event)
{
    applyScreenShadow();
    QWidget::showEvent(event);
}
