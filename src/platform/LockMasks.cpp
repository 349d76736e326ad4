/*
 * Treats the numbers 0 to 7 as subsets of the three locks and collects the distinct modifier
 * states they form.
 */
#include "platform/LockMasks.h"

#include <array>

LockMasks::LockMasks(unsigned capsLock, unsigned numLock, unsigned scrollLock)
    : m_capsLock(capsLock), m_numLock(numLock), m_scrollLock(scrollLock)
{
}

QList<unsigned> LockMasks::combinations() const
{
    const std::array<unsigned, 3> locks{m_capsLock, m_numLock, m_scrollLock};
    QList<unsigned> states;
    for (unsigned subset = 0; subset < (1u << locks.size()); ++subset) {
        unsigned state = 0;
        for (unsigned i = 0; i < locks.size(); ++i) {
            if (subset & (1u << i))
                state |= locks[i];
        }
        // Masks 2, 16 and 0 give 0, 2, 16, 18 and then the same four again, which are skipped.
        if (!states.contains(state))
            states.append(state);
    }
    return states;
}
