#pragma once

// Whether the global hot-key actions are suspended: while the user's
// "stop hot keys" switch is on, or while any dialog is open. The two are kept
// apart so that closing one dialog neither wakes the hot keys over another
// open dialog nor undoes the user's switch.
class HotKeySuspension final {
public:
    bool disabledAllFlg() const { return m_userStopped || m_openDialogs > 0; }

    bool userStopped() const { return m_userStopped; }
    void setUserStopped(bool stopped) { m_userStopped = stopped; }

    int openDialogs() const { return m_openDialogs; }
    void dialogOpened() { ++m_openDialogs; }
    void dialogClosed()
    {
        if (m_openDialogs > 0)
            --m_openDialogs;
    }

private:
    bool m_userStopped = false;
    int m_openDialogs = 0;
};
