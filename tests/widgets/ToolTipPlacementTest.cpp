/*
 * Checks the calculation that places a tool tip panel next to a row. It works on plain rectangles
 * and numbers, so no window has to be shown. A case starts from basePlacement(), changes the
 * values it is about and compares the top-left corner returned by toolTipPanelPosition().
 * screenArea and parentTop can be unset, which turns off the rules that depend on them.
 */
#include "widgets/ToolTipPlacement.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// A row 300 wide and 20 high at (600, 200), in a popup 300 wide from y 100;
// the list holding the row starts 50 below the popup's top. Panels are
// 150 x 40 and the border is 3 wide.
ToolTipPlacement basePlacement()
{
    ToolTipPlacement p;
    // Edges are counted as x + width here, so the row ends at 600 + 300 = 900. QRect::right()
    // would give 899, since it returns left + width - 1.
    p.view = QRect(600, 200, 300, 20);
    p.window = QRect(600, 100, 300, 500);
    p.parentTop = 50;
    p.panel = QSize(150, 40);
    p.borderWidth = 3;
    p.screenArea = QRect(0, 0, 1280, 1000);
    return p;
}

struct PlacementCase {
    const char* name;
    // Edits a fresh base placement in place; an empty body tests the base values themselves.
    std::function<void(ToolTipPlacement&)> change;
    QPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolTipPanelPosition : public ::testing::TestWithParam<PlacementCase> {};

// The right side is kept while 900 + 150 = 1050 fits; the border is not part of that sum. With a
// screen 1049 wide the panel goes to x 447. A parent top of 900 gives a bottom of 100 + 900 + 40 =
// 1040, which is 40 too low for a height of 1000.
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
                          // Row and popup move together, so only the screen's offset is new. The
                          // row now ends at 1880 + 300 = 2180, and 2180 + 150 = 2330 passes the
                          // screen's edge at 1280 + 1000 = 2280.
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
                          // With a parent top of 50 this same screen height raises the panel by 7.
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
                          // The start is 20 - 40 = -20, which is raised to 0 only when a screen is
                          // known.
                          p.view.moveTop(20);
                          p.screenArea.reset();
                      },
                      QPoint(903, -20)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
