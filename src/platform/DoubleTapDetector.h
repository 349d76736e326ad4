#pragma once

#include <QtGlobal>

// Recognises the double tap of one modifier key: press, release, press,
// release of the same modifier with no other key between and no other
// modifier held, the second press within the interval of the first and each
// tap no longer than the interval. Fed with every key event of the keyboard;
// times are X server times in milliseconds (they wrap).
class DoubleTapDetector final {
public:
    explicit DoubleTapDetector(int intervalMs = 400) : m_interval(quint32(intervalMs)) {}

    void setInterval(int intervalMs) { m_interval = quint32(intervalMs); }

    // modifier is the HotKeyCombination flag of the key (0 for any other
    // key). An own event is one we posted ourselves: it never counts as a
    // tap and breaks a tap in progress. othersHeld: the keyboard's state has
    // a modifier other than this key's down (Shift while Ctrl is tapped),
    // which breaks a tap too. Returns the modifier flag when this event
    // completes a double tap, else 0.
    quint32 keyEvent(quint32 modifier, bool press, quint32 time, bool own = false,
                     bool othersHeld = false);
    void reset() { m_stage = Stage::Idle; }

private:
    enum class Stage { Idle, FirstDown, FirstUp, SecondDown };

    void startFirstTap(quint32 modifier, quint32 time);
    bool within(quint32 from, quint32 to) const { return quint32(to - from) <= m_interval; }

    quint32 m_interval;
    Stage m_stage = Stage::Idle;
    quint32 m_modifier = 0;
    quint32 m_firstPress = 0;
    quint32 m_secondPress = 0;
};
