#include "engine/FIFOService.h"

#include "engine/MainViewPort.h"
#include "engine/PasteService.h"
#include "engine/StatusBarPort.h"

#include <chrono>

using namespace std::chrono_literals;

FIFOService::FIFOService(PasteService& pasteService) : m_pasteService(pasteService) {}

void FIFOService::add(const QString& text)
{
    switch (mode) {
    case FIFOModeTypes::lifo:
        FIFODatas.prepend(FIFOData(text));
        break;
    case FIFOModeTypes::fifo:
        FIFODatas.append(FIFOData(text));
        break;
    case FIFOModeTypes::none:
        break;
    }
}

void FIFOService::fifo()
{
    if (FIFODatas.isEmpty())
        return;
    // Taken out before pasting: the alert shown when keystrokes cannot be
    // posted runs a nested event loop, in which the hot key may call us
    // again; it must find the next text, not this one a second time.
    const FIFOData head = FIFODatas.takeFirst();
    m_pasteService.paste(head.value, true, true, 0ms);

    if (FIFODatas.isEmpty() && m_statusBar) {
        if (mode == FIFOModeTypes::lifo)
            m_statusBar->changeLIFOMode();
        else if (mode == FIFOModeTypes::fifo)
            m_statusBar->changeFIFOMode();
    }
    if (m_mainView && m_mainView->isWindowVisible())
        m_mainView->reloadData();
}
