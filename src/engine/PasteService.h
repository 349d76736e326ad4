#pragma once

#include <QObject>
#include <QString>
#include <chrono>

class KeyStroker;
class OwnClipboardWrites;
class Pasteboard;

// Puts a text on the clipboard and, when asked, pastes it into the
// application in front with a synthesised Ctrl+V a moment later.
class PasteService final : public QObject {
    Q_OBJECT
public:
    PasteService(Pasteboard& pasteboard, KeyStroker& keyStroker, QObject* parent = nullptr);

    // The capture service, told of every write made here.
    void setOwnWrites(OwnClipboardWrites* ownWrites) { m_ownWrites = ownWrites; }

    // Writes the text; with paste, posts the keystroke after the delay (0:
    // on a following turn of the event loop). With ignoreChangeEvent the
    // capture skips the change this write makes; otherwise it records it
    // without automatic formatting.
    void paste(const QString& text, bool paste, bool ignoreChangeEvent, std::chrono::milliseconds delay);

    void showAccessibilityAlert();
    void openAccessibilitySettings();
    void postPasteKeyStroke();

private:
    Pasteboard& m_pasteboard;
    KeyStroker& m_keyStroker;
    OwnClipboardWrites* m_ownWrites = nullptr;
};
