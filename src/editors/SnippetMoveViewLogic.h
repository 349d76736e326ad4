#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Snippet;
class SnippetMoveView;
class SnippetViewObsModel;

// The snippet move dialog: asks to which group one snippet goes. It writes
// nothing: OK hands the chosen group's key to cbCompleteEdit (only for
// another group that holds no other snippet with the same text), then
// closes; Cancel, Escape and the title-bar button close without it.
class SnippetMoveViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    explicit SnippetMoveViewLogic(QObject* parent = nullptr);
    ~SnippetMoveViewLogic() override;

    // The snippet to move, and the group it is in.
    std::shared_ptr<Snippet> snippet;
    std::optional<QString> selectedKey;
    std::function<void(const QString& targetKey)> cbCompleteEdit;

    using ModalViewLogicBase::showWindow;
    // Builds the dialog with every group in the picker; the snippet's own
    // group is chosen on the next turn of the event loop, before the
    // opener's run of the window.
    void showWindow(const std::optional<QString>& selectedKey, const std::shared_ptr<Snippet>& snippet);

    SnippetMoveView* contentView() const;
    SnippetViewObsModel* obsModel() const;

    // "button.ok".
    void completeEdit();
    // Shows why the chosen group cannot take the snippet; false then.
    bool validate();
    // "button.cancel".
    void cancel();

private:
    QPointer<SnippetMoveView> m_contentView;
};
