#pragma once

#include "persistence/TextFormatting.h"
#include "rule_managers/ListDialogView.h"

class TextFormattingViewLogic;

// The rule manager's view: every rule by name, in its order, and the
// buttons Up, Down, New, Combination, Edit and Delete, which reach the
// controller.
class TextFormattingView final : public ListDialogView<TextFormatting> {
public:
    explicit TextFormattingView(TextFormattingViewLogic* logic, QWidget* parent = nullptr);

    std::shared_ptr<TextFormatting> getSelectedItem() { return obsModel().getSelectedItem(); }
};
