/*
 * Builds the editing dialog and carries text between its opener, the model inside the view and the
 * application services. The formatting, conversion and macro actions all rewrite that one model,
 * and validate and the callbacks read from it, so no second copy of the text is kept here. Both
 * completing methods pass through handOverAndClose, which runs callbacks only after validate has
 * succeeded. The view is held by a QPointer: before showWindow, or once the view is deleted,
 * obsModel gives null and the edits do nothing.
 */
#include "editors/EditViewLogic.h"

#include "editors/EditView.h"
#include "editors/EditViewObsModel.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "widgets/Alerts.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"

EditViewLogic::EditViewLogic(QObject* parent)
    : ModalViewLogicBase(parent)
{
}

EditViewLogic::~EditViewLogic() = default;

void EditViewLogic::showWindow(const std::optional<QString>& text, EditTypes editTypes)
{
    // Kept for validate, which runs much later and picks its checks by it.
    m_editTypes = editTypes;
    ModalWindow* window = buildWindow(editTypes == EditTypes::snippet ? "snippet" : "edit");
    auto* view = new EditView(this, editTypes);
    m_contentView = view;
    window->setContentView(view);
    view->editor()->setFocus(); // taken when the window is shown
    window->setDefaultButton(view->registButton());
    // No cancel button: in this dialog Escape does nothing.
    view->obsModel().setEditData(text.value_or(QString()));
}

void EditViewLogic::setSnippetData(const QString& memo, const std::optional<HotKeyCombination>& hotKey)
{
    if (EditViewObsModel* model = obsModel()) {
        model->setMemo(memo);
        model->setHotKey(hotKey);
    }
}

EditView* EditViewLogic::contentView() const
{
    return m_contentView;
}

EditViewObsModel* EditViewLogic::obsModel() const
{
    return m_contentView ? &m_contentView->obsModel() : nullptr;
}

bool EditViewLogic::validate()
{
    EditViewObsModel* model = obsModel();
    // This also protects the completing methods: their callbacks use obsModel() without a test of
    // their own and rely on a false result here to stop them.
    if (!model)
        return false;
    const bool isSnippet = m_editTypes == EditTypes::snippet;
    const QString fieldName = qtTrId(isSnippet ? "snippet" : "edit-data");
    AppServices& services = AppServices::shared();

    if (model->editData().isEmpty()) {
        showErrorAlert(window(), qtTrId("msg.validation.required").arg(fieldName));
        return false;
    }
    if (!isSnippet)
        return true;
    // Without a group key the uniqueness check is skipped, and only the hot key is left to check.
    if (snippetGroupKey) {
        const std::shared_ptr<Snippet> same =
            services.snippetService.findSnippet(*snippetGroupKey, model->editData());
        // Saving a snippet with its text unchanged finds that snippet itself. With snippetKey "A",
        // a match with key "A" passes, while a match with key "B" is a duplicate.
        if (same && same->key != snippetKey.value_or(QString())) {
            showErrorAlert(window(), qtTrId("msg.validation.unique").arg(fieldName));
            return false;
        }
    }
    // It shows its own message.
    return services.hotKeyService.validateHotKey(model->hotKey(), window(), snippetKey);
}

void EditViewLogic::completeEdit()
{
    handOverAndClose([this] {
        if (cbCompleteEdit)
            cbCompleteEdit(obsModel()->editData());
        // Read afresh: the first callback may have changed the model.
        if (cbCompleteSnippetEdit && obsModel()) {
            const EditViewObsModel& model = *obsModel();
            cbCompleteSnippetEdit(model.editData(), model.memo(), model.hotKey());
        }
    });
}

void EditViewLogic::completeEditWithSend()
{
    handOverAndClose([this] {
        if (cbCompleteEditWithSend)
            cbCompleteEditWithSend(obsModel()->editData());
    });
}

void EditViewLogic::handOverAndClose(const std::function<void()>& callbacks)
{
    if (!validate())
        return;
    // The callbacks run while the dialog is still open.
    const QPointer<EditViewLogic> self(this);
    callbacks();
    // A callback may delete this controller. The QPointer is null then, and closeWindow must not
    // run on a destroyed object.
    if (self)
        closeWindow();
}

void EditViewLogic::cancel()
{
    closeWindow();
}

void EditViewLogic::closeWindow()
{
    if (ModalWindow* w = window())
        w->close();
}

void EditViewLogic::applyTextFormatting(const TextFormatting& rule)
{
    // The result goes back through the setter, so a rule that leaves the text as it was emits no
    // change signal.
    if (EditViewObsModel* model = obsModel())
        model->setEditData(AppServices::shared().textFormattingService.format(rule, model->editData()));
}

void EditViewLogic::convertText(ConversionType type)
{
    if (EditViewObsModel* model = obsModel())
        model->setEditData(AppServices::shared().textFormattingService.convert(type, model->editData()));
}

void EditViewLogic::insertMacro(SnippetMacroType type)
{
    EditViewObsModel* model = obsModel();
    if (!model)
        return;
    const SnippetService::MacroTag tag = AppServices::shared().snippetService.getMacroTag(type);
    // With the text "abc" and a tag "X", the result is "X" when the tag replaces the text and
    // "abcX" otherwise; the cursor position plays no part.
    model->setEditData(tag.replacesText ? tag.text : model->editData() + tag.text);
}
