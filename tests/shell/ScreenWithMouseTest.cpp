/*
 * Checks which screen of a list holds a point, given as an index or as nothing. A table of points
 * covers the edges of two neighbouring screens, and a separate test covers overlapping screens and
 * an empty list.
 */
#include "shell/ScreenWithMouse.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct ScreenCase {
    const char* name;
    QPoint point;
    // An index into the list of screens; nullopt when no screen holds the point.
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
    // The left screen covers x 0 to 999 and y 0 to 799, so x 1000 belongs to the right one and y
    // 800 to neither.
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
    // Both rectangles hold the point, so the order of the list decides.
    const QList<QRect> mirrored{QRect(0, 0, 1000, 800), QRect(0, 0, 1000, 800)};
    EXPECT_EQ(screenIndexContaining(mirrored, QPoint(5, 5)), 0);
    EXPECT_EQ(screenIndexContaining({}, QPoint(5, 5)), std::nullopt);
}

} // namespace
