#pragma once

#include "persistence/Results.h"
#include "persistence/Snippet.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class SqlDatabase;

// SnippetGroup.snippets: the group's ordered list of snippets. For a stored
// group it reads the stored list at each use. append() records the snippet;
// storing the group (add, or update with appendSnippet-style changes) writes
// the snippet and links it at the end of the list. A snippet is in one list
// at most; deleting a snippet takes it out of its list.
class SnippetList final {
public:
    SnippetList() = default;
    SnippetList(const SnippetList&) = delete;
    SnippetList& operator=(const SnippetList&) = delete;

    // Stored members and appended ones not stored yet, in list order.
    qint64 count() const;
    bool isEmpty() const { return count() == 0; }
    std::shared_ptr<Snippet> at(qint64 index) const;
    std::vector<std::shared_ptr<Snippet>> toVector() const;

    // The stored members as a live result set in list order, to filter or
    // sort (for example by "sortNo").
    Results<Snippet> results() const;

    void append(std::shared_ptr<Snippet> snippet);

private:
    template <class T>
    friend struct EntityTraits;

    // Set once the group is stored or read; weak, so that a group kept in
    // memory does not keep a closed database's file open.
    std::weak_ptr<SqlDatabase> m_database;
    QString m_groupKey;
    std::vector<std::shared_ptr<Snippet>> m_pending;
};
