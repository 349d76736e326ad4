#pragma once

#include "persistence/Settings.h"

#include <functional>

class FormNumberInputText;
class QCheckBox;
class QWidget;

// The preferences' controls bound to a setting: each shows the stored value
// and stores every change the user makes at once.

// A checkbox labelled with the text of labelKey.
QCheckBox* settingCheckBox(const char* labelKey, const Settings::BoolKey& setting, QWidget* parent);

// A number row over the setting's range; a commit stores the value, then
// runs afterStore (when given).
FormNumberInputText* settingNumberRow(const char* nameKey, const char* unitKey,
                                      const Settings::IntKey& setting, QWidget* parent,
                                      std::function<void()> afterStore = {});
