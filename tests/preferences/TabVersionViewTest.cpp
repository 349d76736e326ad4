/*
 * Builds the version page without a window and checks its update notice, its texts, its site link
 * and its automatic-check switch. For the notice, the running version is set before the page
 * exists and the reported one then arrives through the model, so the page has to react to the
 * change. The link and the switch are operated through their own widgets, and the effect is read
 * from a URL recorder and from the settings store.
 */
#include "preferences/TabVersionView.h"

#include "persistence/Settings.h"
#include "preferences/PreferencesViewObsModel.h"
#include "support/PreferencesHarness.h"
#include "support/QtPrinters.h"
#include "support/UrlRecorder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct NoticeCase {
    const char* name;
    // Set as the application version for the length of the test.
    QString running;
    // A null string means that no version was reported.
    QString reported;
    bool notice;
};

void PrintTo(const NoticeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TabVersionViewNoticeTest : public ::testing::TestWithParam<NoticeCase> {
protected:
    void SetUp() override
    {
        // The application version is global to the process, so it is kept here and put back in
        // TearDown() for the tests that follow.
        m_previousVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(GetParam().running);
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(m_previousVersion); }

private:
    QString m_previousVersion;
};

TEST_P(TabVersionViewNoticeTest, ShowsTheNoticeOnlyForANewerVersionComparedByNumber)
{
    const NoticeCase& c = GetParam();
    PreferencesHarness h;
    PreferencesViewObsModel model;
    TabVersionView tab(model, nullptr, h.services->appService);
    model.setNewAppVersion(c.reported);
    // The page is never shown, so isVisible() would be false in either case; isHidden() tells
    // whether the notice itself was hidden.
    EXPECT_EQ(!tab.newVersionNotice()->isHidden(), c.notice);
    EXPECT_EQ(tab.newVersionNotice()->text(), qtTrId("conf.exist-new-version"));
}

// Compared as text, "1.10" would sort before "1.9" because '1' is less than '9'; by number, 10 is
// greater than 9, so the notice is due.
INSTANTIATE_TEST_SUITE_P(
    Versions, TabVersionViewNoticeTest,
    ::testing::Values(NoticeCase{"NewerByNumber", QStringLiteral("1.9"), QStringLiteral("1.10"), true},
                      NoticeCase{"Same", QStringLiteral("1.10"), QStringLiteral("1.10"), false},
                      NoticeCase{"Older", QStringLiteral("1.10"), QStringLiteral("1.9"), false},
                      NoticeCase{"NoneReported", QStringLiteral("1.9"), QString(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TabVersionViewTest, ShowsWhatTheProgramIsAndOpensItsSite)
{
    PreferencesHarness h;
    PreferencesViewObsModel model;
    TabVersionView tab(model, nullptr, h.services->appService);
    QStringList texts;
    for (const QLabel* label : tab.findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Tovaly")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ver %1").arg(QCoreApplication::applicationVersion())));
    EXPECT_TRUE(texts.contains(QStringLiteral("By Morvane")));

    const QString site = qtTrId("site-url.top");
    // Takes the scheme from the translated address, so the test follows that text if it changes.
    // It must exist before the link is activated.
    UrlRecorder browser(QUrl(site).scheme());
    // Emitting the label's signal stands in for a click on the link.
    Q_EMIT tab.siteLink()->linkActivated(site);
    EXPECT_EQ(browser.opened(), QList<QUrl>{QUrl(site)});
    // The address sits in an HTML attribute, so an ampersand in it would appear there as &amp;.
    EXPECT_TRUE(tab.siteLink()->text().contains(QStringLiteral("href=\"%1\"").arg(site.toHtmlEscaped())));
}

TEST(TabVersionViewTest, TheAutomaticCheckSwitchStoresAtOnce)
{
    PreferencesHarness h;
    PreferencesViewObsModel model;
    TabVersionView tab(model, nullptr, h.services->appService);
    EXPECT_TRUE(tab.autoCheckUpdateBox()->isChecked()) << "on by default";
    // Each click has to reach the store by itself, with no closing or confirming step in between.
    tab.autoCheckUpdateBox()->click();
    EXPECT_EQ(h.settings.store()->value(Settings::CONF_AUTO_CHECK_UPDATE.key), QVariant(false));
    tab.autoCheckUpdateBox()->click();
    // Switching back on writes true explicitly; the key is not removed to fall back on the
    // default.
    EXPECT_EQ(h.settings.store()->value(Settings::CONF_AUTO_CHECK_UPDATE.key), QVariant(true));
}

} // namespace
