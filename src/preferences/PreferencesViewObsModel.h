#pragma once

#include <QObject>
#include <QString>

// What the preferences window shows of the last update check; the Version
// tab observes it.
class PreferencesViewObsModel final : public QObject {
    Q_OBJECT
public:
    explicit PreferencesViewObsModel(QObject* parent = nullptr);

    // The newest version the check reported; empty when none has.
    QString newAppVersion() const { return m_newAppVersion; }
    void setNewAppVersion(const QString& version);
    // When the last check succeeded, as "yyyy/MM/dd HH:mm:ss", or "-".
    QString lastConfirmDate() const { return m_lastConfirmDate; }
    void setLastConfirmDate(const QString& date);

Q_SIGNALS:
    void changed();

private:
    QString m_newAppVersion;
    QString m_lastConfirmDate;
};
