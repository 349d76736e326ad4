#pragma once

#include <QList>

// The X modifier masks of the lock keys (CapsLock, NumLock, ScrollLock). A
// passive grab matches one exact modifier state, so each hot key is grabbed
// once for every combination of the locks.
class LockMasks final {
public:
    // A zero mask stands for a lock that no modifier carries.
    LockMasks(unsigned capsLock, unsigned numLock, unsigned scrollLock);

    // Every combination of the locks, each state once, the empty one first.
    QList<unsigned> combinations() const;
    // The modifier state with the locks taken out.
    unsigned withoutLocks(unsigned state) const { return state & ~all(); }
    unsigned all() const { return m_capsLock | m_numLock | m_scrollLock; }

private:
    unsigned m_capsLock;
    unsigned m_numLock;
    unsigned m_scrollLock;
};
