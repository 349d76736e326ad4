/*
 * Turns each reading call on a typed result set into one run of its ResultQuery and builds
 * entities from the rows through EntityTraits. filter() and sorted() run no SQL; they return a new
 * set around a changed query and leave the original as it was. A set without a query behaves as an
 * empty one in all of these methods. The templates are defined here, not in the header, so a
 * further entity type links only once it is added to the instantiations at the end.
 */
#include "persistence/Results.h"

#include "persistence/ClipBoard.h"
#include "persistence/EntityTraits.h"
#include "persistence/ExcludeApp.h"
#include "persistence/ExcludeText.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "persistence/TextFormatting.h"
#include "platform/SqlDatabase.h"

template <class T>
qint64 Results<T>::count() const
{
    return m_query ? m_query->count() : 0;
}

template <class T>
std::shared_ptr<T> Results<T>::at(qint64 index) const
{
    if (!m_query || index < 0)
        return nullptr;
    SqlStatement statement = m_query->select(index, 1);
    // The end is found without count(): with 3 rows, at(3) selects from offset 3, gets no row and
    // returns nullptr.
    if (statement.step() != SqlStatement::Step::Row)
        return nullptr;
    return EntityTraits<T>::read(statement, m_query->database());
}

template <class T>
std::optional<QString> Results<T>::firstKey() const
{
    if (!m_query)
        return std::nullopt;
    SqlStatement statement = m_query->selectKeys(0, 1);
    if (statement.step() != SqlStatement::Step::Row)
        return std::nullopt;
    return statement.columnText(0);
}

template <class T>
std::vector<std::shared_ptr<T>> Results<T>::slice(qint64 offset, qint64 limit) const
{
    std::vector<std::shared_ptr<T>> objects;
    // A negative limit has to stop here, because select() reads it as "all rows"; toVector() uses
    // just that by passing -1.
    if (!m_query || offset < 0 || limit <= 0)
        return objects;
    SqlStatement statement = m_query->select(offset, limit);
    while (statement.step() == SqlStatement::Step::Row)
        objects.push_back(EntityTraits<T>::read(statement, m_query->database()));
    return objects;
}

template <class T>
std::vector<std::shared_ptr<T>> Results<T>::toVector() const
{
    std::vector<std::shared_ptr<T>> objects;
    if (!m_query)
        return objects;
    SqlStatement statement = m_query->select(0, -1);
    while (statement.step() == SqlStatement::Step::Row)
        objects.push_back(EntityTraits<T>::read(statement, m_query->database()));
    return objects;
}

template <class T>
Results<T> Results<T>::filter(typename T::Predicate predicate, const PredicateValue& value) const
{
    if (!m_query)
        return {};
    const EntityPredicate* definition = EntityTraits<T>::predicate(int(predicate));
    // An undefined predicate or a value of the wrong kind gives an empty set; leaving the
    // condition out would let every member through.
    if (!definition || definition->booleanArgument != value.isBoolean())
        return Results(m_query->matchingNothing());
    if (definition->booleanArgument)
        return Results(m_query->where(definition->condition, ResultQuery::Value(qint64(value.boolean() ? 1 : 0))));
    const QString text = value.text();
    // The order fixes the placeholders: the text is ?1 and the length, when the condition takes
    // one, is ?2.
    std::vector<ResultQuery::Value> bound{text};
    if (definition->lengthArgument)
        bound.emplace_back(SqlStatement::textLength(text));
    return Results(m_query->where(definition->condition, std::move(bound)));
}

template <class T>
Results<T> Results<T>::sorted(QStringView keyPath, bool ascending) const
{
    if (!m_query)
        return {};
    const EntityKeyPath* path = EntityTraits<T>::keyPath(keyPath);
    if (!path)
        return Results(m_query->matchingNothing());
    // Only the mapping's column text goes into the query, never the caller's key path.
    return Results(m_query->orderedBy(path->column, ascending));
}

template class Results<ClipBoard>;
template class Results<Snippet>;
template class Results<SnippetGroup>;
template class Results<TextFormatting>;
template class Results<ExcludeText>;
template class Results<ExcludeApp>;
