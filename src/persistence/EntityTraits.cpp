/*
 * Supplies the SQL texts and the row conversions that turn six entity types into SQLite rows and
 * back. For reading, the column lists and conditions defined here feed ResultQuery, which
 * assembles a SELECT, and read then picks the columns of a row by position. Writing goes through
 * store and the shared upsert helper, which inserts first and updates when nothing was inserted. A
 * column list, its read and its store therefore have to change together. The tables are constants;
 * SnippetGroup is the one type whose store also writes to other tables.
 */
#include "persistence/EntityTraits.h"

#include "persistence/ClipBoard.h"
#include "persistence/ExcludeApp.h"
#include "persistence/ExcludeText.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "persistence/TextFormatting.h"
#include "platform/SqlDatabase.h"
#include "platform/SqlStatement.h"

#include <iterator>

namespace {

// Dates are stored as milliseconds since the epoch (UTC).
qint64 storedDate(const QDateTime& date)
{
    // An invalid date is stored as 0, because Qt leaves the result of toMSecsSinceEpoch undefined
    // for one.
    return date.isValid() ? date.toMSecsSinceEpoch() : 0;
}

// Gives the stored instant back in local time, which is what this Qt call uses when no time zone
// is passed.
QDateTime loadedDate(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

// Compares the names one by one, case included, and returns a pointer into the static array, so
// the caller must not free it. A name outside the list gives nullptr: for Snippet, "sortNo" is
// found, while "sortno" and "hotkey" are not.
template <std::size_t N>
const EntityKeyPath* findKeyPath(const EntityKeyPath (&paths)[N], QStringView name)
{
    for (const EntityKeyPath& path : paths) {
        if (name == QLatin1StringView(path.name))
            return &path;
    }
    return nullptr;
}

// The index is tested for negative values before it is cast to an unsigned type, then against the
// array length N. With the two ClipBoard predicates, 0 and 1 give an entry, while -1 and 2 give
// nullptr.
template <std::size_t N>
const EntityPredicate* findPredicate(const EntityPredicate (&predicates)[N], int index)
{
    return index >= 0 && std::size_t(index) < N ? &predicates[index] : nullptr;
}

// INSERT OR IGNORE, then, when the key was taken, an UPDATE that only
// touches a row whose values differ. Both statements take the same numbered
// parameters, bound by `bind`.
template <class Bind>
bool upsert(SqlDatabase& database, const char* insertSql, const char* updateSql, Bind bind)
{
    // OR IGNORE turns a taken key into a skipped row instead of an error, so a successful run does
    // not yet tell whether anything was written.
    SqlStatement insert = database.prepare(insertSql);
    bind(insert);
    if (!insert.run())
        return false;
    // A skipped insert changes 0 rows, an added one counts 1. The count describes the latest write
    // on the connection, so no other write may come between run and this check.
    if (database.changes() > 0)
        return true;
    SqlStatement update = database.prepare(updateSql);
    // Bound values belong to one prepared statement, so the second one has to be given them again.
    bind(update);
    // An update that finds equal values touches no row and still counts as success.
    return update.run();
}

} // namespace

// ClipBoard -----------------------------------------------------------------

namespace {
// The column order is a contract with read, which takes key, clipData and createDate as columns 0,
// 1 and 2.
const ResultQuery::Table CLIPBOARD_TABLE = {
    R"("ClipBoard")",
    R"("ClipBoard"."key", "ClipBoard"."clipData", "ClipBoard"."createDate")",
    R"("ClipBoard"."key")",
};
// The custom collation has to be registered on the connection, or SQLite refuses to prepare a
// query that sorts by clipData. Sorting by createDate is chronological, because the column holds a
// millisecond count.
const EntityKeyPath CLIPBOARD_KEY_PATHS[] = {
    {"key", R"("ClipBoard"."key")", false},
    {"clipData", R"("ClipBoard"."clipData" COLLATE tovaly_unicode)", false},
    {"createDate", R"("ClipBoard"."createDate")", false},
};
// Equality also compares the length and the first 32 characters, which is
// what the index ClipBoard_clipData holds: the lookup then reads a handful of
// rows instead of the whole history. Same result as the last term alone.
const EntityPredicate CLIPBOARD_PREDICATES[] = {
    {R"(length("ClipBoard"."clipData") = ?2 AND substr("ClipBoard"."clipData", 1, 32) = substr(?1, 1, 32))"
     R"( AND "ClipBoard"."clipData" = ?1)",
     false, true},
    {R"(tovaly_contains_ci("ClipBoard"."clipData", ?))", false, false},
};
} // namespace

const ResultQuery::Table& EntityTraits<ClipBoard>::table() { return CLIPBOARD_TABLE; }
// Carries the table name, so it stays unambiguous in a query that joins a second table.
const char* EntityTraits<ClipBoard>::keyCondition() { return R"("ClipBoard"."key" = ?)"; }
const char* EntityTraits<ClipBoard>::deleteByKeySql() { return R"(DELETE FROM "ClipBoard" WHERE "key" = ?)"; }
const char* EntityTraits<ClipBoard>::deleteAllSql() { return R"(DELETE FROM "ClipBoard")"; }
const EntityKeyPath* EntityTraits<ClipBoard>::keyPath(QStringView name) { return findKeyPath(CLIPBOARD_KEY_PATHS, name); }
// The position in the list is the predicate's number. Number 0 takes two values, the text as ?1
// and its length as ?2: for a text of 40 characters, rows with another length or other first 32
// characters can be ruled out before the whole text is compared. Number 1 takes the text alone.
const EntityPredicate* EntityTraits<ClipBoard>::predicate(int p) { return findPredicate(CLIPBOARD_PREDICATES, p); }

// Builds a new object from the row the statement stands on, so a row must have been fetched before
// the call. The database argument goes unused here.
std::shared_ptr<ClipBoard> EntityTraits<ClipBoard>::read(const SqlStatement& row, const std::shared_ptr<SqlDatabase>&)
{
    auto object = std::make_shared<ClipBoard>(EntityLoad());
    object->key = row.columnText(0);
    object->clipData = row.columnText(1);
    object->createDate = loadedDate(row.columnInt64(2));
    return object;
}

// The update compares with IS, which treats two NULLs as equal and yields only true or false. With
// = instead, a NULL column could make the whole NOT test NULL, and the row would keep its old
// values. The other store methods use the same form.
bool EntityTraits<ClipBoard>::store(const std::shared_ptr<SqlDatabase>& database, ClipBoard& object)
{
    return upsert(*database,
                  R"(INSERT OR IGNORE INTO "ClipBoard"("key", "clipData", "createDate") VALUES (?1, ?2, ?3))",
                  R"(UPDATE "ClipBoard" SET "clipData" = ?2, "createDate" = ?3)"
                  R"( WHERE "key" = ?1 AND NOT ("clipData" IS ?2 AND "createDate" IS ?3))",
                  [&](SqlStatement& s) {
                      s.bind(1, object.key);
                      s.bind(2, object.clipData);
                      // The same conversion feeds the insert, the update and its comparison, so an
                      // unchanged date compares equal.
                      s.bind(3, storedDate(object.createDate));
                  });
}

// Snippet -------------------------------------------------------------------

namespace {
// Six columns in the order read expects. Adjacent literals form one string, so the comma that ends
// the first one must stay.
const ResultQuery::Table SNIPPET_TABLE = {
    R"("Snippet")",
    R"("Snippet"."key", "Snippet"."snippet", "Snippet"."memo", "Snippet"."hotkey", "Snippet"."sortNo",)"
    R"( "Snippet"."createDate")",
    R"("Snippet"."key")",
};
// hotkey is not listed, so keyPath returns nullptr for it and results cannot be sorted by it. Only
// sortNo carries the integer flag that getMaxValue depends on.
const EntityKeyPath SNIPPET_KEY_PATHS[] = {
    {"key", R"("Snippet"."key")", false},
    {"snippet", R"("Snippet"."snippet" COLLATE tovaly_unicode)", false},
    {"memo", R"("Snippet"."memo" COLLATE tovaly_unicode)", false},
    {"sortNo", R"("Snippet"."sortNo")", true},
    {"createDate", R"("Snippet"."createDate")", false},
};
const EntityPredicate SNIPPET_PREDICATES[] = {
    {R"("Snippet"."snippet" = ?)", false, false},
};
// The join keeps only snippets that have a link row, and the owner condition narrows these to one
// group. ResultQuery binds the group key ahead of all other values and sorts by position, or uses
// it to break ties when another sort column is set.
const ResultQuery::List SNIPPET_GROUP_SNIPPETS = {
    R"(JOIN "SnippetGroup_snippets" ON "SnippetGroup_snippets"."snippetKey" = "Snippet"."key")",
    R"("SnippetGroup_snippets"."groupKey" = ?)",
    R"("SnippetGroup_snippets"."position")",
};
} // namespace

// ResultQuery::inList keeps the address of the list it is given, which works because this constant
// lives as long as the program.
const ResultQuery::List& snippetGroupSnippetsList() { return SNIPPET_GROUP_SNIPPETS; }

const ResultQuery::Table& EntityTraits<Snippet>::table() { return SNIPPET_TABLE; }
const char* EntityTraits<Snippet>::keyCondition() { return R"("Snippet"."key" = ?)"; }
const char* EntityTraits<Snippet>::deleteByKeySql() { return R"(DELETE FROM "Snippet" WHERE "key" = ?)"; }
const char* EntityTraits<Snippet>::deleteAllSql() { return R"(DELETE FROM "Snippet")"; }
const EntityKeyPath* EntityTraits<Snippet>::keyPath(QStringView name) { return findKeyPath(SNIPPET_KEY_PATHS, name); }
const EntityPredicate* EntityTraits<Snippet>::predicate(int p) { return findPredicate(SNIPPET_PREDICATES, p); }

std::shared_ptr<Snippet> EntityTraits<Snippet>::read(const SqlStatement& row, const std::shared_ptr<SqlDatabase>&)
{
    auto object = std::make_shared<Snippet>(EntityLoad());
    object->key = row.columnText(0);
    object->snippet = row.columnText(1);
    object->memo = row.columnText(2);
    // Taken as raw bytes and not decoded, so a hot key that HotKeyArchive cannot read does not
    // keep the snippet from loading.
    object->hotkey = row.columnBlob(3);
    object->sortNo = row.columnInt64(4);
    object->createDate = loadedDate(row.columnInt64(5));
    return object;
}

// Also called by the SnippetGroup store for each pending snippet, which may be new or may already
// have a row.
bool EntityTraits<Snippet>::store(const std::shared_ptr<SqlDatabase>& database, Snippet& object)
{
    return upsert(
        *database,
        R"(INSERT OR IGNORE INTO "Snippet"("key", "snippet", "memo", "hotkey", "sortNo", "createDate"))"
        R"( VALUES (?1, ?2, ?3, ?4, ?5, ?6))",
        R"(UPDATE "Snippet" SET "snippet" = ?2, "memo" = ?3, "hotkey" = ?4, "sortNo" = ?5, "createDate" = ?6)"
        R"( WHERE "key" = ?1 AND NOT ("snippet" IS ?2 AND "memo" IS ?3 AND "hotkey" IS ?4 AND "sortNo" IS ?5)"
        R"( AND "createDate" IS ?6))",
        [&](SqlStatement& s) {
            s.bind(1, object.key);
            s.bind(2, object.snippet);
            s.bind(3, object.memo);
            s.bind(4, object.hotkey);
            s.bind(5, object.sortNo);
            s.bind(6, storedDate(object.createDate));
        });
}

// SnippetGroup --------------------------------------------------------------

namespace {
// The members are not among the columns; they are reached through the link table.
const ResultQuery::Table SNIPPET_GROUP_TABLE = {
    R"("SnippetGroup")",
    R"("SnippetGroup"."key", "SnippetGroup"."groupName", "SnippetGroup"."sortNo", "SnippetGroup"."createDate")",
    R"("SnippetGroup"."key")",
};
const EntityKeyPath SNIPPET_GROUP_KEY_PATHS[] = {
    {"key", R"("SnippetGroup"."key")", false},
    {"groupName", R"("SnippetGroup"."groupName" COLLATE tovaly_unicode)", false},
    {"sortNo", R"("SnippetGroup"."sortNo")", true},
    {"createDate", R"("SnippetGroup"."createDate")", false},
};
const EntityPredicate SNIPPET_GROUP_PREDICATES[] = {
    {R"("SnippetGroup"."groupName" = ?)", false, false},
};
} // namespace

const ResultQuery::Table& EntityTraits<SnippetGroup>::table() { return SNIPPET_GROUP_TABLE; }
const char* EntityTraits<SnippetGroup>::keyCondition() { return R"("SnippetGroup"."key" = ?)"; }
const char* EntityTraits<SnippetGroup>::deleteByKeySql() { return R"(DELETE FROM "SnippetGroup" WHERE "key" = ?)"; }
// Names the group table alone; neither Snippet nor the link table appears in this statement.
const char* EntityTraits<SnippetGroup>::deleteAllSql() { return R"(DELETE FROM "SnippetGroup")"; }
const EntityKeyPath* EntityTraits<SnippetGroup>::keyPath(QStringView name)
{
    return findKeyPath(SNIPPET_GROUP_KEY_PATHS, name);
}
const EntityPredicate* EntityTraits<SnippetGroup>::predicate(int p) { return findPredicate(SNIPPET_GROUP_PREDICATES, p); }

// Loads the group's own fields and runs no query for its members.
std::shared_ptr<SnippetGroup> EntityTraits<SnippetGroup>::read(const SqlStatement& row,
                                                               const std::shared_ptr<SqlDatabase>& database)
{
    auto object = std::make_shared<SnippetGroup>(EntityLoad());
    object->key = row.columnText(0);
    object->groupName = row.columnText(1);
    object->sortNo = row.columnInt64(2);
    object->createDate = loadedDate(row.columnInt64(3));
    // The connection and the group key are what the list needs to find its members later. The key
    // has to be read before it is copied here.
    object->snippets.m_database = database;
    object->snippets.m_groupKey = object->key;
    return object;
}

// Works in three steps: the group row, then each pending snippet with its link, then the state of
// the list object. It opens no transaction itself, so undoing rows already written when it returns
// false is up to the caller.
bool EntityTraits<SnippetGroup>::store(const std::shared_ptr<SqlDatabase>& database, SnippetGroup& object)
{
    const bool groupStored = upsert(
        *database,
        R"(INSERT OR IGNORE INTO "SnippetGroup"("key", "groupName", "sortNo", "createDate") VALUES (?1, ?2, ?3, ?4))",
        R"(UPDATE "SnippetGroup" SET "groupName" = ?2, "sortNo" = ?3, "createDate" = ?4)"
        R"( WHERE "key" = ?1 AND NOT ("groupName" IS ?2 AND "sortNo" IS ?3 AND "createDate" IS ?4))",
        [&](SqlStatement& s) {
            s.bind(1, object.key);
            s.bind(2, object.groupName);
            s.bind(3, object.sortNo);
            s.bind(4, storedDate(object.createDate));
        });
    // Stops before any link is written for a group whose own row could not be stored.
    if (!groupStored)
        return false;

    // Only appends are pending: the stored list is extended, never replaced,
    // so an older copy of the group cannot drop members added meanwhile. A
    // snippet that is already in a list (this one or another) is refused by
    // the link table's UNIQUE snippetKey, and the whole write fails.
    SnippetList& list = object.snippets;
    for (const std::shared_ptr<Snippet>& snippet : list.m_pending) {
        // The snippet's row is written before its link, so the link does not name a snippet that
        // has yet to be stored. Edits to a snippet that already has a row are saved on the way.
        if (!EntityTraits<Snippet>::store(database, *snippet))
            return false;
        // The position is the highest one in this group plus one. In an empty group MAX gives
        // NULL, COALESCE makes it 0 and the first member gets 1; after positions 1, 2 and 5 the
        // next is 6. Pending snippets thus keep their order. This is a plain INSERT, because OR
        // IGNORE would skip a duplicate silently.
        SqlStatement link = database->prepare(
            R"(INSERT INTO "SnippetGroup_snippets"("groupKey", "snippetKey", "position"))"
            R"( VALUES (?1, ?2, (SELECT COALESCE(MAX("position"), 0) + 1 FROM "SnippetGroup_snippets")"
            R"( WHERE "groupKey" = ?1)))");
        // ?1 stands in the SQL twice, as the new link's group and in the subquery, but is bound
        // once.
        link.bind(1, object.key);
        link.bind(2, snippet->key);
        if (!link.run())
            return false;
    }
    // Reached only when every link was written; an earlier return leaves the pending list whole.
    list.m_pending.clear();
    // Gives a group created in memory what read gives a loaded one, so its list refers to the
    // stored members from now on.
    list.m_database = database;
    list.m_groupKey = object.key;
    return true;
}

// TextFormatting ------------------------------------------------------------

namespace {
// Ten columns, which read takes as 0 to 9 while store numbers its parameters 1 to 10: useRegex is
// column 5 but parameter 6.
const ResultQuery::Table TEXT_FORMATTING_TABLE = {
    R"("TextFormatting")",
    R"("TextFormatting"."key", "TextFormatting"."name", "TextFormatting"."type", "TextFormatting"."value1",)"
    R"( "TextFormatting"."value2", "TextFormatting"."useRegex", "TextFormatting"."notDisplayList",)"
    R"( "TextFormatting"."sortNo", "TextFormatting"."combination", "TextFormatting"."createDate")",
    R"("TextFormatting"."key")",
};
// Every column of this table can be sorted by. Only type and sortNo are marked as integers; the
// two flags are not, although they are stored as 0 and 1.
const EntityKeyPath TEXT_FORMATTING_KEY_PATHS[] = {
    {"key", R"("TextFormatting"."key")", false},
    {"name", R"("TextFormatting"."name" COLLATE tovaly_unicode)", false},
    {"type", R"("TextFormatting"."type")", true},
    {"value1", R"("TextFormatting"."value1" COLLATE tovaly_unicode)", false},
    {"value2", R"("TextFormatting"."value2" COLLATE tovaly_unicode)", false},
    {"useRegex", R"("TextFormatting"."useRegex")", false},
    {"notDisplayList", R"("TextFormatting"."notDisplayList")", false},
    {"sortNo", R"("TextFormatting"."sortNo")", true},
    {"combination", R"("TextFormatting"."combination" COLLATE tovaly_unicode)", false},
    {"createDate", R"("TextFormatting"."createDate")", false},
};
// The first flag says that the argument is a Boolean. It has to be bound as 1 or 0 to match what
// store writes.
const EntityPredicate TEXT_FORMATTING_PREDICATES[] = {
    {R"("TextFormatting"."notDisplayList" = ?)", true, false},
};
} // namespace

const ResultQuery::Table& EntityTraits<TextFormatting>::table() { return TEXT_FORMATTING_TABLE; }
const char* EntityTraits<TextFormatting>::keyCondition() { return R"("TextFormatting"."key" = ?)"; }
const char* EntityTraits<TextFormatting>::deleteByKeySql() { return R"(DELETE FROM "TextFormatting" WHERE "key" = ?)"; }
const char* EntityTraits<TextFormatting>::deleteAllSql() { return R"(DELETE FROM "TextFormatting")"; }
const EntityKeyPath* EntityTraits<TextFormatting>::keyPath(QStringView name)
{
    return findKeyPath(TEXT_FORMATTING_KEY_PATHS, name);
}
const EntityPredicate* EntityTraits<TextFormatting>::predicate(int p)
{
    return findPredicate(TEXT_FORMATTING_PREDICATES, p);
}

std::shared_ptr<TextFormatting> EntityTraits<TextFormatting>::read(const SqlStatement& row,
                                                                   const std::shared_ptr<SqlDatabase>&)
{
    auto object = std::make_shared<TextFormatting>(EntityLoad());
    object->key = row.columnText(0);
    object->name = row.columnText(1);
    object->type = row.columnInt64(2);
    object->value1 = row.columnText(3);
    object->value2 = row.columnText(4);
    // Any nonzero number loads as true.
    object->useRegex = row.columnInt64(5) != 0;
    object->notDisplayList = row.columnInt64(6) != 0;
    object->sortNo = row.columnInt64(7);
    object->combination = row.columnText(8);
    object->createDate = loadedDate(row.columnInt64(9));
    return object;
}

// A new field needs a parameter number in the insert, the SET list, the NOT test and the lambda.
// If it were left out of the NOT test, a change to that field alone would not be saved, because
// the row would count as unchanged.
bool EntityTraits<TextFormatting>::store(const std::shared_ptr<SqlDatabase>& database, TextFormatting& object)
{
    return upsert(
        *database,
        R"(INSERT OR IGNORE INTO "TextFormatting"("key", "name", "type", "value1", "value2", "useRegex",)"
        R"( "notDisplayList", "sortNo", "combination", "createDate"))"
        R"( VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10))",
        R"(UPDATE "TextFormatting" SET "name" = ?2, "type" = ?3, "value1" = ?4, "value2" = ?5, "useRegex" = ?6,)"
        R"( "notDisplayList" = ?7, "sortNo" = ?8, "combination" = ?9, "createDate" = ?10)"
        R"( WHERE "key" = ?1 AND NOT ("name" IS ?2 AND "type" IS ?3 AND "value1" IS ?4 AND "value2" IS ?5)"
        R"( AND "useRegex" IS ?6 AND "notDisplayList" IS ?7 AND "sortNo" IS ?8 AND "combination" IS ?9)"
        R"( AND "createDate" IS ?10))",
        [&](SqlStatement& s) {
            s.bind(1, object.key);
            s.bind(2, object.name);
            s.bind(3, object.type);
            s.bind(4, object.value1);
            s.bind(5, object.value2);
            // Booleans are written as the integers 1 and 0, which the != 0 test in read turns
            // back.
            s.bind(6, qint64(object.useRegex ? 1 : 0));
            s.bind(7, qint64(object.notDisplayList ? 1 : 0));
            s.bind(8, object.sortNo);
            s.bind(9, object.combination);
            s.bind(10, storedDate(object.createDate));
        });
}

// ExcludeText ---------------------------------------------------------------

namespace {
// Five columns, read as 0 to 4; memo comes before sortNo here and in store.
const ResultQuery::Table EXCLUDE_TEXT_TABLE = {
    R"("ExcludeText")",
    R"("ExcludeText"."key", "ExcludeText"."pattern", "ExcludeText"."memo", "ExcludeText"."sortNo",)"
    R"( "ExcludeText"."createDate")",
    R"("ExcludeText"."key")",
};
const EntityKeyPath EXCLUDE_TEXT_KEY_PATHS[] = {
    {"key", R"("ExcludeText"."key")", false},
    {"pattern", R"("ExcludeText"."pattern" COLLATE tovaly_unicode)", false},
    {"memo", R"("ExcludeText"."memo" COLLATE tovaly_unicode)", false},
    {"sortNo", R"("ExcludeText"."sortNo")", true},
    {"createDate", R"("ExcludeText"."createDate")", false},
};
} // namespace

const ResultQuery::Table& EntityTraits<ExcludeText>::table() { return EXCLUDE_TEXT_TABLE; }
const char* EntityTraits<ExcludeText>::keyCondition() { return R"("ExcludeText"."key" = ?)"; }
const char* EntityTraits<ExcludeText>::deleteByKeySql() { return R"(DELETE FROM "ExcludeText" WHERE "key" = ?)"; }
const char* EntityTraits<ExcludeText>::deleteAllSql() { return R"(DELETE FROM "ExcludeText")"; }
const EntityKeyPath* EntityTraits<ExcludeText>::keyPath(QStringView name)
{
    return findKeyPath(EXCLUDE_TEXT_KEY_PATHS, name);
}
// ExcludeText::Predicate has no values, so there is no list to search and every number gives
// nullptr.
const EntityPredicate* EntityTraits<ExcludeText>::predicate(int) { return nullptr; }

std::shared_ptr<ExcludeText> EntityTraits<ExcludeText>::read(const SqlStatement& row,
                                                             const std::shared_ptr<SqlDatabase>&)
{
    // The EntityLoad constructor sets neither key nor createDate. The default constructor would
    // generate a new key and take the current time, only for both to be overwritten below.
    auto object = std::make_shared<ExcludeText>(EntityLoad());
    object->key = row.columnText(0);
    object->pattern = row.columnText(1);
    object->memo = row.columnText(2);
    object->sortNo = row.columnInt64(3);
    object->createDate = loadedDate(row.columnInt64(4));
    return object;
}

// Saves the pattern as plain text without compiling it, so an invalid regular expression is stored
// like any other.
bool EntityTraits<ExcludeText>::store(const std::shared_ptr<SqlDatabase>& database, ExcludeText& object)
{
    return upsert(*database,
                  R"(INSERT OR IGNORE INTO "ExcludeText"("key", "pattern", "memo", "sortNo", "createDate"))"
                  R"( VALUES (?1, ?2, ?3, ?4, ?5))",
                  R"(UPDATE "ExcludeText" SET "pattern" = ?2, "memo" = ?3, "sortNo" = ?4, "createDate" = ?5)"
                  R"( WHERE "key" = ?1 AND NOT ("pattern" IS ?2 AND "memo" IS ?3 AND "sortNo" IS ?4)"
                  R"( AND "createDate" IS ?5))",
                  [&](SqlStatement& s) {
                      s.bind(1, object.key);
                      s.bind(2, object.pattern);
                      s.bind(3, object.memo);
                      s.bind(4, object.sortNo);
                      s.bind(5, storedDate(object.createDate));
                  });
}

// ExcludeApp ----------------------------------------------------------------

namespace {
const ResultQuery::Table EXCLUDE_APP_TABLE = {
    R"("ExcludeApp")",
    R"("ExcludeApp"."key", "ExcludeApp"."identifier", "ExcludeApp"."name", "ExcludeApp"."createDate")",
    R"("ExcludeApp"."key")",
};
// Both texts sort with the custom collation, while key sorts with the column's own.
const EntityKeyPath EXCLUDE_APP_KEY_PATHS[] = {
    {"key", R"("ExcludeApp"."key")", false},
    {"identifier", R"("ExcludeApp"."identifier" COLLATE tovaly_unicode)", false},
    {"name", R"("ExcludeApp"."name" COLLATE tovaly_unicode)", false},
    {"createDate", R"("ExcludeApp"."createDate")", false},
};
// Entry 0 belongs to ExcludeApp::Predicate::identifierEquals. A further enum value needs its entry
// at the same position, since the number is used directly as the index.
const EntityPredicate EXCLUDE_APP_PREDICATES[] = {
    {R"("ExcludeApp"."identifier" = ?)", false, false},
};
} // namespace

const ResultQuery::Table& EntityTraits<ExcludeApp>::table() { return EXCLUDE_APP_TABLE; }
const char* EntityTraits<ExcludeApp>::keyCondition() { return R"("ExcludeApp"."key" = ?)"; }
const char* EntityTraits<ExcludeApp>::deleteByKeySql() { return R"(DELETE FROM "ExcludeApp" WHERE "key" = ?)"; }
const char* EntityTraits<ExcludeApp>::deleteAllSql() { return R"(DELETE FROM "ExcludeApp")"; }
const EntityKeyPath* EntityTraits<ExcludeApp>::keyPath(QStringView name)
{
    return findKeyPath(EXCLUDE_APP_KEY_PATHS, name);
}
const EntityPredicate* EntityTraits<ExcludeApp>::predicate(int p) { return findPredicate(EXCLUDE_APP_PREDICATES, p); }

std::shared_ptr<ExcludeApp> EntityTraits<ExcludeApp>::read(const SqlStatement& row,
                                                           const std::shared_ptr<SqlDatabase>&)
{
    // As with ExcludeText, this constructor generates no key, so the object keeps the identity of
    // its row.
    auto object = std::make_shared<ExcludeApp>(EntityLoad());
    object->key = row.columnText(0);
    object->identifier = row.columnText(1);
    object->name = row.columnText(2);
    object->createDate = loadedDate(row.columnInt64(3));
    return object;
}

// The lookup goes by key, not by identifier: the method does not search for another row that has
// the same identifier.
bool EntityTraits<ExcludeApp>::store(const std::shared_ptr<SqlDatabase>& database, ExcludeApp& object)
{
    return upsert(*database,
                  R"(INSERT OR IGNORE INTO "ExcludeApp"("key", "identifier", "name", "createDate"))"
                  R"( VALUES (?1, ?2, ?3, ?4))",
                  R"(UPDATE "ExcludeApp" SET "identifier" = ?2, "name" = ?3, "createDate" = ?4)"
                  R"( WHERE "key" = ?1 AND NOT ("identifier" IS ?2 AND "name" IS ?3 AND "createDate" IS ?4))",
                  [&](SqlStatement& s) {
                      s.bind(1, object.key);
                      s.bind(2, object.identifier);
                      s.bind(3, object.name);
                      s.bind(4, storedDate(object.createDate));
                  });
}
