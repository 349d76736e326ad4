#pragma once

#include "widgets/ModalViewLogicBase.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class ExcludeText;
class ExcludeTextEditView;
class ExcludeTextEditViewObsModel;

// The excluded-text editor: one pattern and its memo, new or stored. It
// stores nothing: OK checks that the pattern is given and compiles, hands
// both, as typed, to the opener while the editor is still open, then
// closes.
//
// The opener calls showWindow, sets cbCompleteEdit, then runs window().
class ExcludeTextEditViewLogic final : public ModalViewLogicBase {
    Q_OBJECT
public:
    using CompleteEdit =
        std::function<void(const std::shared_ptr<ExcludeText>& row, const QString& pattern, const QString& memo)>;

    explicit ExcludeTextEditViewLogic(QObject* parent = nullptr);
    ~ExcludeTextEditViewLogic() override;

    // The pattern edited; null for a new one.
    std::shared_ptr<ExcludeText> excludeText;
    CompleteEdit cbCompleteEdit;

    using ModalViewLogicBase::showWindow;
    // Builds the dialog over the pattern, or empty for a new one.
    void showWindow(const std::shared_ptr<ExcludeText>& row);

    ExcludeTextEditView* contentView() const;
    // The form; null before showWindow.
    ExcludeTextEditViewObsModel* obsModel() const;

    // A pattern is required and must compile; shows the first failure as a
    // sheet and gives false.
    bool validate();
    // OK: validates, hands pattern and memo over, closes.
    void completeEdit();
    // Cancel: closes, reporting nothing.
    void cancel();

private:
    void closeWindow();

    QPointer<ExcludeTextEditView> m_contentView;
};
