#pragma once

struct _XDisplay;

// Another X client (a connection of its own) that holds a passive grab of
// one key and modifier state on the root window while it lives.
class ForeignKeyGrab final {
public:
    ForeignKeyGrab(int keycode, unsigned modifiers);
    ~ForeignKeyGrab();
    ForeignKeyGrab(const ForeignKeyGrab&) = delete;
    ForeignKeyGrab& operator=(const ForeignKeyGrab&) = delete;

    // False when the server refused the grab (someone else holds it).
    bool isHeld() const { return m_held; }

private:
    _XDisplay* m_display;
    bool m_held = false;
};
