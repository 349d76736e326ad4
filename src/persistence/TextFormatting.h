#pragma once

#include "persistence/EntityLoad.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// One text-formatting rule.
class TextFormatting final {
public:
    enum class Predicate {
        notDisplayListEquals, // "notDisplayList == %@" (a Boolean)
    };

    static QString primaryKey() { return QStringLiteral("key"); }

    TextFormatting() : key(newEntityKey()), createDate(QDateTime::currentDateTime()) {}
    explicit TextFormatting(const EntityLoad&) {}

    QString key;
    QString name;
    qint64 type = 0; // a TextFormattingType value
    QString value1;
    QString value2;
    bool useRegex = false;
    bool notDisplayList = false;
    qint64 sortNo = 0;
    QString combination; // keys of the combined rules, joined by ","
    QDateTime createDate;
};
