/*
 * Checks how snippet groups and their lists behave in the database, using the shared
 * SnippetGroupDao and SnippetDao. SetUp opens a temporary database and stores one group; a test
 * then extends it by handing a change function to update, and reads the group afresh through
 * stored() so that the checks see database rows. Two rules shape the tests: a snippet is in one
 * list at most, and storing a group extends its list without dropping entries. A snippet leaves a
 * list when the snippet itself or the group is deleted.
 */
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroupDao.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

namespace {

// Builds the snippet in memory only. It gets its row when a group holding it is stored, or when it
// is passed to SnippetDao.
std::shared_ptr<Snippet> snippet(const QString& text, qint64 sortNo)
{
    auto s = std::make_shared<Snippet>();
    s->snippet = text;
    s->sortNo = sortNo;
    return s;
}

// The change function the snippet service hands to update.
BaseDao<SnippetGroup>::ChangeFunction appending(std::shared_ptr<Snippet> s)
{
    // Captured by value, so the function shares ownership of the snippet and stays valid after the
    // caller's temporary pointer is gone.
    return [s](const std::shared_ptr<SnippetGroup>& group) {
        group->snippets.append(s);
        return group;
    };
}

QStringList texts(const std::vector<std::shared_ptr<Snippet>>& snippets)
{
    QStringList result;
    for (const auto& s : snippets)
        result.append(s->snippet);
    return result;
}

class SnippetGroups : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the bodies can count on an open
    // database and a stored group.
    void SetUp() override
    {
        ASSERT_TRUE(database.isOpen());
        group = std::make_shared<SnippetGroup>();
        group->groupName = QStringLiteral("Work");
        ASSERT_TRUE(groups().add(group));
    }
    SnippetGroupDao& groups() { return SnippetGroupDao::shared(); }
    SnippetDao& snippets() { return SnippetDao::shared(); }
    // Looks the group up again at each call, so it reflects the latest update, and gives null once
    // the group has been deleted.
    std::shared_ptr<SnippetGroup> stored() { return groups().findByKey(group->key); }

    // Declared before group and therefore destroyed after it, as the list of a stored group is
    // read from the database.
    TemporaryDatabase database;
    std::shared_ptr<SnippetGroup> group;
};

TEST_F(SnippetGroups, ANewGroupHasAnEmptyList)
{
    SnippetGroup fresh;
    EXPECT_EQ(fresh.snippets.count(), 0);
    EXPECT_TRUE(fresh.snippets.isEmpty());
    EXPECT_EQ(stored()->snippets.count(), 0);
}

TEST_F(SnippetGroups, AppendingThroughUpdateStoresTheSnippetAtTheEndOfTheList)
{
    // List order is the order of appending, whatever the sortNo.
    for (auto [text, sortNo] : {std::pair{"first", 5}, std::pair{"second", 1}, std::pair{"third", 3}})
        ASSERT_TRUE(groups().update(stored(), appending(snippet(QString::fromLatin1(text), sortNo))));

    const auto list = stored()->snippets.toVector();
    EXPECT_EQ(texts(list), (QStringList{"first", "second", "third"}));
    EXPECT_EQ(stored()->snippets.at(2)->snippet, QStringLiteral("third"));
    // An index past the end gives null: with three snippets the last valid index is 2.
    EXPECT_FALSE(stored()->snippets.at(3));
    EXPECT_EQ(snippets().findAll().count(), 3);
    // Ascending sortNo values are 1, 3 and 5, which belong to second, third and first. Sorting
    // works on the query results and leaves the order of the list alone.
    const auto bySortNo = stored()->snippets.results().sorted(u"sortNo", true).toVector();
    EXPECT_EQ(texts(bySortNo), (QStringList{"second", "third", "first"}));
}

TEST_F(SnippetGroups, ANewGroupWithSnippetsIsStoredWithItsList)
{
    auto fresh = std::make_shared<SnippetGroup>();
    // Neither snippet has been stored on its own. Adding the group has to store both of them,
    // along with their order in the list.
    fresh->snippets.append(snippet(QStringLiteral("a"), 1));
    fresh->snippets.append(snippet(QStringLiteral("b"), 2));
    EXPECT_EQ(fresh->snippets.count(), 2); // before it is stored
    ASSERT_TRUE(groups().add(fresh));
    EXPECT_EQ(fresh->snippets.count(), 2); // after: read from the database
    EXPECT_EQ(texts(groups().findByKey(fresh->key)->snippets.toVector()), (QStringList{"a", "b"}));
}

TEST_F(SnippetGroups, DeletingASnippetTakesItOutOfItsList)
{
    const auto a = snippet(QStringLiteral("a"), 1);
    const auto b = snippet(QStringLiteral("b"), 2);
    ASSERT_TRUE(groups().update(stored(), appending(a)));
    ASSERT_TRUE(groups().update(stored(), appending(b)));
    ASSERT_TRUE(snippets().deleteObject(a));
    EXPECT_EQ(texts(stored()->snippets.toVector()), QStringList{"b"});
    // An appended snippet after the deletion still goes to the end.
    ASSERT_TRUE(groups().update(stored(), appending(snippet(QStringLiteral("c"), 3))));
    // A place derived from the number of entries would go wrong here: with a and b at places 1 and
    // 2, one entry remains after the deletion, and counting on from it would give c the place b
    // still holds.
    EXPECT_EQ(texts(stored()->snippets.toVector()), (QStringList{"b", "c"}));
}

TEST_F(SnippetGroups, ASnippetIsInOneListAtMost)
{
    const auto shared = snippet(QStringLiteral("shared"), 1);
    ASSERT_TRUE(groups().update(stored(), appending(shared)));
    auto other = std::make_shared<SnippetGroup>();
    ASSERT_TRUE(groups().add(other));

    // The list of other is empty, so the refusal comes from the snippet's place in the first
    // group. The update reports false instead of moving the snippet.
    EXPECT_FALSE(groups().update(other, appending(shared)));
    EXPECT_FALSE(groups().update(stored(), appending(shared))); // not twice in its own list either
    EXPECT_EQ(groups().findByKey(other->key)->snippets.count(), 0);
    EXPECT_EQ(stored()->snippets.count(), 1);
}

TEST_F(SnippetGroups, DeletingAGroupLeavesItsSnippetsStored)
{
    const auto s = snippet(QStringLiteral("stays"), 1);
    ASSERT_TRUE(groups().update(stored(), appending(s)));
    // Deletes the group and its hold on the snippet, but not the snippet's own row.
    ASSERT_TRUE(groups().deleteObject(group));
    EXPECT_FALSE(stored());
    EXPECT_TRUE(snippets().findByKey(s->key));
    // Free again: it may join another list.
    auto other = std::make_shared<SnippetGroup>();
    ASSERT_TRUE(groups().add(other));
    EXPECT_TRUE(groups().update(other, appending(s)));
}

// An older copy of the group, stored after others appended to it, must not
// drop their snippets: a list is only ever extended.
TEST_F(SnippetGroups, StoringAnOlderCopyOfTheGroupKeepsSnippetsAddedMeanwhile)
{
    const auto olderCopy = stored();
    ASSERT_TRUE(groups().update(stored(), appending(snippet(QStringLiteral("added meanwhile"), 1))));
    ASSERT_TRUE(groups().update(olderCopy, [](const std::shared_ptr<SnippetGroup>& g) {
        g->groupName = QStringLiteral("Renamed");
        return g;
    }));
    EXPECT_EQ(stored()->groupName, QStringLiteral("Renamed"));
    EXPECT_EQ(texts(stored()->snippets.toVector()), QStringList{"added meanwhile"});
}

// The match respects case and a trailing line break, so of the three texts in this group only the
// first fits. The search starts from the results it is given: within this list it finds one Hello,
// while over all snippets it also finds the one in otherGroup.
TEST_F(SnippetGroups, SnippetsOfAListAreFoundByExactText)
{
    for (auto text : {"Hello", "hello", "Hello\n"})
        ASSERT_TRUE(groups().update(stored(), appending(snippet(QString::fromLatin1(text), 1))));
    auto otherGroup = std::make_shared<SnippetGroup>();
    otherGroup->snippets.append(snippet(QStringLiteral("Hello"), 1));
    ASSERT_TRUE(groups().add(otherGroup));

    const auto found = snippets().filter(stored()->snippets.results(), Snippet::Predicate::snippetEquals, "Hello");
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.first()->snippet, QStringLiteral("Hello"));
    EXPECT_EQ(snippets().filter(snippets().findAll(), Snippet::Predicate::snippetEquals, "Hello").count(), 2);
}

TEST_F(SnippetGroups, SnippetsCanBeUpdatedAndReorderedOnTheirOwn)
{
    const auto a = snippet(QStringLiteral("a"), 1);
    const auto b = snippet(QStringLiteral("b"), 2);
    ASSERT_TRUE(groups().update(stored(), appending(a)));
    ASSERT_TRUE(groups().update(stored(), appending(b)));
    // Two rows swap their sortNo values; the list order stays.
    ASSERT_TRUE(snippets().write([&] {
        a->sortNo = 2;
        // For a snippet that is already stored, add saves the changed fields to its existing row,
        // so no second copy appears in the list.
        snippets().add(a);
        b->sortNo = 1;
        snippets().add(b);
    }));
    EXPECT_EQ(texts(stored()->snippets.results().sorted(u"sortNo", true).toVector()), (QStringList{"b", "a"}));
    EXPECT_EQ(texts(stored()->snippets.toVector()), (QStringList{"a", "b"}));
}

TEST_F(SnippetGroups, DeletingAllSnippetsEmptiesEveryList)
{
    ASSERT_TRUE(groups().update(stored(), appending(snippet(QStringLiteral("a"), 1))));
    // Deleting the snippets must also remove them from the lists, or the group would still count
    // an entry without a row.
    ASSERT_TRUE(snippets().write([&] { snippets().deleteAll(); }));
    EXPECT_EQ(stored()->snippets.count(), 0);
    ASSERT_TRUE(groups().write([&] { groups().deleteAll(); }));
    EXPECT_EQ(groups().findAll().count(), 0);
}

} // namespace
