/*
 * Paints a button with a colour swatch and carries a chosen colour into the settings. The
 * constructor reads the stored colour; a click opens a dialog without blocking, and the accepted
 * colour comes back through a signal. colorChosen must show it before storing it, because
 * storeColor writes the colour shown.
 */
#include "preferences/ColorWell.h"

#include "common/ColorHex.h"

#include <QColorDialog>
#include <QPainter>
#include <QSettings>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr QSize WellSize(44, 24);
constexpr int SwatchInset = 5;
} // namespace

ColorWell::ColorWell(const Settings::ColorKey& setting, QWidget* parent)
    : QPushButton(parent)
    , m_setting(setting)
    , m_color(Settings::value(setting))
{
    setObjectName(QString(setting.key));
    setFixedSize(WellSize);
    connect(this, &QPushButton::clicked, this, &ColorWell::chooseColor);
}

void ColorWell::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ColorWell::storeColor(QSettings& store) const
{
    // Every valid colour has its RRGGBB; the default stands in for none.
    store.setValue(m_setting.key, toHex(m_color, false).value_or(QString(m_setting.defaultText)));
}

void ColorWell::chooseColor()
{
    // The pointer turns null when the closed dialog deletes itself; until then another click only
    // brings the open one to the front.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    auto* dialog = new QColorDialog(m_color, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::ShowAlphaChannel, false);
    // Only OK reports a colour; Cancel and the title-bar button report none.
    connect(dialog, &QColorDialog::colorSelected, this, &ColorWell::colorChosen);
    m_dialog = dialog;
    dialog->open();
}

void ColorWell::colorChosen(const QColor& color)
{
    setColor(color);
    storeColor(*Settings::store());
}

void ColorWell::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect swatch = rect().adjusted(SwatchInset, SwatchInset, -SwatchInset, -SwatchInset);
    painter.fillRect(swatch, m_color);
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height. The swatch is 34 ×
    // 14 (44 × 24 less 5 at each side), so a 33 × 13 rectangle keeps the frame on it.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
