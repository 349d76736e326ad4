#pragma once

#include <QString>
#include <QStringList>

// The program's clipboard on the test desktop, as another application sees
// it: xclip copies and reads it. For tests that run the whole program
// (DesktopProgram).
namespace desktop {

// Copies and reads: XclipClipboard. Waits until another client reads the
// text from the clipboard.
bool clipboardHolds(const QString& text);
// Waits until the program has counted a clipboard change since `seen`
// (AppServices' pasteboard), then for a clipboard poll after that: the
// change has then been recorded or left out.
bool waitForPollAfterChange(qint64 seen);
// The pasteboard's change count now.
qint64 clipboardChangeCount();
// The history's texts, newest first.
QStringList historyTexts();

} // namespace desktop
