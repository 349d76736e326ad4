#pragma once

#include "rule_managers/EditorModalRun.h"
#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <memory>

class ExcludeText;
class ExcludeTextView;
template <class T>
class ListViewObsModel;

// The excluded-text manager: the patterns a copied text is tried against,
// in that order, moved, created, edited and deleted. Each change is stored
// at once and counts from the next copy on; the editor stores nothing, the
// manager stores what it hands back. Opened from the tray; closed by its
// title-bar button.
class ExcludeTextViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    explicit ExcludeTextViewLogic(QObject* parent = nullptr);
    ~ExcludeTextViewLogic() override;

    // Builds the window and loads every pattern.
    void showWindow() override;

    ExcludeTextView* contentView() const;
    // The rows; null before showWindow.
    ListViewObsModel<ExcludeText>* obsModel() const;
    // The editor opened from here, until its run has returned.
    ModalViewLogicBase* editor() const { return m_editorRun.editor(); }

    void moveUp();
    void moveDown();
    void newExcludeText();
    void editExcludeText();
    // Asks, then deletes the selected pattern.
    void confirmDelete();

    // The editor's callbacks.
    void didCompleteNew(const std::shared_ptr<ExcludeText>& row, const QString& pattern, const QString& memo);
    void didCompleteEdit(const std::shared_ptr<ExcludeText>& row, const QString& pattern, const QString& memo);

    // True when the pattern is no longer stored.
    bool deleteExcludeText(const std::shared_ptr<ExcludeText>& row);
    // True when both patterns' new order was stored.
    bool swapSortNo(const std::shared_ptr<ExcludeText>& row, const std::shared_ptr<ExcludeText>& neighbour);

private:
    void openEditor(const std::shared_ptr<ExcludeText>& row);

    QPointer<ExcludeTextView> m_contentView;
    EditorModalRun m_editorRun{this};
};
