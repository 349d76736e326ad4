#pragma once

#include "rule_managers/EditorModalRun.h"
#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <memory>

class TextFormatting;
class TextFormattingView;
template <class T>
class ListViewObsModel;

// The rule manager: every stored rule, ordinary and combination, in its
// order, moved, created, edited and deleted. Each change is stored at once;
// the rule and combination editors store nothing, the manager stores what
// they hand back. Opened from the tray; closed by its title-bar button.
class TextFormattingViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    explicit TextFormattingViewLogic(QObject* parent = nullptr);
    ~TextFormattingViewLogic() override;

    // Builds the window and loads every rule, the hidden ones included.
    void showWindow() override;

    TextFormattingView* contentView() const;
    // The rows; null before showWindow.
    ListViewObsModel<TextFormatting>* obsModel() const;
    // The editor opened from here, until its run has returned.
    ModalViewLogicBase* editor() const { return m_editorRun.editor(); }

    void moveUp();
    void moveDown();
    void newTextFormatting();
    void newCombination();
    // The combination editor for a combination, the rule editor otherwise.
    void editTextFormatting();
    // Asks, then deletes the selected rule.
    void confirmDelete();

    // The editors' callbacks.
    void didCompleteNew(const std::shared_ptr<TextFormatting>& rule, const QString& name, qint64 type,
                        const QString& value1, const QString& value2, bool useRegex, bool notDisplayList);
    void didCompleteNewCombination(const std::shared_ptr<TextFormatting>& rule, const QString& name,
                                   const QString& combination);
    void didCompleteEdit(const std::shared_ptr<TextFormatting>& rule, const QString& name, qint64 type,
                         const QString& value1, const QString& value2, bool useRegex, bool notDisplayList);
    void didCompleteEditCombination(const std::shared_ptr<TextFormatting>& rule, const QString& name,
                                    const QString& combination);

    // True when the rule is no longer stored.
    bool deleteTextFormatting(const std::shared_ptr<TextFormatting>& rule);
    // True when both rules' new order was stored.
    bool swapSortNo(const std::shared_ptr<TextFormatting>& rule, const std::shared_ptr<TextFormatting>& neighbour);

private:
    void openRuleEditor(const std::shared_ptr<TextFormatting>& rule);
    void openCombinationEditor(const std::shared_ptr<TextFormatting>& rule);
    void update(const std::shared_ptr<TextFormatting>& rule, const QString& name, qint64 type, const QString& value1,
                const QString& value2, bool useRegex, bool notDisplayList, const QString& combination);

    QPointer<TextFormattingView> m_contentView;
    EditorModalRun m_editorRun{this};
};
