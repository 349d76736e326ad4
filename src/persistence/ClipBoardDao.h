#pragma once

#include "persistence/BaseDao.h"
#include "persistence/ClipBoard.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// The data-access object of ClipBoard; its shared instance works on the
// program's one database connection.
class ClipBoardDao final : public BaseDao<ClipBoard> {
public:
    // An entry without its text, which may be megabytes long.
    struct KeyAndDate {
        QString key;
        QDateTime createDate;
    };

    using BaseDao::BaseDao;

    static ClipBoardDao& shared();

    // Every entry's key and date in the history's order (newest first, as
    // findAllSorted by "createDate" descending), read from the date index
    // alone.
    std::vector<KeyAndDate> findAllKeysNewestFirst() const;
    // The first `length` characters (code points) of the entry's text, all
    // of a shorter one; nullopt when no entry has the key.
    std::optional<QString> findClipDataPrefix(const QString& key, qint64 length) const;

    // The newest entry's date; nullopt for an empty history.
    std::optional<QDateTime> newestCreateDate() const;
    // The keys of the `count` oldest entries, oldest first.
    std::vector<QString> findOldestKeys(qint64 count) const;
    // Deletes the `count` oldest entries in one statement of one write
    // transaction, reading no text; false, with nothing deleted, when the
    // store refuses any of them.
    bool deleteOldest(qint64 count);
    // Deletes the entry of the key inside the open write transaction (or a
    // transaction of its own).
    bool deleteKeyInTransaction(const QString& key);
};
