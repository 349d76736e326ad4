#include "platform/OwnKeyEvents.h"

#include <gtest/gtest.h>

namespace {

TEST(OwnKeyEvents, RecognisesOurEventsInOrderAmongOthers)
{
    OwnKeyEvents own;
    own.expect(37, true, 0);
    own.expect(55, true, 0);
    own.expect(55, false, 0);
    own.expect(37, false, 0);

    EXPECT_TRUE(own.take(37, true, 1));
    EXPECT_FALSE(own.take(50, true, 1)); // the user's Shift between ours
    EXPECT_TRUE(own.take(55, true, 1));
    EXPECT_FALSE(own.take(55, true, 1)); // a second press is not ours
    EXPECT_TRUE(own.take(55, false, 2));
    EXPECT_TRUE(own.take(37, false, 2));
    EXPECT_TRUE(own.isEmpty());
    EXPECT_FALSE(own.take(37, true, 3));
}

TEST(OwnKeyEvents, AnEventTheServerDroppedIsSkipped)
{
    OwnKeyEvents own;
    own.expect(50, false, 0); // Shift released by the user before ours went out
    own.expect(37, true, 0);
    EXPECT_TRUE(own.take(37, true, 1));
    EXPECT_TRUE(own.isEmpty());
    // The user's own later Shift release is not taken for ours.
    EXPECT_FALSE(own.take(50, false, 2));
}

TEST(OwnKeyEvents, ExpectedEventsExpire)
{
    OwnKeyEvents own;
    own.expect(37, true, 0);
    EXPECT_FALSE(own.take(37, true, OwnKeyEvents::LifetimeMs + 1));
    EXPECT_TRUE(own.isEmpty());
}

} // namespace
