#pragma once

#include "persistence/ResultQuery.h"

#include <QStringView>
#include <memory>

class SqlDatabase;
class SqlStatement;
class ClipBoard;
class Snippet;
class SnippetGroup;
class TextFormatting;
class ExcludeText;
class ExcludeApp;

// A field that results may be sorted by, and whether it is an integer
// (what getMaxValue reads).
struct EntityKeyPath {
    const char* name;
    const char* column;
    bool integer;
};

// The fixed SQL of one predicate: its condition, in which ? (or ?1) stands
// for the one argument, and whether the argument is a Boolean. With
// lengthArgument, ?2 stands for the text argument's length() (counted
// before binding: SQL would read the whole text for it).
struct EntityPredicate {
    const char* condition;
    bool booleanArgument;
    bool lengthArgument;
};

// How one entity type maps to its table. The SQL texts here are the only
// SQL the data-access layer runs; key paths and predicates are picked from
// these fixed lists, never built from outside text.
template <class T>
struct EntityTraits;

#define TOVALY_ENTITY_TRAITS(Entity)                                                                    \
    template <>                                                                                         \
    struct EntityTraits<Entity> {                                                                       \
        static const ResultQuery::Table& table();                                                       \
        static const char* keyCondition();                                                              \
        static const char* deleteByKeySql();                                                            \
        static const char* deleteAllSql();                                                              \
        static const EntityKeyPath* keyPath(QStringView name);                                          \
        static const EntityPredicate* predicate(int predicate);                                         \
        static std::shared_ptr<Entity> read(const SqlStatement& row,                                    \
                                            const std::shared_ptr<SqlDatabase>& database);              \
        /* Add-or-update by primary key; an unchanged stored row is left as it is. */                  \
        static bool store(const std::shared_ptr<SqlDatabase>& database, Entity& object);                \
    }

TOVALY_ENTITY_TRAITS(ClipBoard);
TOVALY_ENTITY_TRAITS(Snippet);
TOVALY_ENTITY_TRAITS(SnippetGroup);
TOVALY_ENTITY_TRAITS(TextFormatting);
TOVALY_ENTITY_TRAITS(ExcludeText);
TOVALY_ENTITY_TRAITS(ExcludeApp);

#undef TOVALY_ENTITY_TRAITS

// The ordered list SnippetGroup.snippets, stored in its own link table.
const ResultQuery::List& snippetGroupSnippetsList();
