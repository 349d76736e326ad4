#include "platform/DoubleTapDetector.h"

void DoubleTapDetector::startFirstTap(quint32 modifier, quint32 time)
{
    m_stage = Stage::FirstDown;
    m_modifier = modifier;
    m_firstPress = time;
}

quint32 DoubleTapDetector::keyEvent(quint32 modifier, bool press, quint32 time, bool own,
                                    bool othersHeld)
{
    // With Shift held, a double tap of Ctrl is part of some other shortcut.
    if (own || modifier == 0 || othersHeld) {
        reset();
        return 0;
    }

    if (press) {
        switch (m_stage) {
        case Stage::Idle:
            startFirstTap(modifier, time);
            break;
        case Stage::FirstDown:
        case Stage::SecondDown:
            // A repeated press of the held modifier changes nothing; another
            // modifier makes a chord, which may begin a tap of its own.
            if (modifier != m_modifier)
                startFirstTap(modifier, time);
            break;
        case Stage::FirstUp:
            if (modifier == m_modifier && within(m_firstPress, time)) {
                m_stage = Stage::SecondDown;
                m_secondPress = time;
            } else {
                startFirstTap(modifier, time);
            }
            break;
        }
        return 0;
    }

    if (modifier == m_modifier) {
        // xdotool, for one, posts a modifier's release twice.
        if (m_stage == Stage::FirstUp)
            return 0;
        if (m_stage == Stage::FirstDown && within(m_firstPress, time)) {
            m_stage = Stage::FirstUp;
            return 0;
        }
        if (m_stage == Stage::SecondDown && within(m_secondPress, time)) {
            reset();
            return modifier;
        }
    }
    reset();
    return 0;
}
