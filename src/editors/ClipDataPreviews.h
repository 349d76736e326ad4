#pragma once

#include <QCache>
#include <QString>
#include <QtGlobal>

// The cell texts of history entries for the rows being painted, read by key
// from the store: only the start of a text (a history entry may be
// megabytes long), and at most CAPACITY of them kept.
class ClipDataPreviews final {
public:
    // Characters read first; more only when they hold too few
    // user-perceived characters for a cell.
    static constexpr qint64 PREFIX_LENGTH = 1024;
    static constexpr int CAPACITY = 1000;

    ClipDataPreviews();

    // The cell text (listCellText) of the entry's text; empty for an entry
    // that is no longer stored.
    QString cellText(const QString& key);
    void forget(const QString& key);

    // Entries read from the store so far, and the characters read.
    qint64 readCount() const { return m_readCount; }
    qint64 charactersRead() const { return m_charactersRead; }

private:
    QString read(const QString& key);

    QCache<QString, QString> m_cache;
    qint64 m_readCount = 0;
    qint64 m_charactersRead = 0;
};
