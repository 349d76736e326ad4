#pragma once

#include "persistence/ExcludeApp.h"
#include "rule_managers/ListDialogView.h"

class ExcludeAppViewLogic;

// The excluded-application manager's view: every application by name, and
// the buttons New and Delete, which reach the controller.
class ExcludeAppView final : public ListDialogView<ExcludeApp> {
public:
    explicit ExcludeAppView(ExcludeAppViewLogic* logic, QWidget* parent = nullptr);

    std::shared_ptr<ExcludeApp> getSelectedItem() { return obsModel().getSelectedItem(); }
};
