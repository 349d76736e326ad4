/*
 * Lays out the Version tab and keeps its update texts current. The header is fixed once built,
 * while the last-check line and the new-version notice are rewritten by refresh, first at
 * construction and then at each change of the observed model. A check started by the button comes
 * back through the window's logic, which refreshes that model, so checkUpdateNow never touches the
 * labels itself.
 */
#include "preferences/TabVersionView.h"

#include "common/AppInfo.h"
#include "common/NumericCompare.h"
#include "engine/AppService.h"
#include "persistence/Settings.h"
#include "preferences/PreferencesViewLogic.h"
#include "preferences/PreferencesViewObsModel.h"
#include "preferences/SettingControls.h"
#include "preferences/TabLayout.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int IconHeight = 100;
constexpr int NameFontPixels = 25;
constexpr int VersionFontPixels = 18;
constexpr int SpaceBelowHeader = 30;
constexpr int SidePadding = 30;
constexpr int SpaceAboveSwitch = 30;
constexpr int ButtonPadding = 180;
constexpr int SpaceAboveNotice = 5;

// A centred label that shows its text literally, so markup characters in a name or translation are
// not interpreted. A pixelSize of 0 keeps the inherited font size, as the author line does.
QLabel* plainLabel(const QString& text, QWidget* parent, int pixelSize = 0)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    if (pixelSize > 0) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
    }
    return label;
}

} // namespace

TabVersionView::TabVersionView(PreferencesViewObsModel& obsModel, PreferencesViewLogic* logic,
                               AppService& appService, QWidget* parent)
    : QWidget(parent)
    , m_obsModel(obsModel)
    , m_logic(logic)
    , m_appService(appService)
{
    auto* details = new QWidget(this);
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(SidePadding, 0, SidePadding, 0);
    column->setSpacing(0);

    m_autoCheckUpdate = settingCheckBox("conf.auto-update", Settings::CONF_AUTO_CHECK_UPDATE, details);
    m_checkUpdate = new QPushButton(qtTrId("conf.check-update"), details);
    m_lastCheck = plainLabel({}, details);
    m_newVersion = plainLabel(qtTrId("conf.exist-new-version"), details);
    // Only the text role of the label's own palette is changed; its other colours stay as they
    // were.
    QPalette red = m_newVersion->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_newVersion->setPalette(red);

    column->addWidget(tabSeparator(details));
    column->addSpacing(SpaceAboveSwitch);
    column->addWidget(m_autoCheckUpdate, 0, Qt::AlignHCenter);
    auto* button = new QHBoxLayout;
    // This padding adds to the column's own: 180 + 30 on each side leaves the button the width of
    // details less 420 pixels.
    button->setContentsMargins(ButtonPadding, 0, ButtonPadding, 0);
    button->addWidget(m_checkUpdate);
    column->addLayout(button);
    column->addWidget(m_lastCheck);
    column->addSpacing(SpaceAboveNotice);
    column->addWidget(m_newVersion);

    auto* page = new QVBoxLayout(this);
    page->addWidget(buildHeader(), 0, Qt::AlignHCenter);
    page->addSpacing(SpaceBelowHeader);
    page->addWidget(details);
    page->addStretch(1);

    connect(m_checkUpdate, &QPushButton::clicked, this, &TabVersionView::checkUpdateNow);
    // The tab keeps a plain reference to the model, so the model must outlive it; the connection
    // itself ends with the tab.
    connect(&m_obsModel, &PreferencesViewObsModel::changed, this, &TabVersionView::refresh);
    // Needed once by hand: until it runs, the last-check line is empty and the notice is not
    // hidden, whatever the model holds.
    refresh();
}

// Also sets m_siteLink, which is null until this has run.
QWidget* TabVersionView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);

    auto* icon = new QLabel(header);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/tovaly_icon.svg")).pixmap(IconHeight, IconHeight));
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(plainLabel(QString(APP_NAME), header, NameFontPixels));
    texts->addSpacing(1);
    texts->addWidget(plainLabel(QStringLiteral("ver %1").arg(appVersionString()), header, VersionFontPixels));
    texts->addSpacing(10);
    texts->addWidget(plainLabel(QStringLiteral("By %1").arg(APP_AUTHOR), header));
    texts->addSpacing(1);

    // Escaped because it goes into markup: an & in the address becomes &amp;, which the rich-text
    // label turns back. The single arg call fills both %1 places, the target and the visible text.
    const QString address = qtTrId("site-url.top").toHtmlEscaped();
    m_siteLink = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address), header);
    m_siteLink->setTextFormat(Qt::RichText);
    m_siteLink->setAlignment(Qt::AlignHCenter);
    // Lets the link be reached by keyboard as well as mouse. The label does not open links by
    // itself, so linkActivated hands them to the desktop.
    m_siteLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_siteLink, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    texts->addWidget(m_siteLink);

    row->addLayout(texts);
    row->setAlignment(texts, Qt::AlignVCenter);
    return header;
}

void TabVersionView::checkUpdateNow()
{
    // Without the logic there is nobody to pass the answer on to, so no check is started.
    if (!m_logic)
        return;
    // The window may be gone when the answer comes: the next opening reads
    // the result from the service instead.
    m_appService.checkAppUpdate(false, [logic = m_logic] {
        if (logic)
            logic->refreshVersionInfo();
    });
}

// Rewrites both labels from the model, so it can be called at any time and any number of times.
void TabVersionView::refresh()
{
    m_lastCheck->setText(qtTrId("conf.check-update-date").arg(m_obsModel.lastConfirmDate()));
    const QString newest = m_obsModel.newAppVersion();
    // An empty version hides the notice before anything is compared. Otherwise only a negative
    // result, ours being the older, shows it; a result of 0 keeps it hidden.
    m_newVersion->setVisible(!newest.isEmpty() && numericCompare(appVersionString(), newest) < 0);
}
