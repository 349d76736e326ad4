/*
 * Fills the picker with the groups, preselects the snippet's own one, and on OK compares the
 * choice with it. A different group is validated, then passed to the callback; an unchanged one
 * just closes the dialog. Both buttons end in cancel, which closes the window.
 */
#include "editors/SnippetMoveViewLogic.h"

#include "editors/SnippetMoveView.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "widgets/Alerts.h"
#include "widgets/ModalWindow.h"

#include <QPushButton>
#include <QTimer>

SnippetMoveViewLogic::SnippetMoveViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

SnippetMoveViewLogic::~SnippetMoveViewLogic() = default;

SnippetMoveView* SnippetMoveViewLogic::contentView() const
{
    return m_contentView;
}

SnippetViewObsModel* SnippetMoveViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

void SnippetMoveViewLogic::showWindow(const std::optional<QString>& selectedKey,
                                      const std::shared_ptr<Snippet>& snippet)
{
    ModalWindow* window = buildWindow("snippet-move");
    auto* view = new SnippetMoveView(this);
    m_contentView = view;
    // A null snippet leaves both fields as they were, and validate then refuses.
    if (snippet) {
        this->snippet = snippet;
        this->selectedKey = selectedKey;
    }
    window->setContentView(view);
    window->setDefaultButton(view->okButton());
    window->setCancelButton(view->cancelButton());

    std::vector<std::shared_ptr<SnippetGroup>> groups =
        SnippetGroupDao::shared().findAllSorted(u"sortNo", true).toVector();
    for (const auto& group : groups) {
        // An empty selectedKey equals no group's key, so nothing is preselected.
        if (this->selectedKey == group->key) {
            // By the time this runs the list below has been set, so the picker can find the key.
            // The key is captured by value because the groups are moved away.
            QTimer::singleShot(0, this, [this, key = group->key] {
                if (SnippetViewObsModel* model = obsModel())
                    model->setSelectedDataGroup(key);
            });
        }
    }
    view->obsModel().setListDataGroup(std::move(groups));
}

void SnippetMoveViewLogic::completeEdit()
{
    SnippetViewObsModel* model = obsModel();
    if (!model)
        return;
    const QString target = model->selectedDataGroup();
    // With selectedKey "a", choosing "a" skips the check and the callback, and choosing "b" goes
    // through both.
    if (selectedKey != target) {
        if (!validate())
            return;
        if (cbCompleteEdit) {
            // The callback runs while the dialog is still open.
            const QPointer<SnippetMoveViewLogic> self(this);
            // The callback may destroy this controller, so no member is touched afterwards until
            // self has been tested.
            cbCompleteEdit(target);
            if (!self)
                return;
        }
    }
    cancel();
}

bool SnippetMoveViewLogic::validate()
{
    SnippetViewObsModel* model = obsModel();
    if (!snippet || !model)
        return false;
    const std::shared_ptr<Snippet> found =
        AppServices::shared().snippetService.findSnippet(model->selectedDataGroup(), snippet->snippet);
    // Finding the snippet itself is no clash; only another key with the same text is refused.
    if (found && found->key != snippet->key) {
        showErrorAlert(window(), qtTrId("msg.validation.unique").arg(qtTrId("snippet")));
        return false;
    }
    return true;
}

void SnippetMoveViewLogic::cancel()
{
    if (ModalWindow* w = window())
        w->close();
}
