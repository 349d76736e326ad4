#pragma once

#include "editors/EditViewMenu.h"

// The snippet macros; an item appends a date tag to the text, or puts the
// queue example in its place.
class EditViewMenuMacro final : public EditViewMenu {
    Q_OBJECT
public:
    explicit EditViewMenuMacro(EditViewLogic* logic, QWidget* parent = nullptr);

protected:
    void fill() override;
};
