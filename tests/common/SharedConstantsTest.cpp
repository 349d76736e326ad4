/*
 * Checks small values shared across the program: number grouping, the application's name and
 * version, the text formats and the localised constants. Two tests change process-wide state, the
 * default locale and the application version, and put it back before they end, because later tests
 * in the same run would see the change.
 */
#include "common/AppInfo.h"
#include "common/LocalisedConstants.h"
#include "common/NumberFormatter.h"
#include "common/TextFormats.h"
#include "support/GTestPrinters.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(NumberFormatter, GroupsByThreeWithCommas)
{
    // Grouping counts from the right and leaves the sign out, so -12345 gets one comma after -12.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-12345, "-12,345"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(numberFormatter().format(value), QString::fromLatin1(text));
}

TEST(NumberFormatter, IgnoresTheUsersLocale)
{
    const QLocale before;
    // German groups digits with a dot, so a formatter that followed the default locale would give
    // 1.234.567 here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = numberFormatter().format(1234567);
    // Restored before the check, so that the result of the comparison has no bearing on the
    // clean-up.
    QLocale::setDefault(before);
    EXPECT_EQ(text, QStringLiteral("1,234,567"));
}

TEST(AppInfo, VersionIsTheApplicationsOwn)
{
    // The project version CMake has, given to this test alone.
    const QString version = QCoreApplication::applicationVersion();
    EXPECT_EQ(version, QStringLiteral(TOVALY_PROJECT_VERSION));
    EXPECT_FALSE(version.isEmpty());
    EXPECT_EQ(appVersionString(), version);

    // With the version cleared, the function must return an empty text. This shows that it reads
    // the application's version at each call and keeps no copy from the call above.
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(appVersionString(), QString());
    QCoreApplication::setApplicationVersion(version);
}

TEST(AppInfo, Names)
{
    EXPECT_EQ(QString(APP_NAME), QStringLiteral("Tovaly"));
    EXPECT_EQ(QString(APP_AUTHOR), QStringLiteral("Morvane"));
    EXPECT_EQ(QString(DOWNLOAD_PATH), QStringLiteral("download/"));
}

// All arguments go in with a single arg call. If they were filled one after the other, the %2
// inside the first argument would be taken for a placeholder and replaced by the second.
TEST(TextFormats, FillInOnePass)
{
    EXPECT_EQ(LABEL_FORMAT.arg(QStringLiteral("a"), QStringLiteral("100%2 sure")), QStringLiteral("a: 100%2 sure"));
    EXPECT_EQ(LIST_ROW_FORMAT.arg(QStringLiteral("^1"), QStringLiteral("text")), QStringLiteral("^1: text"));
    EXPECT_EQ(SNIPPET_TOOLTIP_FORMAT.arg(QStringLiteral("memo"), QStringLiteral("preview")),
              QStringLiteral("memo\n--\npreview"));
    EXPECT_EQ(STRING_FORMAT.arg(QStringLiteral("preview")), QStringLiteral("preview"));
}

TEST(LocalisedConstants, ComeFromTheStringTableAndTakeTheirArguments)
{
    const LocalisedConstant* constants[] = {&MAIN_SCREEN_APP, &MAIN_TAB_PAGE_INFO, &MAIN_TAB_TAB_MENU,
                                            &MAIN_CLIPBOARD_TOOLTIP};
    // A key without an entry in the string table comes back as the key itself, so a text that
    // differs from its key shows that the entry was found.
    for (const LocalisedConstant* constant : constants)
        EXPECT_NE(constant->text(), QString::fromLatin1(constant->key())) << constant->key();

    const QString app = MAIN_SCREEN_APP.arg(QString(APP_NAME), QStringLiteral("1.2.3"));
    EXPECT_TRUE(app.contains(QStringLiteral("Tovaly")) && app.contains(QStringLiteral("1.2.3"))) << app.toStdString();

    const QString info = MAIN_TAB_PAGE_INFO.arg(QStringLiteral("History"), QStringLiteral("2"), QStringLiteral("21"),
                                                QStringLiteral("40"), QStringLiteral("1,234"));
    for (const char* part : {"History", "2", "21", "40", "1,234"})
        EXPECT_TRUE(info.contains(QLatin1StringView(part))) << info.toStdString();
    // None of the arguments contains a percent sign, so one left in the result would come from the
    // table's text, such as a placeholder that got no argument.
    EXPECT_FALSE(info.contains(QLatin1Char('%')));

    const QString menu = MAIN_TAB_TAB_MENU.arg(QStringLiteral("b"), QStringLiteral("History"), QStringLiteral("12"),
                                               QStringLiteral("221"), QStringLiteral("240"));
    EXPECT_FALSE(menu.contains(QLatin1Char('%'))) << menu.toStdString();

    const QString tip = MAIN_CLIPBOARD_TOOLTIP.arg(QStringLiteral("2024/01/02 03:04:05"), QStringLiteral("1,000"),
                                                   QStringLiteral("preview"));
    EXPECT_TRUE(tip.contains(QStringLiteral("2024/01/02 03:04:05")) && tip.contains(QStringLiteral("preview")));
    EXPECT_FALSE(tip.contains(QLatin1Char('%')));
}

} // namespace
