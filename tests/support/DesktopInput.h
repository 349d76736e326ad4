#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

// Real input on the test desktop, through XTest (xdotool), and the waits
// that go with it. Each returns false, with the reason in *error, when it
// could not be done before its deadline.
namespace desktop {

// Runs a tool of the test desktop (xdotool, xprop, setxkbmap, xclip) to its
// end; true when it exited with 0. Its standard output goes to *output.
bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr,
             QString* error = nullptr);
bool xdotool(const QStringList& arguments, QString* error = nullptr);
// Presses each key or combination in turn (xdotool key), and types the
// text (xdotool type); a failure is also reported to the running test.
bool pressKeys(const QStringList& keys);
bool typeText(const QString& text);
// Moves the pointer to a global position and waits until the X server has
// it there.
bool movePointer(const QPoint& global, QString* error = nullptr);
// The same over one of our windows, and waits until Qt has handled the move
// (as a pointer move, or as the pointer entering the window). Qt drops a
// move to the very position of the last move it handled, so consecutive
// targets must differ.
bool movePointerOverOurWindow(const QPoint& global, QString* error = nullptr);
// Clicks the widget at `at` (its centre when null) with the keys held, once
// the X server shows its window where Qt has it: a window just shown, or
// laid out anew, may still be being placed by the window manager.
bool click(QWidget* widget, QPoint at = {}, const QStringList& held = {}, QString* error = nullptr);
// Shows, raises and activates a top-level widget; waits until it is exposed
// and Qt's active window.
bool activate(QWidget* window, QString* error = nullptr);
// Returns (true) once everything posted to the event loop before the call has run.
bool drainPostedEvents();

} // namespace desktop
