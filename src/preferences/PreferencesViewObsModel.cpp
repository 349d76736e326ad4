/*
 * Holds two texts about the last update check and reports a change of either through one signal,
 * which does not tell which of them changed.
 */
#include "preferences/PreferencesViewObsModel.h"

PreferencesViewObsModel::PreferencesViewObsModel(QObject* parent)
    : QObject(parent)
{
}

void PreferencesViewObsModel::setNewAppVersion(const QString& version)
{
    if (m_newAppVersion == version)
        return;
    m_newAppVersion = version;
    Q_EMIT changed();
}

void PreferencesViewObsModel::setLastConfirmDate(const QString& date)
{
    if (m_lastConfirmDate == date)
        return;
    m_lastConfirmDate = date;
    Q_EMIT changed();
}
