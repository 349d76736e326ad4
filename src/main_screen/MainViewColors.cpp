#include "main_screen/MainViewColors.h"

#include "persistence/Settings.h"

MainViewColors MainViewColors::read()
{
    return MainViewColors{
        Settings::colorNormalText(),
        Settings::colorNormalBackGround(),
        Settings::colorNormalTextEven(),
        Settings::colorNormalBackGroundEven(),
        Settings::colorSelectedText(),
        Settings::colorSelectedBackGround(),
        Settings::colorBorder(),
        Settings::colorBorderForeground(),
    };
}

QColor MainViewColors::rowBackGround(bool selected, int lineNo) const
{
    if (selected)
        return selectedBackGround;
    return lineNo % 2 == 1 ? normalBackGround : normalBackGroundEven;
}

QColor MainViewColors::rowText(bool selected, int lineNo) const
{
    if (selected)
        return selectedText;
    return lineNo % 2 == 1 ? normalText : normalTextEven;
}
