#pragma once

#include <QList>
#include <QStringList>

// The test desktop's keyboard, driven as another program would drive it:
// xdotool and setxkbmap run as processes, state read on a connection of
// the helper's own.
class X11TestKeyboard final {
public:
    // Runs the tool with the arguments; true when it ran and exited with 0.
    static bool xdotool(const QStringList& arguments);
    static bool setxkbmap(const QStringList& arguments);

    // Presses the keys in order and releases them in reverse, through XTest
    // on the helper's own connection.
    static void tapKeycodes(const QList<int>& keycodes);
    // Switches the keyboard to the group (the layout of a multi-layout map).
    static void lockGroup(int group);

    static bool numLockOn();
    static bool capsLockOn();
    // Whether the key that gives the keysym (by its X name) is held down.
    static bool isDown(const char* keysymName);
    // Releases every key still held and switches CapsLock and NumLock off,
    // so that no test leaves the keyboard as it found it not.
    static void reset();
};
