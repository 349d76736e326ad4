#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The program's clipboard on the test desktop, as another application sees
// it: xclip copies and reads it. For tests that run the whole program
// (DesktopProgram).
namespace desktop {

// Copies made with xclip, each holding the selection until the next copy
// takes it; the processes end with this.
class XclipCopies final {
public:
    XclipCopies() = default;
    ~XclipCopies();
    XclipCopies(const XclipCopies&) = delete;
    XclipCopies& operator=(const XclipCopies&) = delete;

    // False when xclip did not start.
    bool copy(const QString& text);

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// What another client reads from the clipboard; empty when it reads
// nothing.
QString readClipboard();
// Waits until another client reads the text from the clipboard.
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
