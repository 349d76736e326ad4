#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class SnippetGroup;
class SnippetGroupEditView;
class SnippetGroupEditViewObsModel;

// The snippet group editor: asks for a group's name. It writes nothing: OK
// checks the name (required, and no other group's), hands it to
// cbCompleteEdit with the edited group (null for a new one) while the
// dialog is still open, then closes; Cancel, Escape and the title-bar
// button close without it.
class SnippetGroupEditViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    explicit SnippetGroupEditViewLogic(QObject* parent = nullptr);
    ~SnippetGroupEditViewLogic() override;

    // The edited group; null for a new one.
    std::shared_ptr<SnippetGroup> snippetGroup;
    std::function<void(const std::shared_ptr<SnippetGroup>& group, const QString& name)> cbCompleteEdit;

    using ModalViewLogicBase::showWindow;
    // Builds the dialog, its field holding the group's name (empty for a
    // new group); the opener runs it.
    void showWindow(const std::shared_ptr<SnippetGroup>& snippetGroup);

    SnippetGroupEditView* contentView() const;
    SnippetGroupEditViewObsModel* obsModel() const;

    // "button.ok" (Return).
    void completeEdit();
    // Shows why the name cannot be taken; false then.
    bool validate();
    // "button.cancel" (Escape).
    void cancel();

private:
    QPointer<SnippetGroupEditView> m_contentView;
};
