/*
 * Checks where the popup is placed and how it is shown, activated and hidden. The placement rules
 * are static functions of plain rectangles, so they run as tables of cases without a window. The
 * other tests build a MainViewLogic over AppServices, with a fake platform and a temporary
 * database, and drive it through showWindow, hideWindow and setAlwaysDisplay. Activation requests
 * are read back from the fake, while real moves and focus changes are awaited, because the window
 * system reports them later. Settings that a test varies are written before the logic that should
 * follow them is constructed.
 */
#include "main_screen/MainViewLogic.h"
#include "engine/AppServices.h"
#include "persistence/Settings.h"
#include "support/FakePlatform.h"
#include "support/FakeWindowActivation.h"
#include "support/TemporaryDatabase.h"
#include "support/TestSettings.h"
#include "widgets/PPWindow.h"
#include "widgets/PPWindowController.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct PlacementCase {
    const char* name;
    QPoint mouse;
    QSize frame;
    // No value means that no screen lies under the mouse; the mouse position must then come back
    // unchanged, since there is no frame to clamp to.
    std::optional<QRect> visible;
    QPoint expected;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

// A 1280x1024 screen whose top 24 pixels a panel takes.
const QRect Visible(0, 24, 1280, 1000);

class PlacementAtMouse : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementAtMouse, KeepsTheRightAndBottomEdgesOnTheVisibleFrame)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(MainViewLogic::placementAtMouse(c.mouse, c.frame, c.visible), c.expected);
}

// Visible covers x 0 to 1279 and y 24 to 1023, so a 300x400 popup may start at x 1280 - 300 = 980
// and y 1024 - 400 = 624 at most. If the popup is too wide, the left edge wins: 1280 - 1500 = -220
// becomes 0. Too tall, it keeps its bottom instead and starts above the screen: 1024 - 1200 =
// -176. The second screen starts at x 1280, which gives 1280 + 800 - 300 = 1780.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementAtMouse,
    ::testing::Values(
        PlacementCase{"AtTheMouse", QPoint(100, 200), QSize(300, 400), Visible, QPoint(100, 200)},
        PlacementCase{"RightEdgeTouchesTheFrame", QPoint(1200, 200), QSize(300, 400), Visible, QPoint(980, 200)},
        PlacementCase{"ExactlyFitsOnTheRight", QPoint(980, 200), QSize(300, 400), Visible, QPoint(980, 200)},
        PlacementCase{"WiderThanTheScreenStartsAtTheLeftEdge", QPoint(600, 200), QSize(1500, 400), Visible,
                      QPoint(0, 200)},
        PlacementCase{"BottomEdgeOnTheFramesBottom", QPoint(100, 900), QSize(300, 400), Visible, QPoint(100, 624)},
        PlacementCase{"ExactlyFitsAtTheBottom", QPoint(100, 624), QSize(300, 400), Visible, QPoint(100, 624)},
        PlacementCase{"TallerThanTheScreenKeepsItsBottomOnIt", QPoint(100, 500), QSize(300, 1200), Visible,
                      QPoint(100, -176)},
        PlacementCase{"BottomRightCorner", QPoint(1279, 1023), QSize(300, 400), Visible, QPoint(980, 624)},
        PlacementCase{"SecondScreenToTheRight", QPoint(2000, 100), QSize(300, 400), QRect(1280, 0, 800, 600),
                      QPoint(1780, 100)},
        PlacementCase{"NoScreenUnderTheMouse", QPoint(5000, 5000), QSize(300, 400), std::nullopt,
                      QPoint(5000, 5000)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

struct TrayCase {
    const char* name;
    QPoint mouse;
    QRect visible;
    // No value stands for an icon whose place is not known; the placement at the mouse then stays
    // as it is.
    std::optional<QRect> statusItem;
    QPoint expected;
};

void PrintTo(const TrayCase& c, std::ostream* out)
{
    *out << c.name;
}

// A 1280x1024 screen; a panel 24 pixels high holds the tray, and takes its
// band of the screen from the visible frame or not (trayer's default).
const QRect Screen(0, 0, 1280, 1024);
const QRect BelowTopPanel(0, 24, 1280, 1000);
const QRect AboveBottomPanel(0, 0, 1280, 1000);
// The icons at the top end at y 23 and those at the bottom start at y 1000. A popup clears them
// from y 24 downwards, or with its top at 1000 - 400 = 600.
const QRect TopRightIcon(1256, 0, 24, 24);
const QRect TopLeftIcon(0, 0, 24, 24);
const QRect BottomRightIcon(1256, 1000, 24, 24);
const QRect BottomLeftIcon(0, 1000, 24, 24);

class PlacementClearOfStatusItem : public ::testing::TestWithParam<TrayCase> {};

// Runs the two steps in their order: first the clamp at the mouse, then the move away from the
// icon. For BottomRight the clamp gives (980, 624), whose rows 624 to 1023 cross the icon at 1000,
// so the second step lifts the popup to 600. With the bottom strut the clamp alone already gives
// 1000 - 400 = 600. In both steps x keeps its clamped value.
TEST_P(PlacementClearOfStatusItem, LeavesTheTrayIconUncovered)
{
    const TrayCase& c = GetParam();
    const QSize popup(300, 400);
    const QPoint atMouse = MainViewLogic::placementAtMouse(c.mouse, popup, c.visible);
    const QPoint placed = MainViewLogic::placementClearOfStatusItem(atMouse, popup, c.visible, c.statusItem);
    EXPECT_EQ(placed, c.expected);
    // Stepping clear of the icon must not push the popup off the visible frame. QRect::contains
    // counts the edges as inside, so a popup that touches the frame's edge passes.
    EXPECT_TRUE(c.visible.contains(QRect(placed, popup))) << "inside the visible frame";
    if (c.statusItem) {
        EXPECT_FALSE(QRect(placed, popup).intersects(*c.statusItem));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementClearOfStatusItem,
    ::testing::Values(
        // Measured on the test desktop before: the popup at (980, 12) covered the icon.
        TrayCase{"TopRight", QPoint(1268, 12), Screen, TopRightIcon, QPoint(980, 24)},
        TrayCase{"TopRightUnderAStrut", QPoint(1268, 12), BelowTopPanel, TopRightIcon, QPoint(980, 24)},
        TrayCase{"TopLeft", QPoint(12, 12), Screen, TopLeftIcon, QPoint(12, 24)},
        TrayCase{"BottomRight", QPoint(1268, 1012), Screen, BottomRightIcon, QPoint(980, 600)},
        TrayCase{"BottomLeft", QPoint(3, 1020), Screen, BottomLeftIcon, QPoint(3, 600)},
        TrayCase{"BottomRightAboveAStrut", QPoint(1268, 990), AboveBottomPanel, BottomRightIcon, QPoint(980, 600)},
        TrayCase{"AwayFromTheIcon", QPoint(600, 300), Screen, TopRightIcon, QPoint(600, 300)},
        TrayCase{"NoIconKnown", QPoint(1268, 12), Screen, std::nullopt, QPoint(980, 12)}),
    [](const ::testing::TestParamInfo<TrayCase>& info) { return std::string(info.param.name); });

// A result is given only when the frame has to move. 700 + 400 = 1100 lies below the frame's end
// at 1024, so y becomes 624, while 624 + 400 just fits and yields no value. The other edges are
// left alone: the second frame still reaches x 1400, and the last one still starts above the top.
TEST(BottomKeptOnScreen, MovesOnlyAFrameThatReachesBelowTheVisibleFrame)
{
    EXPECT_EQ(MainViewLogic::bottomKeptOnScreen(QRect(50, 700, 300, 400), Visible), QPoint(50, 624));
    EXPECT_EQ(MainViewLogic::bottomKeptOnScreen(QRect(1100, 900, 300, 400), Visible), QPoint(1100, 624));
    EXPECT_EQ(MainViewLogic::bottomKeptOnScreen(QRect(50, 624, 300, 400), Visible), std::nullopt);
    EXPECT_EQ(MainViewLogic::bottomKeptOnScreen(QRect(50, -100, 300, 400), Visible), std::nullopt);
}

class MainViewLogicTest : public ::testing::Test {
protected:
    // The fake has to know which window is the popup before a test shows or activates it.
    void SetUp() override { activation.setOurs(logic.window()); }

    // Hides the widget directly, because logic.hideWindow() does nothing while windowHideDisabled
    // is set, and one test ends with it set.
    void TearDown() override
    {
        logic.window()->hide();
        other.hide();
    }

    // An ASSERT in a helper returns from the helper alone, so the calling test goes on after a
    // failure here.
    void activateOther()
    {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the settings, database and platform exist before the services and the logic that
    // are built over them, and outlive them.
    TestSettings settings;
    TemporaryDatabase database;
    FakePlatform platform;
    FakeWindowActivation& activation = platform.windowActivation;
    AppServices services{platform.configuration()};
    MainViewLogic logic{services};
    QWidget other;
};

TEST_F(MainViewLogicTest, CreatesTheHiddenPopupOnceWithItsControllerAndDelegate)
{
    PPWindow* window = logic.window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(logic.isWindowVisible());
    EXPECT_EQ(window->width(), Settings::screenWidth());
    // The logic is the window's own event delegate; this is how it hears of gained and lost
    // activation.
    EXPECT_EQ(window->windowEventDelegate(), &logic);
    ASSERT_NE(logic.windowController(), nullptr);
    EXPECT_EQ(&logic.windowController()->window(), window);
}

TEST_F(MainViewLogicTest, WidthAndShadowFollowTheirSettings)
{
    EXPECT_FALSE(logic.window()->hasShadow());
    settings.store()->setValue(Settings::SCREEN_WIDTH.key, 420);
    settings.store()->setValue(Settings::CONF_SCREEN_SHADOW.key, true);
    // The fixture's logic was built before the two settings were written, so a second one is built
    // to start out with them.
    MainViewLogic wide(services);
    EXPECT_EQ(wide.window()->width(), 420);
    EXPECT_TRUE(wide.window()->hasShadow());
}

// The snippet tab is expected when exactly one of the two flags is set: the setting picks the main
// tab, and otherTab asks for the one that is not the main tab.
struct TabCase {
    bool mainTabToSnippet;
    bool otherTab;
    MainViewLogic::ModeTypes expected;
};

// Holds no logic of its own, since the setting must be written before the logic is constructed.
class ShownTab : public ::testing::TestWithParam<TabCase> {
protected:
    TestSettings settings;
    TemporaryDatabase database;
    FakePlatform platform;
    AppServices services{platform.configuration()};
};

TEST_P(ShownTab, IsTheMainTabOrTheOtherOne)
{
    settings.store()->setValue(Settings::CONF_MAIN_TAB_TO_SNIPPET.key, GetParam().mainTabToSnippet);
    MainViewLogic logic(services);
    // Starts in the opposite mode, so that the showing has to switch. Otherwise a case would pass
    // even if showWindow left the mode alone.
    logic.obsModel().setMode(GetParam().expected == MainViewLogic::ModeTypes::clipBoard
                                 ? MainViewLogic::ModeTypes::snippet
                                 : MainViewLogic::ModeTypes::clipBoard);
    logic.showWindow(true, true, true, GetParam().otherTab, true);
    EXPECT_EQ(logic.obsModel().mode(), GetParam().expected);
    logic.window()->hide();
}

INSTANTIATE_TEST_SUITE_P(Settings, ShownTab,
                         ::testing::Values(TabCase{false, false, MainViewLogic::ModeTypes::clipBoard},
                                           TabCase{false, true, MainViewLogic::ModeTypes::snippet},
                                           TabCase{true, false, MainViewLogic::ModeTypes::snippet},
                                           TabCase{true, true, MainViewLogic::ModeTypes::clipBoard}));

TEST_F(MainViewLogicTest, ShowsAtTheMouseOnTheNextTurnActivatedThroughThePlatform)
{
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint mouse = visible.center();
    QCursor::setPos(mouse);
    // The cursor may arrive later than setPos returns, and the popup is placed where the cursor is
    // found, so showing has to wait for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == mouse; }, 2000));

    logic.showWindow(true, true, true, false, true);
    EXPECT_TRUE(logic.isWindowVisible());
    EXPECT_TRUE(logic.ignoreSearchEvent);
    EXPECT_EQ(activation.lastActivated(), logic.window());
    EXPECT_EQ(activation.count(FakeWindowActivation::Call::Remember), 1);

    // The frame's size is read after the showing, as it includes what the window manager may add
    // around the window.
    const QPoint expected =
        MainViewLogic::placementAtMouse(mouse, logic.window()->frameGeometry().size(), visible);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logic.window()->frameGeometry().topLeft() == expected; }, 2000))
        << "at " << logic.window()->frameGeometry().x() << "," << logic.window()->frameGeometry().y();
}

TEST_F(MainViewLogicTest, WhileTheDeleteSheetIsUpShowingOnlyBringsThePopupForward)
{
    logic.showWindow(true, true, true, false, false);
    logic.window()->move(10, 20);
    // These values are ones a full showing would change: it would raise ignoreSearchEvent, return
    // to the history tab and move the popup to the mouse.
    logic.alertDisplayed = true;
    logic.ignoreSearchEvent = false;
    logic.obsModel().setMode(MainViewLogic::ModeTypes::snippet);

    logic.showWindow(true, true, true, false, true);
    // Placement happens on a later turn, so the queued events must run before the position can
    // prove that nothing moved it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(logic.ignoreSearchEvent);
    EXPECT_EQ(logic.obsModel().mode(), MainViewLogic::ModeTypes::snippet);
    EXPECT_EQ(logic.window()->pos(), QPoint(10, 20));
    // One activation comes from the first showing and one from the second, which is all the second
    // may do.
    EXPECT_EQ(activation.count(FakeWindowActivation::Call::Activate), 2);
}

TEST_F(MainViewLogicTest, HidingOrdersTheWindowOutOffScreen)
{
    logic.showWindow(true, true, true, false, false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(logic.window()));
    logic.hideWindow();
    EXPECT_FALSE(logic.isWindowVisible());
    EXPECT_EQ(logic.window()->pos(), QPoint(-1000, -1000));
}

TEST_F(MainViewLogicTest, HidingIsBlockedWhileHideIsDisabled)
{
    logic.showWindow(true, true, true, false, false);
    // Set after the showing and with no event turn before the hide, because an activation arriving
    // in between would clear the flag.
    logic.windowHideDisabled = true;
    logic.hideWindow();
    EXPECT_TRUE(logic.isWindowVisible());
}

TEST_F(MainViewLogicTest, BecomingActiveClearsTheBlockAndLosingActivationHides)
{
    logic.showWindow(true, true, true, false, false);
    ASSERT_TRUE(QTest::qWaitForWindowActive(logic.window()));
    // A dialog opened from the popup blocks hiding while it is up.
    logic.windowHideDisabled = true;
    // Activation is lost twice in this test. Here the flag holds the popup open; further down,
    // after the popup has been active again and the flag is cleared, the same loss hides it.
    activateOther();
    EXPECT_TRUE(logic.isWindowVisible());

    logic.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(logic.window()));
    EXPECT_FALSE(logic.windowHideDisabled);

    activateOther();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !logic.isWindowVisible(); }, 2000));
}

TEST_F(MainViewLogicTest, AlwaysDisplayOpensAHiddenPopupAtTheMouseAndHidesItWhenSwitchedOff)
{
    logic.setAlwaysDisplay(true);
    EXPECT_TRUE(logic.obsModel().isScreenForeground());
    EXPECT_TRUE(logic.isWindowVisible());
    EXPECT_TRUE(logic.ignoreSearchEvent); // opened with reload and reset

    // ignoreSearchEvent serves as a probe: opening with a reload raises it, so it staying false
    // shows that the second call did not reload.
    logic.ignoreSearchEvent = false;
    logic.setAlwaysDisplay(true); // already visible: only brought forward
    EXPECT_FALSE(logic.ignoreSearchEvent);
    EXPECT_TRUE(logic.isWindowVisible());

    logic.setAlwaysDisplay(false);
    EXPECT_FALSE(logic.obsModel().isScreenForeground());
    EXPECT_FALSE(logic.isWindowVisible());
}

} // namespace
