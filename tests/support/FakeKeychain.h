#pragma once

#include "platform/Keychain.h"

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>

// An in-memory keychain for unit tests: items by (service, account), a
// switch that makes every call fail, and counts of the calls.
class FakeKeychain final : public Keychain {
public:
    Lookup findSecret(const QString& service, const QString& account) override;
    bool addSecret(const QString& service, const QString& account, const SecretBytes& secret,
                   QString* errorDescription = nullptr) override;

    void setItem(const QString& service, const QString& account, const QByteArray& secret);
    void removeItem(const QString& service, const QString& account);
    bool hasItem(const QString& service, const QString& account) const;
    QByteArray item(const QString& service, const QString& account) const;

    bool failFinds = false;
    bool failAdds = false;
    int findCalls = 0;
    int addCalls = 0;

private:
    QMap<QPair<QString, QString>, QByteArray> m_items;
};
