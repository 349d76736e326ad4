#pragma once

class PPWindow;

// The popup window's controller: owns nothing, tells whether Alt (the
// design's Option) is held.
class PPWindowController final {
public:
    explicit PPWindowController(PPWindow& window);

    PPWindow& window() const { return m_window; }

    // Asked of the keyboard at the moment it is read, not remembered from the
    // popup's last key event: an Alt released while another window had the
    // keyboard must not invert the next paste.
    bool optionDown() const;

private:
    PPWindow& m_window;
};
