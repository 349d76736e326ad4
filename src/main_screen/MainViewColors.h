#pragma once

#include <QColor>

// The popup's eight colours. The main view reads them from the settings
// each time it paints, and the views inside it, which Qt paints after it in
// the same pass, take them from there: once per paint, not once per row,
// and never kept from one paint to the next, so a colour changed in the
// preferences shows at the next paint.
struct MainViewColors {
    QColor normalText;
    QColor normalBackGround;
    QColor normalTextEven;
    QColor normalBackGroundEven;
    QColor selectedText;
    QColor selectedBackGround;
    QColor border;
    QColor borderForeground;

    static MainViewColors read();

    // A list row's, by selection and by odd or even line.
    QColor rowBackGround(bool selected, int lineNo) const;
    QColor rowText(bool selected, int lineNo) const;
};
