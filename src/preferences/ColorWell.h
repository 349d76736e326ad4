#pragma once

#include "persistence/Settings.h"

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <QPushButton>

class QSettings;

// A button painted in the colour of one colour setting. A click opens the
// colour dialog (window-modal, without opacity); a colour chosen there is
// shown and stored at once, as RRGGBB in capitals. A cancelled dialog
// changes nothing.
class ColorWell final : public QPushButton {
    Q_OBJECT
public:
    // Shows the colour the setting holds now; stores nothing yet.
    explicit ColorWell(const Settings::ColorKey& setting, QWidget* parent = nullptr);

    const Settings::ColorKey& setting() const { return m_setting; }
    QColor color() const { return m_color; }
    // Shows the colour; stores nothing.
    void setColor(const QColor& color);
    // Writes the colour shown to the setting's key, as RRGGBB in capitals.
    void storeColor(QSettings& store) const;

    // Opens the colour dialog on the colour shown.
    void chooseColor();
    // The dialog while it is open.
    QColorDialog* colorDialog() const { return m_dialog; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void colorChosen(const QColor& color);

    Settings::ColorKey m_setting;
    QColor m_color;
    QPointer<QColorDialog> m_dialog;
};
