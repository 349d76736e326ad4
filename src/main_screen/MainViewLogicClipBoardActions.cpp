// What the user does to a history entry from the popup besides pasting it:
// edit, delete, rewrite and paste, register as a snippet, queue its lines.
#include "main_screen/MainViewLogic.h"

#include "common/UnicodeText.h"
#include "editors/EditViewLogic.h"
#include "engine/AppServices.h"
#include "engine/StatusBarPort.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/SnippetGroup.h"
#include "platform/WindowActivation.h"
#include "widgets/PPWindow.h"
#include "widgets/PPWindowController.h"

void MainViewLogic::editClipData(const QString& key)
{
    const std::shared_ptr<ClipBoard> entry = ClipBoardDao::shared().findByKey(key);
    if (!entry)
        return;
    std::unique_ptr<EditViewLogic> editor = openEditor(entry->clipData, EditViewLogic::EditTypes::clipBoard);
    if (!editor)
        return;
    // The completions run inside the editor's modal run, in which captures
    // rebuild the rows and move the selection: they act on this key, and
    // the paste waits until the editor has closed.
    std::optional<QString> sendKey;
    editor->cbCompleteEdit = [this, key](const QString& text) { completeEditClipData(key, text); };
    editor->cbCompleteEditWithSend = [this, key, &sendKey](const QString& text) {
        sendKey = completeEditClipData(key, text);
    };
    runEditor(*editor);
    if (!sendKey) {
        reactivate();
        return;
    }
    // The popup hides before the paste, and the keyboard goes back to the
    // window it came from, which the paste is for: hiding hands it back
    // only while the popup is the active window.
    windowHideDisabled = false;
    if (!m_window->isActiveWindow())
        m_services.windowActivation().restoreRememberedWindow();
    pasteClipData(*sendKey);
}

std::optional<QString> MainViewLogic::completeEditClipData(const QString& key, const QString& text)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    std::optional<QString> holder;
    if (const std::shared_ptr<ClipBoard> entry = dao.findByKey(key)) {
        // One entry per text: the others that hold it go, in the same write
        // as the change, so that a refused write loses nothing.
        const auto same = dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text).toVector();
        const bool written = dao.write([&] {
            for (const std::shared_ptr<ClipBoard>& other : same) {
                if (other->key != key)
                    dao.deleteInTransaction(other);
            }
            dao.update(entry, [&text](const auto& e) { return ClipBoardService::setClipData(e, text); });
        });
        if (written)
            holder = key;
    } else {
        // Trimmed away meanwhile: updating would bring the entry back where
        // it was, so the edit goes in as a new copy would.
        holder = m_services.clipBoardService.store(text);
        m_services.clipBoardService.deleteOverHistory();
    }
    reloadAfterChange();
    return holder;
}

void MainViewLogic::deleteSelectedClipData()
{
    if (const std::optional<QString> key = selectedKey())
        deleteClipData(*key);
}

void MainViewLogic::deleteClipData(const QString& key)
{
    ClipBoardDao& dao = ClipBoardDao::shared();
    if (const std::shared_ptr<ClipBoard> entry = dao.findByKey(key))
        dao.deleteObject(entry);
    showWindow(true, false, false, false, false);
}

void MainViewLogic::applyTextFormatting(const QString& key, const TextFormatting& rule)
{
    const TextFormattingService& service = m_services.textFormattingService;
    rewriteAndPaste(key, [&](const QString& text) { return service.format(rule, text); });
}

void MainViewLogic::applyConversion(const QString& key, ConversionType type)
{
    const TextFormattingService& service = m_services.textFormattingService;
    rewriteAndPaste(key, [&](const QString& text) { return service.convert(type, text); });
}

void MainViewLogic::rewriteAndPaste(const QString& key, const std::function<QString(const QString&)>& rewrite)
{
    const std::shared_ptr<ClipBoard> entry = ClipBoardDao::shared().findByKey(key);
    if (!entry)
        return;
    const QString rewritten = rewrite(entry->clipData);
    // The history never holds an empty entry, and there is nothing to paste.
    if (rewritten.isEmpty())
        return;
    if (const std::optional<QString> holder = completeEditClipData(key, rewritten))
        pasteClipData(*holder);
}

void MainViewLogic::pasteClipData(const QString& key)
{
    const bool optionDown = m_windowController->optionDown();
    hideWindow();
    m_services.clipBoardService.paste(key, optionDown);
}

void MainViewLogic::registSnippet(const QString& key, const std::shared_ptr<SnippetGroup>& group)
{
    const std::shared_ptr<ClipBoard> entry = ClipBoardDao::shared().findByKey(key);
    if (!entry || !group)
        return;
    SnippetService& snippets = m_services.snippetService;
    // A text the group holds already is not added twice, and nothing is said.
    if (!snippets.findSnippet(group->key, entry->clipData))
        snippets.addSnippet(group->key, entry->clipData, QString(), std::nullopt);
    m_obsModel.setSnippetGroupPage(group);
    reloadData();
    m_obsModel.setMode(ModeTypes::snippet);
}

void MainViewLogic::addClipDataToFIFO(const QString& key, bool lifo)
{
    const std::shared_ptr<ClipBoard> entry = ClipBoardDao::shared().findByKey(key);
    if (!entry || !m_statusBar)
        return;
    const FIFOModeTypes wanted = lifo ? FIFOModeTypes::lifo : FIFOModeTypes::fifo;
    // The tray's switch toggles: a mode that is on already (switched on
    // while this menu was open) stays on.
    if (queueMode() != wanted)
        lifo ? m_statusBar->changeLIFOMode() : m_statusBar->changeFIFOMode();
    // Refused (Ctrl+V could not be taken), the tray has said why.
    if (queueMode() != wanted)
        return;
    for (const QString& line : UnicodeText::lines(entry->clipData)) {
        if (!line.isEmpty())
            m_services.fifoService.add(line);
    }
    reloadData();
}
