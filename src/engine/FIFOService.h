#pragma once

#include "engine/FIFOData.h"
#include "engine/FIFOModeTypes.h"

#include <QList>
#include <QString>

class MainViewPort;
class PasteService;
class StatusBarPort;

// The FIFO/LIFO paste queue. It never switches modes itself: that is the
// status bar's (StatusBarPort), which also empties the queue and registers
// the queue-paste hot key under HOTKEY_ID_PASTE with fifo() as its action.
class FIFOService final {
public:
    static inline const QString HOTKEY_ID_PASTE = QStringLiteral("FIFO_PASTE");

    explicit FIFOService(PasteService& pasteService);

    void setStatusBar(StatusBarPort* statusBar) { m_statusBar = statusBar; }
    void setMainView(MainViewPort* mainView) { m_mainView = mainView; }

    // Queues a text according to the mode: at the end in fifo, in front in
    // lifo, nothing in none. Duplicates are kept.
    void add(const QString& text);
    // The queue paste: the head goes to the clipboard and is pasted (always,
    // whatever automatic pasting says), without being recorded in the
    // history. The mode switches off when the last text has gone.
    void fifo();

    // Index 0 is the text that the next queue paste uses.
    QList<FIFOData> FIFODatas;
    FIFOModeTypes mode = FIFOModeTypes::none;

private:
    PasteService& m_pasteService;
    StatusBarPort* m_statusBar = nullptr;
    MainViewPort* m_mainView = nullptr;
};
