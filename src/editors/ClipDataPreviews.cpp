#include "editors/ClipDataPreviews.h"

#include "common/ListCellText.h"
#include "common/UnicodeText.h"
#include "persistence/ClipBoardDao.h"

namespace {

// What SQL's substr counts.
qint64 codePoints(const QString& text)
{
    qint64 count = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

} // namespace

ClipDataPreviews::ClipDataPreviews()
    : m_cache(CAPACITY)
{
}

QString ClipDataPreviews::cellText(const QString& key)
{
    if (const QString* cached = m_cache.object(key))
        return *cached;
    const QString text = read(key);
    m_cache.insert(key, new QString(text));
    return text;
}

void ClipDataPreviews::forget(const QString& key)
{
    m_cache.remove(key);
}

QString ClipDataPreviews::read(const QString& key)
{
    ++m_readCount;
    for (qint64 length = PREFIX_LENGTH;; length *= 4) {
        const std::optional<QString> prefix = ClipBoardDao::shared().findClipDataPrefix(key, length);
        if (!prefix)
            return {};
        m_charactersRead += prefix->size();
        // A prefix decides the cell when it is the whole text, or when it
        // holds more user-perceived characters than listCellText looks at:
        // only its last one may still grow with what follows it.
        if (codePoints(*prefix) < length || UnicodeText::hasMoreGraphemesThan(*prefix, LIST_CELL_GRAPHEMES + 1))
            return listCellText(*prefix);
    }
}
