/*
 * Checks where a tool tip panel goes beside a row of a popup, and which screen holds a point. Each
 * placement case takes the same base geometry, changes one or two of its values and compares the
 * resulting top-left corner. The base fits on the right, so a different result comes from the
 * change alone. The screen cases run a table of points against two neighbouring screens.
 */
#include "shell/ScreenWithMouse.h"
#include "shell/ToolTipPlacement.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// A row 300 wide and 20 high at (600, 200), in a popup 300 wide from y 100;
// the list holding the row starts 50 below the popup's top. Panels are
// 150 x 40 and the border is 3 wide.
ToolTipPlacement basePlacement()
{
    // The row's right edge is at 900, which leaves 380 to the edge of the screen, more than the
    // panel needs.
    ToolTipPlacement p;
    p.view = QRect(600, 200, 300, 20);
    p.window = QRect(600, 100, 300, 500);
    // Counted from the top of the popup, not of the screen: the list starts at y 100 + 50 = 150.
    p.parentTop = 50;
    p.panel = QSize(150, 40);
    p.borderWidth = 3;
    p.screenArea = QRect(0, 0, 1280, 1000);
    return p;
}

struct PlacementCase {
    const char* name;
    // Changes a fresh copy of the base placement, so cases cannot affect one another.
    std::function<void(ToolTipPlacement&)> change;
    QPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolTipPanelPosition : public ::testing::TestWithParam<PlacementCase> {};

// The test for the right edge leaves the border out: 900 + 150 = 1050 still fits a screen 1050
// wide, though the panel is placed at 903, and a width of 1049 sends it left. With the list at 900
// the bottom is 100 + 900 + 40 = 1040, which is 40 past the screen, so the panel rises by 40.
TEST_P(ToolTipPanelPosition, FollowsTheRules)
{
    ToolTipPlacement p = basePlacement();
    GetParam().change(p);
    EXPECT_EQ(toolTipPanelPosition(p), GetParam().expected);
}

// At the start the panel's bottom-left corner is the row's top-right corner
// moved right by the border: (900 + 3, 200 - 40).
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolTipPanelPosition,
    ::testing::Values(
        PlacementCase{"WithoutScreenKeepsTheStart",
                      [](ToolTipPlacement& p) { p.screenArea.reset(); }, QPoint(903, 160)},
        PlacementCase{"FitsOnTheRight", [](ToolTipPlacement&) {}, QPoint(903, 160)},
        PlacementCase{"ExactlyFillingTheRightEdgeStaysRight",
                      [](ToolTipPlacement& p) { p.screenArea = QRect(0, 0, 1050, 1000); },
                      QPoint(903, 160)},
        PlacementCase{"PassingTheRightEdgeGoesLeftWithTheBorderBetween",
                      [](ToolTipPlacement& p) { p.screenArea = QRect(0, 0, 1049, 1000); },
                      QPoint(600 - 3 - 150, 160)},
        PlacementCase{"RightEdgeOfASecondScreen",
                      [](ToolTipPlacement& p) {
                          // The row now ends at 2180, and 2180 + 150 = 2330 passes the screen's
                          // edge at 1280 + 1000 = 2280, so the panel goes left. Comparing with the
                          // width of 1000 alone would ignore where the screen starts.
                          p.view.translate(1280, 0);
                          p.window.translate(1280, 0);
                          p.screenArea = QRect(1280, 0, 1000, 1000);
                      },
                      QPoint(1880 - 3 - 150, 160)},
        // bottom = 100 + 50 + 40 = 190.
        PlacementCase{"BottomOnTheEdgeStays",
                      [](ToolTipPlacement& p) { p.screenArea = QRect(0, 0, 1280, 190); },
                      QPoint(903, 160)},
        PlacementCase{"BottomBelowTheEdgeRaisesByTheDifference",
                      [](ToolTipPlacement& p) { p.screenArea = QRect(0, 0, 1280, 183); },
                      QPoint(903, 160 - 7)},
        PlacementCase{"DeepParentRaisesByTheDifference",
                      [](ToolTipPlacement& p) { p.parentTop = 900; }, QPoint(903, 160 - 40)},
        PlacementCase{"WithoutParentNoBottomRule",
                      [](ToolTipPlacement& p) {
                          // On this screen the panel would rise by 7 if the list's top were known;
                          // without it there is no bottom to compare.
                          p.parentTop.reset();
                          p.screenArea = QRect(0, 0, 1280, 183);
                      },
                      QPoint(903, 160)},
        PlacementCase{"BorderWidthOne", [](ToolTipPlacement& p) { p.borderWidth = 1; },
                      QPoint(901, 160)},
        PlacementCase{"TopIsKeptOnTheScreen",
                      [](ToolTipPlacement& p) { p.view.moveTop(20); }, QPoint(903, 0)},
        PlacementCase{"TopIsFreeWithoutScreen",
                      [](ToolTipPlacement& p) {
                          // The start would be y 20 - 40 = -20. With a screen it is held at 0, but
                          // here no screen sets a limit.
                          p.view.moveTop(20);
                          p.screenArea.reset();
                      },
                      QPoint(903, -20)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
    const char* name;
    QPoint point;
    // Empty when the point lies on no screen.
    std::optional<qsizetype> screen;
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenIndexContaining : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenIndexContaining, LeftAndTopEdgesBelongToTheScreen)
{
    // Two screens side by side.
    const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)};
    // Right and bottom edges are outside: x 999 is still the left screen, x 1000 the right one,
    // and x 2000 or y 800 none.
    EXPECT_EQ(screenIndexContaining(screens, GetParam().point), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenIndexContaining,
    ::testing::Values(ScreenCase{"Inside", QPoint(10, 10), 0},
                      ScreenCase{"SharedEdgeIsTheRightHandScreens", QPoint(1000, 10), 1},
                      ScreenCase{"LastColumnOfTheLeftScreen", QPoint(999, 10), 0},
                      ScreenCase{"TopEdgeInside", QPoint(10, 0), 0},
                      ScreenCase{"BottomEdgeOutside", QPoint(10, 800), std::nullopt},
                      ScreenCase{"RightOfEverything", QPoint(2000, 10), std::nullopt},
                      ScreenCase{"LeftOfEverything", QPoint(-1, 10), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenIndexContaining, FirstScreenWinsWhenScreensOverlap)
{
    // Mirrored screens share one rectangle, so both hold the point and the lower index is
    // expected.
    const QList<QRect> mirrored{QRect(0, 0, 1000, 800), QRect(0, 0, 1000, 800)};
    EXPECT_EQ(screenIndexContaining(mirrored, QPoint(5, 5)), 0);
    // With no screens the answer is empty, not index 0.
    EXPECT_EQ(screenIndexContaining({}, QPoint(5, 5)), std::nullopt);
}

} // namespace
