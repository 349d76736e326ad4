/*
 * Checks the lookup of the screen that holds a point, first as a plain calculation on rectangles
 * and then with the real pointer. The parameterised cases use a fixed layout of three frames and
 * expect the index of the frame, or -1 where no frame holds the point.
 */
#include "widgets/ScreenWithMouse.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ContainmentCase {
    const char* name;
    QPoint point;
    qsizetype expected;
};

// GoogleTest prints a failing parameter through this function, so the report shows the case name
// instead of raw bytes.
void PrintTo(const ContainmentCase& c, std::ostream* os)
{
    *os << c.name;
}

// A 1920x1080 screen with a 1280x1024 one to its right, and a 1280x720 one
// below the first.
const QList<QRect> frames{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024), QRect(0, 1080, 1280, 720)};

class ScreenContainmentTest : public ::testing::TestWithParam<ContainmentCase> {};

TEST_P(ScreenContainmentTest, LeftAndTopEdgesBelongToTheScreen)
{
    EXPECT_EQ(indexOfFrameWithPoint(frames, GetParam().point), GetParam().expected);
}

// A frame owns its left and top edge but not the coordinate at left plus width: x 1919 is the last
// column of the first frame, and x 1920 already gives index 1.
INSTANTIATE_TEST_SUITE_P(
    Points, ScreenContainmentTest,
    ::testing::Values(ContainmentCase{"TopLeftCorner", QPoint(0, 0), 0},
                      ContainmentCase{"InsideTheFirst", QPoint(960, 540), 0},
                      ContainmentCase{"LastColumnOfTheFirst", QPoint(1919, 500), 0},
                      ContainmentCase{"SharedVerticalEdge", QPoint(1920, 500), 1},
                      ContainmentCase{"LastPixelOfTheSecond", QPoint(3199, 1023), 1},
                      ContainmentCase{"RightOfTheSecond", QPoint(3200, 500), -1},
                      ContainmentCase{"BelowTheSecond", QPoint(2000, 1024), -1},
                      ContainmentCase{"LastRowOfTheFirst", QPoint(100, 1079), 0},
                      ContainmentCase{"SharedHorizontalEdge", QPoint(100, 1080), 2},
                      ContainmentCase{"LeftOfEverything", QPoint(-1, 10), -1},
                      ContainmentCase{"AboveEverything", QPoint(10, -1), -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenWithMouseTest, OverlappingScreensGiveTheFirst)
{
    // Both frames contain the point, so the result depends on list order; an empty list gives -1.
    const QList<QRect> mirrored{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)};
    EXPECT_EQ(indexOfFrameWithPoint(mirrored, QPoint(10, 10)), 0);
    EXPECT_EQ(indexOfFrameWithPoint({}, QPoint(10, 10)), -1);
}

TEST(ScreenWithMouseTest, FindsTheScreenUnderThePointer)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // The centre keeps the pointer away from edges shared with a neighbouring screen.
    QCursor::setPos(primary->geometry().center());
    EXPECT_EQ(screenWithMouse(), primary);
}

} // namespace
