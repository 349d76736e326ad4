/*
 * Makes a checkbox and a number row that write to a setting through lambdas. Each reads the stored
 * value once, when it is built, and opens the store anew for each write.
 */
#include "preferences/SettingControls.h"

#include "widgets/FormNumberInputText.h"

#include <QCheckBox>
#include <QSettings>

QCheckBox* settingCheckBox(const char* labelKey, const Settings::BoolKey& setting, QWidget* parent)
{
    auto* box = new QCheckBox(qtTrId(labelKey), parent);
    // Set before the connection is made, so that showing the stored value does not write it back.
    box->setChecked(Settings::value(setting));
    const QLatin1StringView key = setting.key;
    QObject::connect(box, &QCheckBox::toggled, box,
                     [key](bool checked) { Settings::store()->setValue(key, checked); });
    return box;
}

FormNumberInputText* settingNumberRow(const char* nameKey, const char* unitKey,
                                      const Settings::IntKey& setting, QWidget* parent,
                                      std::function<void()> afterStore)
{
    const QLatin1StringView key = setting.key;
    return new FormNumberInputText(
        qtTrId(nameKey), qtTrId(unitKey), Settings::value(setting), setting.maximum, setting.minimum,
        [key, afterStore = std::move(afterStore)](int value) {
            // Stored first, so that afterStore finds the new value in the settings.
            Settings::store()->setValue(key, value);
            if (afterStore)
                afterStore();
        },
        parent);
}
