/*
 * Builds the General tab as one column of self-storing controls: the auto-paste switch, a
 * separator and the history size, with a stretch that keeps them at the top.
 */
#include "preferences/TabGeneralView.h"

#include "engine/ClipBoardService.h"
#include "preferences/SettingControls.h"
#include "preferences/TabLayout.h"
#include "widgets/FormNumberInputText.h"

#include <QCheckBox>
#include <QFrame>
#include <QVBoxLayout>

// The size row's callback keeps a reference to the service, so the service must outlive this tab.
TabGeneralView::TabGeneralView(ClipBoardService& clipBoardService, QWidget* parent)
    : QWidget(parent)
    , m_autoPaste(settingCheckBox("conf.auto-paste", Settings::CONF_AUTO_PASTE, this))
    , m_historySize(settingNumberRow("conf.number-of-clipboard-history", "conf.number",
                                     Settings::NUMBER_OF_CLIPBOARD_HISTORY, this,
                                     [&clipBoardService] { clipBoardService.deleteOverHistory(); }))
{
    QVBoxLayout* column = tabColumn(this);
    column->addWidget(m_autoPaste);
    column->addWidget(tabSeparator(this));
    column->addWidget(m_historySize);
    column->addStretch(1);
}
