#pragma once

#include "persistence/EntityLoad.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// One exclusion pattern: a copied text that the regular expression matches
// is not recorded.
class ExcludeText final {
public:
    enum class Predicate {}; // none is used

    static QString primaryKey() { return QStringLiteral("key"); }

    ExcludeText() : key(newEntityKey()), createDate(QDateTime::currentDateTime()) {}
    explicit ExcludeText(const EntityLoad&) {}

    QString key;
    QString pattern;
    QString memo;
    qint64 sortNo = 0;
    QDateTime createDate;
};
