/*
 * Loads the popup's colours in one pass and picks a row's text and background from them, by
 * selection first and line parity second.
 */
#include "main_screen/MainViewColors.h"

#include "persistence/Settings.h"

#include <QSettings>
#include <memory>

MainViewColors MainViewColors::read()
{
    // One store for the eight: opening one costs more than a read.
    const std::unique_ptr<QSettings> store = Settings::store();
    const auto color = [&store](const Settings::ColorKey& key) { return Settings::value(key, *store); };
    // Filled by position: the order must match the struct's members, as a swap of two QColors
    // would still compile.
    return MainViewColors{
        color(Settings::COLOR_NORMAL_TEXT),
        color(Settings::COLOR_NORMAL_BACK_GROUND),
        color(Settings::COLOR_NORMAL_TEXT_EVEN),
        color(Settings::COLOR_NORMAL_BACK_GROUND_EVEN),
        color(Settings::COLOR_SELECTED_TEXT),
        color(Settings::COLOR_SELECTED_BACK_GROUND),
        color(Settings::COLOR_BORDER),
        color(Settings::COLOR_BORDER_FOREGROUND),
    };
}

QColor MainViewColors::rowBackGround(bool selected, int lineNo) const
{
    if (selected)
        return selectedBackGround;
    // Lines count from 1, so 1 and 3 take the normal colour, 2 and 4 the even one.
    return lineNo % 2 == 1 ? normalBackGround : normalBackGroundEven;
}

QColor MainViewColors::rowText(bool selected, int lineNo) const
{
    if (selected)
        return selectedText;
    return lineNo % 2 == 1 ? normalText : normalTextEven;
}
