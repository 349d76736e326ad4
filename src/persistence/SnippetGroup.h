#pragma once

#include "persistence/EntityLoad.h"
#include "persistence/SnippetList.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// A named group of snippets.
class SnippetGroup final {
public:
    enum class Predicate {
        groupNameEquals, // "groupName == %@": exact text
    };

    static QString primaryKey() { return QStringLiteral("key"); }

    SnippetGroup() : key(newEntityKey()), createDate(QDateTime::currentDateTime()) {}
    explicit SnippetGroup(const EntityLoad&) {}

    QString key;
    QString groupName;
    // Made with the group and never replaced; only its contents change.
    SnippetList snippets;
    qint64 sortNo = 0;
    QDateTime createDate;
};
