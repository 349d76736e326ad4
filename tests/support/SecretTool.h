#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The Secret Service of the test desktop as another client sees it, through
// the secret-tool command (libsecret-tools).
class SecretTool final {
public:
    // A service name no other test run has used.
    static QString uniqueService();

    // The secrets of every item with these attributes, in the order listed.
    static QList<QByteArray> secrets(const QString& service, const QString& account);
    static bool store(const QString& service, const QString& account, const QByteArray& secret);
    static bool clear(const QString& service, const QString& account);
};
