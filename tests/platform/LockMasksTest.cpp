/*
 * Tests the set of X modifier states that differ only in their lock keys, and the removal of those
 * lock bits from a state.
 */
#include "platform/LockMasks.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr unsigned kLock = 0x02;
constexpr unsigned kMod2 = 0x10;
constexpr unsigned kMod3 = 0x20;
constexpr unsigned kMod5 = 0x80;

// Takes a copy to sort, since the tests fix no order beyond the empty state coming first.
QList<unsigned> sorted(QList<unsigned> states)
{
    std::sort(states.begin(), states.end());
    return states;
}

TEST(LockMasks, EveryCombinationOfThreeLocksOnce)
{
    const LockMasks locks(kLock, kMod2, kMod5);
    const QList<unsigned> states = locks.combinations();
    EXPECT_EQ(states.constFirst(), 0u);
    EXPECT_EQ(sorted(states),
              (QList<unsigned>{0, kLock, kMod2, kLock | kMod2, kMod5, kLock | kMod5,
                               kMod2 | kMod5, kLock | kMod2 | kMod5}));
}

TEST(LockMasks, ALockWithoutModifierAddsNoStates)
{
    // ScrollLock usually sits on no modifier.
    EXPECT_EQ(sorted(LockMasks(kLock, kMod2, 0).combinations()),
              (QList<unsigned>{0, kLock, kMod2, kLock | kMod2}));
    // Without any lock there is still one state, the empty one, so the list is never empty here.
    EXPECT_EQ(LockMasks(0, 0, 0).combinations(), QList<unsigned>{0});
}

TEST(LockMasks, TwoLocksOnOneModifierAreOneState)
{
    // Both locks are bit 0x20, so there are four states and not eight with duplicates.
    EXPECT_EQ(sorted(LockMasks(kLock, kMod3, kMod3).combinations()),
              (QList<unsigned>{0, kLock, kMod3, kLock | kMod3}));
}

TEST(LockMasks, TakesOnlyTheLocksOutOfAState)
{
    const LockMasks locks(kLock, kMod2, 0);
    constexpr unsigned control = 0x04, mod1 = 0x08;
    EXPECT_EQ(locks.withoutLocks(control | kLock | kMod2), control);
    // Mod5 stays because this object was given no lock on it.
    EXPECT_EQ(locks.withoutLocks(control | mod1 | kMod5), control | mod1 | kMod5);
    EXPECT_EQ(locks.all(), kLock | kMod2);
}

} // namespace
