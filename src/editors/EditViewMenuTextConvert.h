#pragma once

#include "editors/EditViewMenu.h"

// The seven one-shot conversions; an item converts the whole text.
class EditViewMenuTextConvert final : public EditViewMenu {
    Q_OBJECT
public:
    explicit EditViewMenuTextConvert(EditViewLogic* logic, QWidget* parent = nullptr);

protected:
    void fill() override;
};
