/*
 * Keeps the dialog's mode and text; a setter stays silent on an equal value, which ends the round
 * trip between box and model.
 */
#include "preferences/ColorValueViewObsModel.h"

void ColorValueViewObsModel::setViewTypes(ViewTypes viewTypes)
{
    if (m_viewTypes == viewTypes)
        return;
    m_viewTypes = viewTypes;
    Q_EMIT viewTypesChanged(viewTypes);
}

void ColorValueViewObsModel::setColorValue(const QString& colorValue)
{
    if (m_colorValue == colorValue)
        return;
    m_colorValue = colorValue;
    Q_EMIT colorValueChanged(colorValue);
}
