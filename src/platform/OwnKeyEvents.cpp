/*
 * Matches incoming key events against a queue kept in posting order.
 */
#include "platform/OwnKeyEvents.h"

void OwnKeyEvents::expect(int keycode, bool press, qint64 nowMs)
{
    m_pending.append({keycode, press, nowMs});
}

bool OwnKeyEvents::take(int keycode, bool press, qint64 nowMs)
{
    // The oldest entry is in front, so expiry can stop at the first one aged 2000 ms or less.
    while (!m_pending.isEmpty() && nowMs - m_pending.constFirst().at > LifetimeMs)
        m_pending.removeFirst();
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending.at(i).keycode == keycode && m_pending.at(i).press == press) {
            m_pending.remove(0, i + 1);
            return true;
        }
    }
    return false;
}
