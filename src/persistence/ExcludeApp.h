#pragma once

#include "persistence/EntityLoad.h"

#include <QDateTime>
#include <QString>

// One application whose copies are not recorded.
class ExcludeApp final {
public:
    enum class Predicate {
        identifierEquals, // "identifier == %@": exact text
    };

    static QString primaryKey() { return QStringLiteral("key"); }

    ExcludeApp() : key(newEntityKey()), createDate(QDateTime::currentDateTime()) {}
    explicit ExcludeApp(const EntityLoad&) {}

    QString key;
    QString identifier;
    QString name;
    QDateTime createDate;
};
