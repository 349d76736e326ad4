#pragma once

#include "preferences/ColorValueViewLogic.h"

#include <QObject>
#include <QString>

// What the colour-text dialog shows: its mode and the text in its box,
// which the box edits. Each setter reports a change, and only a change.
class ColorValueViewObsModel final : public QObject {
    Q_OBJECT
public:
    using ViewTypes = ColorValueViewLogic::ViewTypes;
    using QObject::QObject;

    ViewTypes viewTypes() const { return m_viewTypes; }
    void setViewTypes(ViewTypes viewTypes);
    const QString& colorValue() const { return m_colorValue; }
    void setColorValue(const QString& colorValue);

Q_SIGNALS:
    void viewTypesChanged(ColorValueViewObsModel::ViewTypes viewTypes);
    void colorValueChanged(const QString& colorValue);

private:
    ViewTypes m_viewTypes = ViewTypes::confirm;
    QString m_colorValue;
};
