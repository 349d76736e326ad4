#pragma once

#include "editors/EditViewMenu.h"

// The stored formatting rules that are not hidden, by sortNo (combinations
// too); an item applies its rule to the whole text.
class EditViewMenuTextFormatting final : public EditViewMenu {
    Q_OBJECT
public:
    explicit EditViewMenuTextFormatting(EditViewLogic* logic, QWidget* parent = nullptr);

protected:
    void fill() override;
};
