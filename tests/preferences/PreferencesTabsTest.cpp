// The General and Screen tabs: their number rows and switches, as the user
// types and clicks them.
#include "preferences/TabGeneralView.h"
#include "preferences/TabScreenView.h"

#include "persistence/Settings.h"
#include "support/PreferencesHarness.h"
#include "support/QtPrinters.h"
#include "widgets/FormNumberInputText.h"
#include "widgets/ModalWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Has the signature of NumberRowCase::row, so the table can name it directly where the other rows
// need a lambda.
FormNumberInputText* historySize(const PreferencesViewLogic& logic)
{
    return PreferencesHarness::page<TabGeneralView>(logic, PreferencesView::General)->historySizeRow();
}

TabScreenView* screenTab(const PreferencesViewLogic& logic)
{
    return PreferencesHarness::page<TabScreenView>(logic, PreferencesView::Screen);
}

// Replaces the field's text by key presses, as a user would, so that the field's own limits on
// input take part. It does not press Return, so nothing is committed yet; the caller decides that.
void typeInto(FormNumberInputText* row, const QString& text)
{
    QLineEdit* field = row->field();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Texts from "entry 1" to "entry count"; the first is taken as the oldest and the last as the
// newest.
QStringList numbered(int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts.append(QStringLiteral("entry %1").arg(i));
    return texts;
}

// ---- number rows: typed, then Return ----

struct NumberRowCase {
    const char* name;
    // A function, because the row exists only once the case's window has been opened.
    std::function<FormNumberInputText*(const PreferencesViewLogic&)> row;
    // Also supplies the default that the row must show before anything is typed.
    Settings::IntKey setting;
    int storedEntries;               // history entries before the first commit
    std::vector<QString> commits;    // each typed, then Return
    int stored;                      // what the setting holds after the last
    int keptEntries;                 // the newest entries left; -1: not looked at
};

// Prints the case's name in failure messages; the functions in the struct have no readable form.
void PrintTo(const NumberRowCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberRowTest : public ::testing::TestWithParam<NumberRowCase> {};

TEST_P(NumberRowTest, StoresTheClampedNumberAtReturn)
{
    const NumberRowCase& c = GetParam();
    PreferencesHarness h;
    const QStringList entries = numbered(c.storedEntries);
    // Added before the commits, so that a smaller number has something to trim.
    h.addHistory(entries);
    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    FormNumberInputText* row = c.row(*logic);
    ASSERT_NE(row, nullptr);
    // Nothing is stored for the setting yet, so the row shows the default.
    EXPECT_EQ(row->inputValue(), QString::number(c.setting.defaultValue));

    // All commits go to the same row in turn, so a later one meets the state the earlier one left.
    for (const QString& typed : c.commits) {
        typeInto(row, typed);
        QTest::keyClick(row->field(), Qt::Key_Return);
    }

    // The clamped number must be the same in three places: in the store, through Settings::value()
    // and in the field, which is rewritten. After "5" for the border all three hold 3.
    EXPECT_EQ(h.settings.store()->value(c.setting.key).toInt(), c.stored);
    EXPECT_EQ(Settings::value(c.setting), c.stored);
    EXPECT_EQ(row->inputValue(), QString::number(c.stored));
    // The history reads newest first, the reverse of how the entries were added. With 30 entries
    // and 10 kept, mid(20) gives entries 21 to 30, turned round to 30 down to 21.
    if (c.keptEntries >= 0) {
        QStringList newest = entries.mid(entries.size() - c.keptEntries);
        std::reverse(newest.begin(), newest.end());
        EXPECT_EQ(PreferencesHarness::history(), newest);
    }
}

// The width field takes three digits, so typing "1000" leaves "100", which is then raised to the
// least width, 255. Committing 600 and then 900 on 1000 entries stores 900 but leaves 600 entries,
// as trimmed ones are gone for good. The other rows try a number just outside the range or far
// beyond it: 4 rows become 5, 99 become 72.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberRowTest,
    ::testing::Values(
        NumberRowCase{"HistoryBelowItsLeastIsTenAndTrimsToTheTenNewest", historySize,
                      Settings::NUMBER_OF_CLIPBOARD_HISTORY, 30, {QStringLiteral("3")}, 10, 10},
        NumberRowCase{"HistorySmallerDeletesTheOldestAndLargerBringsNoneBack", historySize,
                      Settings::NUMBER_OF_CLIPBOARD_HISTORY, 1000,
                      {QStringLiteral("600"), QStringLiteral("900")}, 900, 600},
        NumberRowCase{"WidthKeepsThreeDigitsSoAThousandIsTooNarrow",
                      [](const PreferencesViewLogic& l) { return screenTab(l)->screenWidthRow(); },
                      Settings::SCREEN_WIDTH, 0, {QStringLiteral("1000")}, 255, -1},
        NumberRowCase{"WidthAtItsMost",
                      [](const PreferencesViewLogic& l) { return screenTab(l)->screenWidthRow(); },
                      Settings::SCREEN_WIDTH, 0, {QStringLiteral("999")}, 999, -1},
        NumberRowCase{"BorderZeroIsOne",
                      [](const PreferencesViewLogic& l) { return screenTab(l)->screenBorderWidthRow(); },
                      Settings::SCREEN_BORDER_WIDTH, 0, {QStringLiteral("0")}, 1, -1},
        NumberRowCase{"BorderFiveIsThree",
                      [](const PreferencesViewLogic& l) { return screenTab(l)->screenBorderWidthRow(); },
                      Settings::SCREEN_BORDER_WIDTH, 0, {QStringLiteral("5")}, 3, -1},
        NumberRowCase{"RowsNinetyNineAreSeventyTwo",
                      [](const PreferencesViewLogic& l) { return screenTab(l)->clipBoardListCountRow(); },
                      Settings::CLIP_BOARD_LIST_COUNT, 0, {QStringLiteral("99")}, 72, -1},
        NumberRowCase{"RowsFourAreFive",
                      [](const PreferencesViewLogic& l) { return screenTab(l)->clipBoardListCountRow(); },
                      Settings::CLIP_BOARD_LIST_COUNT, 0, {QStringLiteral("4")}, 5, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferencesTabsTest, LeavingAFieldWithoutReturnStoresAndTrimsNothing)
{
    PreferencesHarness h;
    h.addHistory(numbered(30));
    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    // Focus can only move in an active window, so the window is shown and activated and the test
    // waits for that.
    logic->window()->show();
    logic->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(logic->window()));
    FormNumberInputText* row = historySize(*logic);
    row->field()->setFocus();
    typeInto(row, QStringLiteral("12"));
    // Any other control would do; what matters is that the field loses focus with "12" typed and
    // no Return.
    PreferencesHarness::page<TabGeneralView>(*logic, PreferencesView::General)->autoPasteBox()->setFocus();
    ASSERT_FALSE(row->field()->hasFocus());

    // The key must be absent, not merely equal to the default. Had the 12 been taken, the 30
    // entries would also have been cut to 12.
    EXPECT_FALSE(h.settings.store()->contains(Settings::NUMBER_OF_CLIPBOARD_HISTORY.key));
    EXPECT_EQ(PreferencesHarness::history().size(), 30);
    logic->window()->close();
}

TEST(PreferencesTabsTest, TheTabsShowWhatIsStored)
{
    PreferencesHarness h;
    const auto store = h.settings.store();
    // Stored before the window is opened, since it is the opening that has to pick the values up.
    store->setValue(Settings::NUMBER_OF_CLIPBOARD_HISTORY.key, 250);
    store->setValue(Settings::SCREEN_WIDTH.key, 420);
    store->setValue(Settings::CONF_AUTO_PASTE.key, false);
    store->setValue(Settings::CONF_SCREEN_SHADOW.key, true);
    store->sync();

    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    EXPECT_EQ(historySize(*logic)->inputValue(), QStringLiteral("250"));
    // The row's name is the translated label with the allowed range added to it.
    EXPECT_EQ(historySize(*logic)->name(), qtTrId("conf.number-of-clipboard-history") + QStringLiteral(" (10 - 10000)"));
    EXPECT_EQ(screenTab(*logic)->screenWidthRow()->inputValue(), QStringLiteral("420"));
    EXPECT_FALSE(PreferencesHarness::page<TabGeneralView>(*logic, PreferencesView::General)->autoPasteBox()->isChecked());
    EXPECT_TRUE(screenTab(*logic)->screenShadowBox()->isChecked());
}

TEST(PreferencesTabsTest, TheFieldsOfTheScreenTabsRowsLineUp)
{
    PreferencesHarness h;
    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    logic->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logic->window()));
    // The Screen page is not the one shown first, so it is selected before its positions are
    // measured.
    logic->contentView()->tabView()->setCurrentIndex(PreferencesView::Screen);
    TabScreenView* tab = screenTab(*logic);
    // Each field sits in a row of its own, so its position is converted to the tab's coordinates;
    // otherwise the numbers would have different origins.
    const auto fieldX = [tab](FormNumberInputText* row) { return row->field()->mapTo(tab, QPoint()).x(); };
    EXPECT_EQ(fieldX(tab->clipBoardListCountRow()), fieldX(tab->screenWidthRow())) << "pixels and items alike";
    EXPECT_EQ(fieldX(tab->screenBorderWidthRow()), fieldX(tab->screenWidthRow()));
    logic->window()->close();
}

// ---- switches ----

struct SwitchCase {
    const char* name;
    PreferencesView::Page page;
    // The translation id of the box's label, by which the test finds the box on its page.
    const char* labelKey;
    Settings::BoolKey setting;
};

void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.name;
}

// One test for each switch, with a window and settings of its own, so no click carries over to the
// next case.
class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, EveryClickIsStoredAtOnce)
{
    const SwitchCase& c = GetParam();
    PreferencesHarness h;
    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    QCheckBox* box = nullptr;
    // Searches by the label the user sees, so a case also fails if the switch is on another page
    // or bears another text.
    for (QCheckBox* candidate : logic->contentView()->tabView()->widget(c.page)->findChildren<QCheckBox*>()) {
        if (candidate->text() == qtTrId(c.labelKey))
            box = candidate;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isChecked(), c.setting.defaultValue);
    EXPECT_FALSE(h.settings.store()->contains(c.setting.key)) << "showing stores nothing";

    // The first click must store the opposite of the default without the window being closed or
    // confirmed.
    box->click();
    EXPECT_EQ(h.settings.store()->value(c.setting.key), QVariant(!c.setting.defaultValue));
    box->click();
    // Back at the default, the value is still written out. A removed key would read as an invalid
    // QVariant and not compare equal.
    EXPECT_EQ(h.settings.store()->value(c.setting.key), QVariant(c.setting.defaultValue));
}

// Each case names the page the switch is expected on; the update check is the one on the Version
// page.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(
        SwitchCase{"AutoPaste", PreferencesView::General, "conf.auto-paste", Settings::CONF_AUTO_PASTE},
        SwitchCase{"ScreenShadow", PreferencesView::Screen, "conf.screen-shadow", Settings::CONF_SCREEN_SHADOW},
        SwitchCase{"MainTabToSnippet", PreferencesView::Screen, "conf.main-tab-to-snippet",
                   Settings::CONF_MAIN_TAB_TO_SNIPPET},
        SwitchCase{"DoNotSwitchTabMouseOver", PreferencesView::Screen, "conf.do-not-switch-tab-mouse-over",
                   Settings::CONF_DO_NOT_SWITCH_TAB_MOUSE_OVER},
        SwitchCase{"FocusToFirstOnDisp", PreferencesView::Screen, "conf.focus-to-first-on-disp",
                   Settings::CONF_FOCUS_TO_FIRST_ON_DISP},
        SwitchCase{"AutoCheckUpdate", PreferencesView::Version, "conf.auto-update",
                   Settings::CONF_AUTO_CHECK_UPDATE}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the popup's shadow ----

TEST(PreferencesTabsTest, TheShadowFollowsTheBoxWhileThePopupIsHiddenWithoutANewWindow)
{
    PreferencesHarness h;
    // Starts from a known state that differs from what the first click brings.
    h.popup->setHasShadow(false);
    // Asking for the id creates the native window, so there is one to compare with even though the
    // popup is never shown.
    const WId popupWindow = h.popup->winId();
    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    QCheckBox* box = screenTab(*logic)->screenShadowBox();

    // The preferences window is not shown here, so the change comes from the click itself and not
    // from the tab being shown.
    box->click();
    EXPECT_TRUE(h.popup->hasShadow());
    box->click();
    EXPECT_FALSE(h.popup->hasShadow());
    EXPECT_TRUE(h.popup->isHidden());
    EXPECT_EQ(h.popup->winId(), popupWindow) << "the popup window is not re-created";
}

TEST(PreferencesTabsTest, ShowingTheScreenTabAppliesTheStoredShadow)
{
    PreferencesHarness h;
    // The store says on while the popup is set to off, so it is visible when the stored value is
    // applied.
    h.settings.store()->setValue(Settings::CONF_SCREEN_SHADOW.key, true);
    h.popup->setHasShadow(false);
    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    logic->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logic->window()));
    // Building the tabs and showing the window have not touched the popup; only showing the Screen
    // page does, in the next step.
    EXPECT_FALSE(h.popup->hasShadow()) << "the General tab is shown first";

    logic->contentView()->tabView()->setCurrentIndex(PreferencesView::Screen);
    EXPECT_TRUE(h.popup->hasShadow());
    logic->window()->close();
}

} // namespace
