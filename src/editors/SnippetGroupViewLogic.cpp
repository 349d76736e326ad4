/*
 * Runs the group list against the database: rows are loaded in sortNo order, and each action
 * writes first and touches the view's model after the write has succeeded. The rows are shared
 * objects, so the controller, the model and the editor's callback work on the same group. Adding
 * and renaming share one editor and part ways in its callback. Methods that need the list go
 * through obsModel, which is null without a view.
 */
#include "editors/SnippetGroupViewLogic.h"

#include "editors/SnippetGroupEditViewLogic.h"
#include "editors/SnippetGroupView.h"
#include "editors/SortNoSwap.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "widgets/ModalWindow.h"

SnippetGroupViewLogic::SnippetGroupViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

SnippetGroupViewLogic::~SnippetGroupViewLogic() = default;

SnippetGroupView* SnippetGroupViewLogic::contentView() const
{
    return m_contentView;
}

ListViewObsModel<SnippetGroup>* SnippetGroupViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void SnippetGroupViewLogic::showWindow()
{
    ModalWindow* window = buildWindow("snippet-group");
    auto* view = new SnippetGroupView(this);
    m_contentView = view;
    window->setContentView(view);
    view->obsModel().setListData(SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector());
}

// Handed to the model's moveUp and moveDown, which supply the row and its neighbour. The result
// reports whether the new numbers were stored.
bool SnippetGroupViewLogic::swapSortNo(const std::shared_ptr<SnippetGroup>& row,
                                       const std::shared_ptr<SnippetGroup>& neighbour)
{
    SnippetService& service = AppServices::shared().snippetService;
    return ::swapSortNo(SnippetGroupDao::shared(), row, neighbour,
                        [&](const std::shared_ptr<SnippetGroup>& group, qint64 sortNo) {
                            service.updateSnippetGroupSortNo(group, sortNo);
                        });
}

void SnippetGroupViewLogic::moveUp()
{
    if (auto* model = obsModel())
        model->moveUp([this](const auto& row, const auto& neighbour) { return swapSortNo(row, neighbour); });
}

void SnippetGroupViewLogic::moveDown()
{
    if (auto* model = obsModel())
        model->moveDown([this](const auto& row, const auto& neighbour) { return swapSortNo(row, neighbour); });
}

void SnippetGroupViewLogic::addGroup()
{
    openEditor(nullptr);
}

void SnippetGroupViewLogic::editGroup()
{
    auto* model = obsModel();
    // With no selection nothing opens, because openEditor takes a null group to mean a new one.
    if (const std::shared_ptr<SnippetGroup> selected = model ? model->getSelectedItem() : nullptr)
        openEditor(selected);
}

void SnippetGroupViewLogic::openEditor(const std::shared_ptr<SnippetGroup>& group)
{
    // The group handed to the editor comes back in the callback and decides the case: null from
    // addGroup leads to onAddGroup, a selected group from editGroup leads to renameGroup. The
    // callback is in place before the dialog opens.
    auto editor = std::make_unique<SnippetGroupEditViewLogic>();
    editor->showWindow(group);
    editor->cbCompleteEdit = [this](const std::shared_ptr<SnippetGroup>& edited, const QString& name) {
        if (edited)
            renameGroup(edited, name);
        else
            onAddGroup(name);
    };
    m_childDialog.open(std::move(editor));
}

void SnippetGroupViewLogic::onAddGroup(const QString& name)
{
    auto* model = obsModel();
    if (!model)
        return;
    bool stored = false;
    const std::shared_ptr<SnippetGroup> added = AppServices::shared().snippetService.addSnippetGroup(name, &stored);
    // A group that was not stored must not appear as a row, so the flag is tested before the list
    // is touched.
    if (!stored)
        return;
    model->append(added);
    model->selectAsync(added);
}

void SnippetGroupViewLogic::renameGroup(const std::shared_ptr<SnippetGroup>& group, const QString& name)
{
    if (!group)
        return;
    // The update works on the object the row shows, so the old name is kept to undo a failed
    // write.
    const QString before = group->groupName;
    if (!SnippetGroupDao::shared().update(group, SnippetService::setGroupName(name))) {
        // The row keeps showing what is stored.
        group->groupName = before;
        return;
    }
    if (auto* model = obsModel())
        model->rowChanged(group);
}

bool SnippetGroupViewLogic::deleteGroup(const std::shared_ptr<SnippetGroup>& group)
{
    if (!group)
        return false;
    // The list is live: it shrinks with every deletion.
    const std::vector<std::shared_ptr<Snippet>> snippets = group->snippets.toVector();
    SnippetDao& snippetDao = SnippetDao::shared();
    SnippetGroupDao& groupDao = SnippetGroupDao::shared();
    // One write, so that a failure leaves no snippet without its group:
    // such a snippet would keep its hot key taken and grabbed for good.
    const bool deleted = groupDao.write([&] {
        for (const std::shared_ptr<Snippet>& snippet : snippets)
            snippetDao.deleteInTransaction(snippet);
        groupDao.deleteInTransaction(group);
    });
    // Hot keys are released only after the write has succeeded; after a failure the snippets still
    // exist and keep theirs. The copied vector still holds the deleted snippets, so their keys can
    // be read below.
    if (!deleted)
        return false;
    HotKeyService& hotKeys = AppServices::shared().hotKeyService;
    for (const std::shared_ptr<Snippet>& snippet : snippets)
        hotKeys.unregistSnippet(snippet->key);
    return true;
}
