#pragma once

#include "editors/ChildDialog.h"
#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <memory>

class SnippetGroup;
class SnippetGroupView;
template <class T>
class ListViewObsModel;

// The snippet group manager: every group in its order, moved up and down,
// created, renamed and deleted with its snippets. Every change is written
// the moment it is made; a write that fails changes nothing, neither the
// rows nor the hot keys. No OK or Cancel: the title-bar button closes it.
//
// New groups and new names come from the group editor, run over the
// manager (ChildDialog).
class SnippetGroupViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    explicit SnippetGroupViewLogic(QObject* parent = nullptr);
    ~SnippetGroupViewLogic() override;

    // Builds the window and loads every group; the opener runs the window.
    void showWindow() override;

    // Null until showWindow has run.
    SnippetGroupView* contentView() const;
    ListViewObsModel<SnippetGroup>* obsModel() const;
    // The group editor opened last, while the manager keeps it.
    ModalViewLogicBase* childDialog() const { return m_childDialog.dialog(); }

    // "button.up", "button.down".
    void moveUp();
    void moveDown();
    // "button.new": the group editor for a new group.
    void addGroup();
    // "button.edit": the group editor on the selected group.
    void editGroup();
    void onAddGroup(const QString& name);
    void renameGroup(const std::shared_ptr<SnippetGroup>& group, const QString& name);
    // The delete action of the view's confirmation: the group and its
    // snippets in one write, then their hot keys; true once deleted.
    bool deleteGroup(const std::shared_ptr<SnippetGroup>& group);

private:
    bool swapSortNo(const std::shared_ptr<SnippetGroup>& row, const std::shared_ptr<SnippetGroup>& neighbour);
    void openEditor(const std::shared_ptr<SnippetGroup>& group);

    QPointer<SnippetGroupView> m_contentView;
    ChildDialog m_childDialog{this};
};
