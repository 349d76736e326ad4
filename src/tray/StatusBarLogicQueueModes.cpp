// The queue mode switches: the only place where the queue's mode changes,
// so that the menu's check marks, the queue, the queue-paste hot key and the
// icon always change together.
#include "tray/StatusBarLogic.h"

#include "engine/AppServices.h"
#include "engine/FIFOService.h"
#include "main_screen/MainViewLogic.h"
#include "platform/HotKeyCenter.h"
#include "platform/HotKeyCombination.h"
#include "widgets/Alerts.h"

#include <QAction>

void StatusBarLogic::changeFIFOMode()
{
    changeQueueMode(QueueMode::fifo);
}

void StatusBarLogic::changeLIFOMode()
{
    changeQueueMode(QueueMode::lifo);
}

void StatusBarLogic::changeQueueMode(QueueMode queueMode)
{
    QAction* item = queueMode == QueueMode::fifo ? m_menuFIFO : m_menuLIFO;
    QAction* otherItem = queueMode == QueueMode::fifo ? m_menuLIFO : m_menuFIFO;
    FIFOService& fifoService = m_services.fifoService;

    if (otherItem->isChecked())
        changeQueueMode(queueMode == QueueMode::fifo ? QueueMode::lifo : QueueMode::fifo);

    if (!item->isChecked()) {
        // A mode whose Ctrl+V the X server will not give us would collect
        // texts that nothing pastes: it stays off, and the user is told.
        // The popup and the icon are brought up to date all the same:
        // stopFIFOMode may have just ended a mode and left both to this call.
        if (registerQueuePasteHotKey()) {
            item->setChecked(true);
            fifoService.FIFODatas.clear();
            fifoService.mode = queueMode == QueueMode::fifo ? FIFOModeTypes::fifo : FIFOModeTypes::lifo;
        } else {
            const QString message = QStringLiteral("%1\n\n%2").arg(qtTrId("msg.queue-paste-unavailable"),
                                                                      qtTrId("msg.hotkey-regist-error"));
            showModalErrorAlert(message);
        }
    } else {
        switchQueueModeOff(item);
    }

    if (m_mainView.isWindowVisible())
        m_mainView.reloadData();
    updateStatusIcon();
}

void StatusBarLogic::stopFIFOMode()
{
    if (m_menuFIFO->isChecked())
        switchQueueModeOff(m_menuFIFO);
}

void StatusBarLogic::switchQueueModeOff(QAction* item)
{
    item->setChecked(false);
    m_services.fifoService.FIFODatas.clear();
    m_services.fifoService.mode = FIFOModeTypes::none;
    unregisterQueuePasteHotKey();
}

bool StatusBarLogic::registerQueuePasteHotKey()
{
    const std::optional<HotKeyCombination> ctrlV = HotKeyCombination::withKey(Qt::Key_V, HotKeyCombination::Command);
    if (!ctrlV)
        return false;
    FIFOService* fifoService = &m_services.fifoService;
    // Never gated by the hot-key suspension: an open dialog or the user's
    // "stop hot keys" leaves the queue paste working.
    auto hotKey = std::make_shared<HotKey>(HotKey{FIFOService::HOTKEY_ID_PASTE, *ctrlV,
                                                  [fifoService](const HotKey&) { fifoService->fifo(); }});
    if (m_services.hotKeyCenter().registerHotKey(hotKey))
        return true;
    unregisterQueuePasteHotKey();
    return false;
}

void StatusBarLogic::unregisterQueuePasteHotKey()
{
    m_services.hotKeyCenter().unregisterHotKey(FIFOService::HOTKEY_ID_PASTE);
}
