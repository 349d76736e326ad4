// What the user does to the snippets of the group shown besides sending
// them: add, edit, move, delete.
#include "main_screen/MainViewLogic.h"

#include "editors/EditViewLogic.h"
#include "editors/SortNoSwap.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "platform/WindowActivation.h"
#include "widgets/Alerts.h"
#include "widgets/PPWindow.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>

// Does nothing while no group is shown. The callback holds a copy of the group's key, so the
// snippet goes to the group that was shown when the editor opened, even if another one is shown by
// the time the user finishes.
void MainViewLogic::newSnippet()
{
    const std::shared_ptr<SnippetGroup> group = m_obsModel.snippetGroupPage();
    if (!group)
        return;
    std::unique_ptr<EditViewLogic> editor = openEditor(std::nullopt, EditViewLogic::EditTypes::snippet);
    if (!editor)
        return;
    editor->snippetGroupKey = group->key;
    // A new snippet has no key yet, so the editor has no entry of its own to leave out when it
    // looks for duplicates.
    editor->snippetKey = std::nullopt;
    editor->cbCompleteSnippetEdit = [this, groupKey = group->key](const QString& text, const QString& memo,
                                                                  const std::optional<HotKeyCombination>& hotKey) {
        completeNewSnippet(groupKey, text, memo, hotKey);
    };
    // The editor is owned by this method and gone when it returns, so its keys and callback are
    // set before it runs.
    runEditor(*editor);
    reactivate();
}

void MainViewLogic::completeNewSnippet(const QString& groupKey, const QString& text, const QString& memo,
                                       const std::optional<HotKeyCombination>& hotKey)
{
    bool stored = false;
    // Success takes both answers: a snippet returned and stored set to true. Otherwise no hot key
    // is registered and the list stays as it is.
    const std::shared_ptr<Snippet> added = m_services.snippetService.addSnippet(groupKey, text, memo, hotKey, &stored);
    // None when the group has gone meanwhile.
    if (!added || !stored)
        return;
    // Read back by key, so the hot key service gets the snippet as the table holds it.
    m_services.hotKeyService.registSnippet(SnippetDao::shared().findByKey(added->key));
    reloadAfterChange();
}

void MainViewLogic::editSnippet(const QString& key)
{
    const std::shared_ptr<Snippet> snippet = SnippetDao::shared().findByKey(key);
    if (!snippet)
        return;
    std::unique_ptr<EditViewLogic> editor = openEditor(snippet->snippet, EditViewLogic::EditTypes::snippet);
    if (!editor)
        return;
    // The editor refuses a text the group has twice and a hot key in use,
    // leaving this snippet's own out.
    if (const std::shared_ptr<SnippetGroup>& group = m_obsModel.snippetGroupPage())
        editor->snippetGroupKey = group->key;
    editor->snippetKey = snippet->key;
    editor->setSnippetData(snippet->memo, snippet->hotKeyCombination());
    // Only the key is captured, not the snippet found above, which may be out of date once the
    // user is done.
    editor->cbCompleteSnippetEdit = [this, key](const QString& text, const QString& memo,
                                                const std::optional<HotKeyCombination>& hotKey) {
        completeEditSnippet(key, text, memo, hotKey);
    };
    runEditor(*editor);
    reactivate();
}

void MainViewLogic::completeEditSnippet(const QString& key, const QString& text, const QString& memo,
                                        const std::optional<HotKeyCombination>& hotKey)
{
    SnippetDao& dao = SnippetDao::shared();
    // Looked up afresh: updating a snippet deleted meanwhile would store it
    // again, in no group.
    const std::shared_ptr<Snippet> snippet = dao.findByKey(key);
    if (!snippet)
        return;
    // The hot key is registered again only after a successful update; a failed one leaves the
    // former registration alone. The reload below runs either way, so the list shows what is
    // stored.
    if (dao.update(snippet, SnippetService::setSnippetValues(text, memo, hotKey)))
        m_services.hotKeyService.registSnippet(dao.findByKey(key));
    reloadAfterChange();
}

void MainViewLogic::moveSnippetUp(const QString& key)
{
    moveSnippet(key, true);
}

void MainViewLogic::moveSnippetDown(const QString& key)
{
    moveSnippet(key, false);
}

// Swaps the snippet's sort number with that of the row next to it on screen. With rows A, B, C,
// moving C up pairs it with B, while moving A up or C down does nothing.
void MainViewLogic::moveSnippet(const QString& key, bool up)
{
    const Rows& rows = m_obsModel.listDataSnippet();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->key() == key; });
    // The test for a missing row comes first, and the edge tests keep row - 1 and row + 1 below on
    // real rows.
    if (row == rows.end() || (up && row == rows.begin()) || (!up && row + 1 == rows.end()))
        return;
    const QString neighbourKey = (*(up ? row - 1 : row + 1))->key();
    SnippetDao& dao = SnippetDao::shared();
    const std::shared_ptr<Snippet> snippet = dao.findByKey(key);
    const std::shared_ptr<Snippet> neighbour = dao.findByKey(neighbourKey);
    // A row may outlive its snippet in the table; with either of the two gone there is nothing to
    // swap.
    if (!snippet || !neighbour)
        return;
    SnippetService& service = m_services.snippetService;
    swapSortNo(dao, snippet, neighbour, [&](const std::shared_ptr<Snippet>& s, qint64 sortNo) {
        service.updateSnippetSortNo(s, sortNo);
    });
    showWindow(true, false, false, false, false);
}

// Only asks: the answer arrives in deleteSnippet or cancelDeleteSnippet, and both lower
// alertDisplayed again.
void MainViewLogic::confirmDeleteSnippet(const QString& key)
{
    windowHideDisabled = true;
    alertDisplayed = true;
    // The callbacks may be called after the controller has been destroyed; the QPointer is null by
    // then and they do nothing. The key is copied into them because the caller's reference may be
    // gone too.
    const QPointer<MainViewLogic> self(this);
    showConfirmDelete(
        m_window.get(),
        [self, key] {
            if (self)
                self->deleteSnippet(key);
        },
        [self] {
            if (self)
                self->cancelDeleteSnippet();
        });
    // The window manager leaves the keyboard with the popup, where the
    // sheet now blocks every key.
    if (QWidget* sheet = QApplication::activeModalWidget(); sheet && sheet->parentWidget() == m_window.get())
        m_services.windowActivation().activate(sheet);
}

// The window is shown anew whatever the outcome, also when the snippet was already gone or the
// delete was refused.
void MainViewLogic::deleteSnippet(const QString& key)
{
    alertDisplayed = false;
    SnippetDao& dao = SnippetDao::shared();
    // The hot key goes once the snippet has: a refused delete keeps both.
    if (const std::shared_ptr<Snippet> snippet = dao.findByKey(key); snippet && dao.deleteObject(snippet))
        m_services.hotKeyService.unregistSnippet(key);
    showWindow(true, false, false, false, false);
}

// Nothing was deleted, so the popup only gets the focus back and is not shown anew as in
// deleteSnippet.
void MainViewLogic::cancelDeleteSnippet()
{
    alertDisplayed = false;
    reactivate();
}
