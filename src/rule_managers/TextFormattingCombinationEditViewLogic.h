#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class TextFormatting;
class TextFormattingCombinationEditView;
class TextFormattingCombinationEditViewObsModel;

// The combination editor: a name and the ordinary rules to apply in turn,
// picked from every rule that is not itself a combination (hidden ones
// too). It stores nothing: OK hands the name and the combination text (the
// rules' keys in order, joined by ",") to the opener while the editor is
// still open, then closes.
//
// The opener calls showWindow, sets cbCompleteEdit, then runs window().
class TextFormattingCombinationEditViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    using CompleteEdit = std::function<void(const std::shared_ptr<TextFormatting>& rule, const QString& name,
                                            const QString& combination)>;

    explicit TextFormattingCombinationEditViewLogic(QObject* parent = nullptr);
    ~TextFormattingCombinationEditViewLogic() override;

    // The combination edited; null for a new one.
    std::shared_ptr<TextFormatting> textFormatting;
    CompleteEdit cbCompleteEdit;

    using ModalViewLogicBase::showWindow;
    // Builds the dialog over the combination, or empty for a new one.
    void showWindow(const std::shared_ptr<TextFormatting>& rule);
    // The entries of the rule's combination text, in order; keys that no
    // stored rule has any more are dropped.
    void loadCombination(const TextFormatting& rule);

    TextFormattingCombinationEditView* contentView() const;
    TextFormattingCombinationEditViewObsModel* obsModel() const;

    // "<-": an entry for the selected available rule, at the end.
    void addEntry();
    // "->": the selected entry leaves the list.
    void removeEntry();
    void moveEntryUp();
    void moveEntryDown();
    // A name is required; shows the sheet and gives false without one.
    bool validate();
    // OK: validates, hands the name and the combination text over, closes.
    void completeEdit();
    // Cancel: closes, reporting nothing.
    void cancel();
    // The combination text of the entries.
    QString combination() const;

    // An unsaved entry for the rule of that key: its key is the rule's, "_"
    // and a new UUID, so that each entry is a row of its own.
    static std::shared_ptr<TextFormatting> makeEntry(const QString& key, const QString& name);

private:
    void closeWindow();

    QPointer<TextFormattingCombinationEditView> m_contentView;
};
