#pragma once

#include "editors/ChildDialog.h"
#include "platform/HotKeyCombination.h"
#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class Snippet;
class SnippetView;
class SnippetViewObsModel;

// The snippet manager: the snippets of one group at a time, moved up and
// down, created, edited, deleted and moved to another group. Every change
// is written the moment it is made, with the snippet's hot key registered,
// moved or unregistered once the write has gone through; a write that fails
// changes nothing, neither the rows nor the hot keys. No OK or Cancel: the
// title-bar button closes it.
//
// New and edited snippets go through the entry editor, moves through the
// move dialog, each run over the manager (ChildDialog).
class SnippetViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    explicit SnippetViewLogic(QObject* parent = nullptr);
    ~SnippetViewLogic() override;

    // Builds the window and loads the groups; the first group is chosen on
    // the next turn of the event loop. The opener runs the window.
    void showWindow() override;

    // Null until showWindow has run.
    SnippetView* contentView() const;
    SnippetViewObsModel* obsModel() const;
    // The group whose snippets are listed: the key last given to
    // loadSnippets; none before.
    const std::optional<QString>& groupKey() const { return m_groupKey; }
    // The editor or move dialog opened last, while the manager keeps it.
    ModalViewLogicBase* childDialog() const { return m_childDialog.dialog(); }

    void loadGroups();
    // Chooses the group on the next turn of the event loop.
    void selectGroupAsync(const QString& key);
    void loadSnippets(const std::optional<QString>& key);

    // "button.up", "button.down".
    void moveUp();
    void moveDown();
    // "button.new": the entry editor for a new snippet of the group.
    void newSnippet();
    void onAddSnippet(const QString& text, const QString& memo, const std::optional<HotKeyCombination>& hotKey);
    // "button.edit": the entry editor on the selected snippet.
    void editSnippet();
    void onEditSnippet(const std::shared_ptr<Snippet>& snippet, const QString& text, const QString& memo,
                       const std::optional<HotKeyCombination>& hotKey);
    // The delete action of the view's confirmation; true once deleted.
    bool deleteSnippet(const std::shared_ptr<Snippet>& snippet);
    // "button.move": the move dialog on the selected snippet.
    void moveSnippet();
    void onMoveSnippet(const std::shared_ptr<Snippet>& snippet, const QString& targetKey);

Q_SIGNALS:
    void groupKeyChanged();

private:
    bool swapSortNo(const std::shared_ptr<Snippet>& row, const std::shared_ptr<Snippet>& neighbour);
    // The snippet's copy in the target group, with the snippet deleted, in
    // one write; null when nothing changed.
    std::shared_ptr<Snippet> moveToGroup(const std::shared_ptr<Snippet>& snippet, const QString& targetKey);

    QPointer<SnippetView> m_contentView;
    std::optional<QString> m_groupKey;
    ChildDialog m_childDialog{this};
};
