#pragma once

#include "persistence/PredicateValue.h"
#include "persistence/ResultQuery.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

// A live result set of one entity type: a query that runs at each use, so
// it always reflects the stored data and never holds a copy of a table.
// count() runs COUNT(*); first(), at() and slice() fetch just those rows.
// Every object handed out is new: two reads of one row give two objects.
// Implemented for the six stored entity types.
template <class T>
class Results final {
public:
    // An empty result set over no database.
    Results() = default;
    explicit Results(ResultQuery query) : m_query(std::move(query)) {}

    qint64 count() const;
    bool isEmpty() const { return count() == 0; }
    std::shared_ptr<T> first() const { return at(0); }
    // The primary key of the first element, read without the rest of its
    // row (a history text may be megabytes long); nullopt without elements.
    std::optional<QString> firstKey() const;
    // nullptr when index is outside 0 ..< count().
    std::shared_ptr<T> at(qint64 index) const;
    // The elements offset ..< offset + limit that exist, in order.
    std::vector<std::shared_ptr<T>> slice(qint64 offset, qint64 limit) const;
    // Every element: for callers that really visit them all.
    std::vector<std::shared_ptr<T>> toVector() const;

    // The members that satisfy the predicate as well.
    Results filter(typename T::Predicate predicate, const PredicateValue& value) const;
    // The same members ordered by a stored field ("sortNo", "createDate",
    // ...); a key path the entity does not have gives an empty result set.
    Results sorted(QStringView keyPath, bool ascending) const;

private:
    std::optional<ResultQuery> m_query;
};
