/*
 * Presents a group's stored snippets, queried at each call, and the appended ones held in memory
 * as a single list, stored ones first.
 */
#include "persistence/SnippetList.h"

#include "persistence/EntityTraits.h"

qint64 SnippetList::count() const
{
    return results().count() + qint64(m_pending.size());
}

std::shared_ptr<Snippet> SnippetList::at(qint64 index) const
{
    if (index < 0)
        return nullptr;
    const qint64 stored = results().count();
    if (index < stored)
        return results().at(index);
    // With 3 stored and 2 pending, index 4 is pending entry 1 and index 5 gives nullptr.
    const auto pendingIndex = std::size_t(index - stored);
    return pendingIndex < m_pending.size() ? m_pending[pendingIndex] : nullptr;
}

std::vector<std::shared_ptr<Snippet>> SnippetList::toVector() const
{
    std::vector<std::shared_ptr<Snippet>> all = results().toVector();
    all.insert(all.end(), m_pending.begin(), m_pending.end());
    return all;
}

Results<Snippet> SnippetList::results() const
{
    std::shared_ptr<SqlDatabase> database = m_database.lock();
    // Without a live database the stored part is empty, and the list consists of the pending
    // snippets alone.
    if (!database)
        return {};
    return Results<Snippet>(ResultQuery(std::move(database), EntityTraits<Snippet>::table())
                                .inList(snippetGroupSnippetsList(), m_groupKey));
}

void SnippetList::append(std::shared_ptr<Snippet> snippet)
{
    // A null snippet is dropped, so at() returns nullptr for no pending entry.
    if (snippet)
        m_pending.push_back(std::move(snippet));
}
