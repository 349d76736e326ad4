/*
 * Drives the snippet manager: it loads the groups, selects the first, and lists a group's snippets
 * whenever the view reports a new choice. m_groupKey remembers the group last loaded and is what
 * new, edited and moved snippets refer to. Changes go to the database first, then to the hot key
 * service, and the rows follow in the view's model; a move also changes the chosen group. Editors
 * and the move dialog run through m_childDialog and report back by callbacks set before they open.
 */
#include "editors/SnippetViewLogic.h"

#include "editors/EditViewLogic.h"
#include "editors/SnippetMoveViewLogic.h"
#include "editors/SnippetView.h"
#include "editors/SnippetViewObsModel.h"
#include "editors/SortNoSwap.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "widgets/ModalWindow.h"

#include <QTimer>

SnippetViewLogic::SnippetViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

SnippetViewLogic::~SnippetViewLogic() = default;

SnippetView* SnippetViewLogic::contentView() const
{
    return m_contentView;
}

// Null without a view, so the methods here test it before use, including those reached later from
// timers and dialog callbacks.
SnippetViewObsModel* SnippetViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void SnippetViewLogic::showWindow()
{
    ModalWindow* window = buildWindow("snippet");
    auto* view = new SnippetView(this);
    m_contentView = view;
    window->setContentView(view);
    // Comes after m_contentView is set, because loadGroups finds the model through it and would
    // otherwise return at once.
    loadGroups();
}

void SnippetViewLogic::loadGroups()
{
    SnippetViewObsModel* model = obsModel();
    if (!model)
        return;
    std::vector<std::shared_ptr<SnippetGroup>> groups =
        SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector();
    // Only queued here, so the selection is made after the list below is set and the picker can
    // find its key. The key has to be read before the groups are moved into the model. With no
    // groups nothing is selected.
    if (!groups.empty())
        selectGroupAsync(groups.front()->key);
    model->setListDataGroup(std::move(groups));
}

void SnippetViewLogic::selectGroupAsync(const QString& key)
{
    // The key is captured by value, since the caller's string may be gone by then. The timer is
    // bound to this controller and does not fire after its destruction.
    QTimer::singleShot(0, this, [this, key] {
        if (SnippetViewObsModel* model = obsModel())
            model->setSelectedDataGroup(key);
    });
}

void SnippetViewLogic::loadSnippets(const std::optional<QString>& key)
{
    // Stored before the signal, because the view's slot reads groupKey to enable or disable the
    // New button.
    m_groupKey = key;
    Q_EMIT groupKeyChanged();
    SnippetViewObsModel* model = obsModel();
    if (!key || !model)
        return;
    const std::shared_ptr<SnippetGroup> group = SnippetGroupDao::shared().findByKey(*key);
    // A group that can no longer be found gives an empty list, not the rows of the group before
    // it.
    model->setListData(group ? group->snippets.results().sorted(u"sortNo", true).toVector()
                             : std::vector<std::shared_ptr<Snippet>>());
}

// The model's moveUp and moveDown call this with the row and its neighbour. The result reports
// whether the swap was stored.
bool SnippetViewLogic::swapSortNo(const std::shared_ptr<Snippet>& row, const std::shared_ptr<Snippet>& neighbour)
{
    SnippetService& service = AppServices::shared().snippetService;
    return ::swapSortNo(SnippetDao::shared(), row, neighbour,
                        [&](const std::shared_ptr<Snippet>& snippet, qint64 sortNo) {
                            service.updateSnippetSortNo(snippet, sortNo);
                        });
}

void SnippetViewLogic::moveUp()
{
    if (SnippetViewObsModel* model = obsModel())
        model->moveUp([this](const auto& row, const auto& neighbour) { return swapSortNo(row, neighbour); });
}

void SnippetViewLogic::moveDown()
{
    if (SnippetViewObsModel* model = obsModel())
        model->moveDown([this](const auto& row, const auto& neighbour) { return swapSortNo(row, neighbour); });
}

void SnippetViewLogic::newSnippet()
{
    // A snippet typed with no group to go into would be lost.
    if (!m_groupKey)
        return;
    auto editor = std::make_unique<EditViewLogic>();
    // No text is passed and snippetKey stays empty below, which marks a new snippet; editSnippet
    // passes both.
    editor->showWindow(std::nullopt, EditViewLogic::EditTypes::snippet);
    editor->snippetGroupKey = m_groupKey;
    editor->snippetKey = std::nullopt;
    editor->cbCompleteSnippetEdit = [this](const QString& text, const QString& memo,
                                           const std::optional<HotKeyCombination>& hotKey) {
        onAddSnippet(text, memo, hotKey);
    };
    m_childDialog.open(std::move(editor));
}

void SnippetViewLogic::onAddSnippet(const QString& text, const QString& memo,
                                    const std::optional<HotKeyCombination>& hotKey)
{
    SnippetViewObsModel* model = obsModel();
    // Checked again, as the group or the view may have changed while the editor was open.
    if (!m_groupKey || !model)
        return;
    AppServices& services = AppServices::shared();
    bool stored = false;
    const std::shared_ptr<Snippet> added = services.snippetService.addSnippet(*m_groupKey, text, memo, hotKey, &stored);
    // Both tests are needed: there may be no object at all, or one that was not stored. Neither
    // may reach the hot key service or the list.
    if (!added || !stored)
        return;
    // The service gets the snippet as looked up by key after the write, not the object that goes
    // into the list.
    services.hotKeyService.registSnippet(SnippetDao::shared().findByKey(added->key));
    model->append(added);
    model->selectAsync(added);
}

void SnippetViewLogic::editSnippet()
{
    SnippetViewObsModel* model = obsModel();
    const std::shared_ptr<Snippet> selected = model ? model->getSelectedItem() : nullptr;
    if (!selected)
        return;
    auto editor = std::make_unique<EditViewLogic>();
    editor->showWindow(selected->snippet, EditViewLogic::EditTypes::snippet);
    editor->snippetGroupKey = m_groupKey;
    editor->snippetKey = selected->key;
    editor->setSnippetData(selected->memo, selected->hotKeyCombination());
    // The callback holds the snippet picked when the editor opened, so a later change of selection
    // cannot send the new values to another row.
    editor->cbCompleteSnippetEdit = [this, selected](const QString& text, const QString& memo,
                                                     const std::optional<HotKeyCombination>& hotKey) {
        onEditSnippet(selected, text, memo, hotKey);
    };
    m_childDialog.open(std::move(editor));
}

void SnippetViewLogic::onEditSnippet(const std::shared_ptr<Snippet>& snippet, const QString& text,
                                     const QString& memo, const std::optional<HotKeyCombination>& hotKey)
{
    if (!snippet)
        return;
    // A copy of the whole object, not of the pointer: the update works on the object the list
    // shows, and the old values are needed if the write fails.
    const Snippet before = *snippet;
    if (!SnippetDao::shared().update(snippet, SnippetService::setSnippetValues(text, memo, hotKey))) {
        // The row keeps showing what is stored.
        snippet->snippet = before.snippet;
        snippet->memo = before.memo;
        snippet->hotkey = before.hotkey;
        return;
    }
    // Done for each successful edit, even when only the text or memo changed, and after the write
    // so that the lookup finds the new values.
    AppServices::shared().hotKeyService.registSnippet(SnippetDao::shared().findByKey(snippet->key));
    if (SnippetViewObsModel* model = obsModel())
        model->rowChanged(snippet);
}

bool SnippetViewLogic::deleteSnippet(const std::shared_ptr<Snippet>& snippet)
{
    // A failed deletion returns before the hot key is released, so a snippet that still exists
    // keeps it.
    if (!snippet || !SnippetDao::shared().deleteObject(snippet))
        return false;
    AppServices::shared().hotKeyService.unregistSnippet(snippet->key);
    return true;
}

void SnippetViewLogic::moveSnippet()
{
    SnippetViewObsModel* model = obsModel();
    const std::shared_ptr<Snippet> selected = model ? model->getSelectedItem() : nullptr;
    if (!selected || !m_groupKey)
        return;
    auto mover = std::make_unique<SnippetMoveViewLogic>();
    // The current group's key goes along so that the dialog can preselect it and recognise an
    // unchanged choice.
    mover->showWindow(m_groupKey, selected);
    mover->cbCompleteEdit = [this, selected](const QString& targetKey) { onMoveSnippet(selected, targetKey); };
    m_childDialog.open(std::move(mover));
}

// The move dialog calls this while it is still open. The database work happens inside removeData's
// callback, so the old row's removal depends on its result, and the new object is carried out
// through moved.
void SnippetViewLogic::onMoveSnippet(const std::shared_ptr<Snippet>& snippet, const QString& targetKey)
{
    SnippetViewObsModel* model = obsModel();
    if (!snippet || !model)
        return;
    std::shared_ptr<Snippet> moved;
    const bool done = model->removeData(snippet, [&](const std::shared_ptr<Snippet>& row) {
        moved = moveToGroup(row, targetKey);
        // Null means nothing was written, so the row is reported as not removed.
        return moved != nullptr;
    });
    if (!done)
        return;
    // The target group is listed on the next turn; the row appended here
    // goes with that reload.
    selectGroupAsync(targetKey);
    model->append(moved);
    model->selectAsync(moved);
}

// Moves by adding a copy to the target group and deleting the original, so the snippet gets a new
// object with its own key. Callers must go on with the returned copy; null means the move did not
// happen.
std::shared_ptr<Snippet> SnippetViewLogic::moveToGroup(const std::shared_ptr<Snippet>& snippet,
                                                       const QString& targetKey)
{
    AppServices& services = AppServices::shared();
    SnippetDao& snippets = SnippetDao::shared();
    std::shared_ptr<Snippet> copy;
    // Both or neither: a copy that cannot be stored must not cost the
    // snippet.
    const bool written = snippets.write([&] {
        bool stored = false;
        copy = services.snippetService.addSnippet(targetKey, snippet->snippet, snippet->memo,
                                                  snippet->hotKeyCombination(), &stored);
        // The original is deleted only once its copy is stored. Otherwise the copy is dropped,
        // which the test after the write takes as failure.
        if (copy && stored)
            snippets.deleteInTransaction(snippet);
        else
            copy.reset();
    });
    // Two failures meet here: the write itself did not succeed, or it ran through without a stored
    // copy.
    if (!written || !copy)
        return nullptr;
    // The original and the copy carry the same combination, so the old registration is released
    // before the new one is made. Both wait for the write, so a failed move leaves the hot key
    // alone.
    services.hotKeyService.unregistSnippet(snippet->key);
    services.hotKeyService.registSnippet(snippets.findByKey(copy->key));
    return copy;
}
