#pragma once

#include "persistence/ExcludeText.h"
#include "rule_managers/ListDialogView.h"

class ExcludeTextViewLogic;

// The excluded-text manager's view: every pattern with its memo, in the
// order they are tried, and the buttons Up, Down, New, Edit and Delete,
// which reach the controller.
class ExcludeTextView final : public ListDialogView<ExcludeText> {
public:
    explicit ExcludeTextView(ExcludeTextViewLogic* logic, QWidget* parent = nullptr);

    std::shared_ptr<ExcludeText> getSelectedItem() { return obsModel().getSelectedItem(); }
};
