#pragma once

#include <QProcess>
#include <QString>
#include <memory>
#include <vector>

// xclip as another application on the test desktop's clipboard. A copy's
// xclip keeps the selection until this goes.
class XclipClipboard final {
public:
    XclipClipboard() = default;
    ~XclipClipboard();
    XclipClipboard(const XclipClipboard&) = delete;
    XclipClipboard& operator=(const XclipClipboard&) = delete;

    // Copies the text; false when xclip did not start.
    bool copy(const QString& text);
    // Copies the text and waits until a reader has fetched the text from
    // xclip (xclip counts the requests for the text, not those for the list
    // of formats). False when xclip did not start or the deadline passed.
    bool copyAndWaitUntilRead(const QString& text, int timeoutMs = 5000);
    // What xclip reads from the clipboard, read while Qt's event loop runs
    // (the clipboard may be ours to hand over).
    static QString read();

private:
    std::vector<std::unique_ptr<QProcess>> m_owners;
};
