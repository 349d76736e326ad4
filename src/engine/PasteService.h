#pragma once

#include <QObject>
#include <QString>
#include <chrono>

class KeyStroker;
class OwnClipboardWrites;
class Pasteboard;
class WindowActivation;

// Puts a text on the clipboard and, when asked, pastes it into the
// application in front with a synthesised Ctrl+V a moment later.
class PasteService final : public QObject {
    Q_OBJECT
public:
    // The longest the keystroke waits for the window from before to take
    // the keyboard back from the popup.
    static constexpr std::chrono::milliseconds HAND_BACK_TIMEOUT{1000};

    PasteService(Pasteboard& pasteboard, KeyStroker& keyStroker, WindowActivation& windowActivation,
                 QObject* parent = nullptr);

    // The capture service, told of every write made here.
    void setOwnWrites(OwnClipboardWrites* ownWrites) { m_ownWrites = ownWrites; }

    // Writes the text; with paste, posts the keystroke after the delay (0:
    // on a following turn of the event loop, after the caller returned).
    // With ignoreChangeEvent the capture skips the change this write makes;
    // otherwise it records it without automatic formatting. Without the
    // means to post keystrokes it shows why instead, and the text stays on
    // the clipboard.
    void paste(const QString& text, bool paste, bool ignoreChangeEvent, std::chrono::milliseconds delay);

    void showAccessibilityAlert();
    void openAccessibilitySettings();
    // Posts Ctrl+V to the window that has the keyboard; while the popup has
    // it, the window that was active before the popup gets it back first.
    void postPasteKeyStroke();

private:
    Pasteboard& m_pasteboard;
    KeyStroker& m_keyStroker;
    WindowActivation& m_windowActivation;
    OwnClipboardWrites* m_ownWrites = nullptr;
};
