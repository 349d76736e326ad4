#pragma once

#include "persistence/EntityLoad.h"

#include <QDateTime>
#include <QString>

// One history entry. The history is ordered by createDate, newest first.
class ClipBoard final {
public:
    enum class Predicate {
        clipDataEquals,               // "clipData == %@": exact text
        clipDataContainsIgnoringCase, // "clipData CONTAINS[c] %@"
    };

    static QString primaryKey() { return QStringLiteral("key"); }

    ClipBoard() : key(newEntityKey()), createDate(QDateTime::currentDateTime()) {}
    explicit ClipBoard(const EntityLoad&) {}

    QString key;
    QString clipData;
    QDateTime createDate;
};
