#pragma once

#include "persistence/EntityLoad.h"
#include "platform/HotKeyCombination.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

// One snippet; it belongs to the group whose `snippets` list holds it.
class Snippet final {
public:
    enum class Predicate {
        snippetEquals, // "snippet == %@": exact text
    };

    static QString primaryKey() { return QStringLiteral("key"); }

    Snippet() : key(newEntityKey()), createDate(QDateTime::currentDateTime()) {}
    explicit Snippet(const EntityLoad&) {}

    QString key;
    QString snippet;
    QString memo;
    std::optional<QByteArray> hotkey; // the hot-key archive, or none
    qint64 sortNo = 0;
    QDateTime createDate;

    // The stored hot key decoded; none without one or for an archive that
    // cannot be read, so such a snippet simply has no hot key.
    std::optional<HotKeyCombination> hotKeyCombination() const;
};
