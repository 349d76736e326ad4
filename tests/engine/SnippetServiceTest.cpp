/*
 * Exercises the storing side of SnippetService: creating groups and snippets, numbering them,
 * finding them by exact text and changing their fields. Tests write through the service and mostly
 * read back through the shared DAOs, so they check what the database holds and not only the
 * returned object. New groups and snippets take the largest sortNo plus one, snippets within their
 * own group. That number is separate from the order of a group's snippet list, and several tests
 * set the two against each other.
 */
#include "engine/SnippetService.h"
#include "persistence/HotKeyArchive.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "platform/SqlDatabase.h"
#include "support/GTestPrinters.h"
#include "support/SnippetServiceHarness.h"

#include <gtest/gtest.h>

namespace {

class SnippetServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.database.isOpen()); }

    // The DAOs lead past the service, for reading stored state and for deletions and updates that
    // a test makes directly.
    SnippetGroupDao& groups() { return SnippetGroupDao::shared(); }
    SnippetDao& snippets() { return SnippetDao::shared(); }

    // name:sortNo of every group, by sortNo.
    QStringList groupOrder()
    {
        QStringList order;
        for (const auto& group : groups().findAllSorted(u"sortNo", true).toVector())
            order.append(QStringLiteral("%1:%2").arg(group->groupName).arg(group->sortNo));
        return order;
    }
    // text:sortNo of the group's snippets in list order.
    QStringList listOf(const std::shared_ptr<SnippetGroup>& group)
    {
        QStringList list;
        // Fetches the group again by its key, so the list shows the stored state and not the
        // object passed in. The group must still be stored, as the result is dereferenced
        // unchecked.
        for (const auto& s : groups().findByKey(group->key)->snippets.toVector())
            list.append(QStringLiteral("%1:%2").arg(s->snippet).arg(s->sortNo));
        return list;
    }
    // Returns null when the group is gone. Whether the write succeeded is not reported here; tests
    // that need to know call addSnippet with a flag.
    std::shared_ptr<Snippet> add(const std::shared_ptr<SnippetGroup>& group, const QString& text)
    {
        return service().addSnippet(group->key, text, QString(), std::nullopt);
    }
    // Makes the database refuse to store a snippet with this text.
    void refuseSnippet(const char* text)
    {
        // A temporary trigger belongs to the connection and disappears with it. RAISE(ABORT) makes
        // the matching INSERT fail and undoes that statement; updates are not affected. The text
        // stands inside single quotes in the SQL, so it must not contain one.
        const QByteArray sql = QByteArray(R"(CREATE TEMP TRIGGER refuse BEFORE INSERT ON "Snippet" WHEN NEW."snippet" = ')")
                               + text + "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
        ASSERT_TRUE(h.database.connection()->execute(sql.constData()));
    }
    SnippetService& service() { return h.service; }

    SnippetServiceHarness h;
};

TEST_F(SnippetServiceTest, TheDefaultGroupsAreCreatedOnceOnAnEmptyStore)
{
    service().createDefaultSnippetGroups();
    // The second call finds the groups of the first and adds nothing.
    service().createDefaultSnippetGroups();
    EXPECT_EQ(groupOrder(), (QStringList{"Group 1:1", "Group 2:2"}));
    // The group names come from translations; this ties the id to the English text that the order
    // check expects.
    EXPECT_EQ(qtTrId("def.snippet-group1"), QStringLiteral("Group 1"));
}

TEST_F(SnippetServiceTest, OneGroupLeftKeepsTheDefaultsAwayAndNoGroupBringsThemBack)
{
    const auto mine = service().addSnippetGroup(QStringLiteral("Mine"));
    service().createDefaultSnippetGroups();
    EXPECT_EQ(groupOrder(), QStringList{"Mine:1"});

    // After this the store has no group, the same condition as at first start, and numbering
    // begins at 1 again because it depends on what is stored.
    ASSERT_TRUE(groups().deleteObject(mine));
    service().createDefaultSnippetGroups();
    EXPECT_EQ(groupOrder(), (QStringList{"Group 1:1", "Group 2:2"}));
}

TEST_F(SnippetServiceTest, NewGroupsGoToTheEndOfTheGroupOrderWithTheirNameUnchanged)
{
    const auto first = service().addSnippetGroup(QStringLiteral("first"));
    // The space in front and the line break at the end must survive, so the service may not trim
    // names.
    const auto second = service().addSnippetGroup(QStringLiteral(" second\n"));
    EXPECT_EQ(first->sortNo, 1);
    EXPECT_EQ(second->sortNo, 2);
    EXPECT_EQ(groups().findByKey(second->key)->groupName, QStringLiteral(" second\n"));

    service().updateSnippetGroupSortNo(first, 10);
    // The next number follows the largest one, 10, and not the count of groups, so the gap from 3
    // to 9 stays open.
    EXPECT_EQ(service().addSnippetGroup(QStringLiteral("third"))->sortNo, 11);
    EXPECT_EQ(groupOrder(), (QStringList{" second\n:2", "first:10", "third:11"}));
}

TEST_F(SnippetServiceTest, MovingSwapsTheSortNoOfTwoNeighbours)
{
    const auto group = service().addSnippetGroup(QStringLiteral("g"));
    const auto a = add(group, QStringLiteral("a"));
    const auto b = add(group, QStringLiteral("b"));
    // Between the two updates both snippets hold 2. Equal numbers are therefore accepted for a
    // moment, and the swap needs no spare value.
    service().updateSnippetSortNo(a, b->sortNo);
    // The former number of a is written out, as the update above has already replaced it with 2.
    service().updateSnippetSortNo(b, 1);
    QStringList bySortNo;
    // Sorting by sortNo is a query of its own; reading the list directly, as listOf does, gives
    // the order of insertion.
    for (const auto& s : groups().findByKey(group->key)->snippets.results().sorted(u"sortNo", true).toVector())
        bySortNo.append(s->snippet);
    EXPECT_EQ(bySortNo, (QStringList{"b", "a"}));
    EXPECT_EQ(listOf(group), (QStringList{"a:2", "b:1"})); // the list order stays
}

TEST_F(SnippetServiceTest, NewSnippetsGoToTheEndOfTheirGroupAfterTheLargestSortNo)
{
    const auto group = service().addSnippetGroup(QStringLiteral("g"));
    const auto other = service().addSnippetGroup(QStringLiteral("other"));
    add(other, QStringLiteral("elsewhere"));
    EXPECT_EQ(add(other, QStringLiteral("elsewhere 2"))->sortNo, 2);

    EXPECT_EQ(add(group, QStringLiteral("a"))->sortNo, 1); // other groups do not count
    service().updateSnippetSortNo(add(group, QStringLiteral("b")), 5);
    service().updateSnippetSortNo(add(group, QStringLiteral("c")), 3);
    // The numbers are 1, 5 and 3, so d gets 5 + 1 = 6. Counting the snippets, or looking at the
    // last one in the list, would give 4.
    EXPECT_EQ(add(group, QStringLiteral("d"))->sortNo, 6);
    EXPECT_EQ(listOf(group), (QStringList{"a:1", "b:5", "c:3", "d:6"}));
}

TEST_F(SnippetServiceTest, TheLargestSortNoCountsAsAtLeastZero)
{
    const auto group = service().addSnippetGroup(QStringLiteral("g"));
    service().updateSnippetSortNo(add(group, QStringLiteral("a")), -4);
    service().updateSnippetSortNo(add(group, QStringLiteral("b")), 0);
    // Negative numbers may be stored, but they do not pull the next one down: with -4 and 0
    // present, c gets 0 + 1 = 1.
    EXPECT_EQ(add(group, QStringLiteral("c"))->sortNo, 1);
}

TEST_F(SnippetServiceTest, ANewSnippetIsStoredWithItsMemoAndHotKey)
{
    const auto group = service().addSnippetGroup(QStringLiteral("g"));
    const auto combination = HotKeyCombination::withKey(Qt::Key_S, HotKeyCombination::Command | HotKeyCombination::Shift);
    // Starts as the opposite of the expected result, so a call that leaves the flag untouched
    // fails the test.
    bool stored = false;
    const auto created = service().addSnippet(group->key, QStringLiteral("text\n"), QStringLiteral("memo"), combination, &stored);
    ASSERT_TRUE(created);
    EXPECT_TRUE(stored);
    const auto read = snippets().findByKey(created->key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->snippet, QStringLiteral("text\n"));
    EXPECT_EQ(read->memo, QStringLiteral("memo"));
    ASSERT_TRUE(read->hotkey);
    // The hot key is stored in encoded form, so it is compared after decoding.
    EXPECT_EQ(HotKeyArchive::decode(*read->hotkey), combination);
    // Without a combination the field stays absent; no encoded empty value is written.
    EXPECT_FALSE(snippets().findByKey(add(group, QStringLiteral("none"))->key)->hotkey);
}

TEST_F(SnippetServiceTest, AddingToAGroupThatIsGoneGivesNothingAndStoresNothing)
{
    const auto group = service().addSnippetGroup(QStringLiteral("g"));
    // The object keeps its key after the deletion, which lets the test address a group that no
    // longer exists.
    ASSERT_TRUE(groups().deleteObject(group));
    bool stored = true;
    EXPECT_FALSE(service().addSnippet(group->key, QStringLiteral("lost"), QString(), std::nullopt, &stored));
    EXPECT_FALSE(stored);
    // Looks at all stored snippets, since one without a group would not show up in any list.
    EXPECT_EQ(snippets().findAll().count(), 0);
    EXPECT_FALSE(service().addSnippet(QString(), QStringLiteral("lost"), QString(), std::nullopt));
}

TEST_F(SnippetServiceTest, ARefusedWriteStillGivesTheObjectAndSaysItWasNotStored)
{
    const auto group = service().addSnippetGroup(QStringLiteral("g"));
    refuseSnippet("refused");
    bool stored = true;
    const auto created = service().addSnippet(group->key, QStringLiteral("refused"), QString(), std::nullopt, &stored);
    // The two failures differ: a missing group gives null, a refused write gives an object with
    // stored false. A caller that checks just the pointer would take this snippet for saved.
    ASSERT_TRUE(created);
    EXPECT_FALSE(stored);
    EXPECT_FALSE(snippets().findByKey(created->key));
    // The failed write leaves no trace in the group either, neither a row nor a list entry.
    EXPECT_TRUE(listOf(group).isEmpty());
}

TEST_F(SnippetServiceTest, LookupsCompareTextsExactly)
{
    // Two groups whose names differ in case, so a lookup that ignored case could return the wrong
    // one.
    const auto group = service().addSnippetGroup(QStringLiteral("Work"));
    const auto other = service().addSnippetGroup(QStringLiteral("work"));
    const auto hello = add(group, QStringLiteral("Hello"));
    add(group, QStringLiteral("hello"));
    add(group, QStringLiteral("Hello\n"));
    add(other, QStringLiteral("only in other"));

    EXPECT_EQ(service().findSnippetGroup(QStringLiteral("Work"))->key, group->key);
    EXPECT_EQ(service().findSnippetGroup(QStringLiteral("work"))->key, other->key);
    EXPECT_FALSE(service().findSnippetGroup(QStringLiteral("Work ")));
    EXPECT_FALSE(service().findSnippetGroup(QStringLiteral("WORK")));

    EXPECT_EQ(service().findSnippet(group->key, QStringLiteral("Hello"))->key, hello->key);
    EXPECT_EQ(service().findSnippet(group->key, QStringLiteral("Hello\n"))->snippet, QStringLiteral("Hello\n"));
    EXPECT_FALSE(service().findSnippet(group->key, QStringLiteral("HELLO")));
    // The text exists, but in the other group; the search stays within the group whose key is
    // given.
    EXPECT_FALSE(service().findSnippet(group->key, QStringLiteral("only in other")));
    // An unknown group gives null, just as an unknown text does.
    EXPECT_FALSE(service().findSnippet(QStringLiteral("no such group"), QStringLiteral("Hello")));
}

TEST_F(SnippetServiceTest, RepeatedNamesAndTextsFindTheSmallestKeyAndTheFirstInTheList)
{
    const auto a = service().addSnippetGroup(QStringLiteral("same"));
    const auto b = service().addSnippetGroup(QStringLiteral("same"));
    // The test does not assume that keys grow in order of creation, so it works out which group
    // has the smaller one.
    const auto smaller = a->key < b->key ? a : b;
    EXPECT_EQ(service().findSnippetGroup(QStringLiteral("same"))->key, smaller->key);

    const auto first = add(a, QStringLiteral("twice"));
    const auto second = add(a, QStringLiteral("twice"));
    // By sortNo the second snippet would now come first, with -1 against 1.
    service().updateSnippetSortNo(second, -1); // list order, not sortNo, decides
    EXPECT_EQ(service().findSnippet(a->key, QStringLiteral("twice"))->key, first->key);
}

TEST_F(SnippetServiceTest, ChangeFunctionsSetTheirFieldsAndReturnTheSameObject)
{
    const auto group = service().addSnippetGroup(QStringLiteral("old"));
    // setGroupName changes nothing itself; it returns a function that update applies to the
    // object.
    ASSERT_TRUE(groups().update(group, SnippetService::setGroupName(QStringLiteral("new"))));
    EXPECT_EQ(groups().findByKey(group->key)->groupName, QStringLiteral("new"));

    const auto snippet = std::make_shared<Snippet>();
    snippet->sortNo = 7;
    ASSERT_TRUE(groups().update(group, SnippetService::appendSnippet(snippet)));
    // appendSnippet keeps the number 7 and does not assign one, unlike addSnippet. The text is
    // still empty, hence nothing before the colon.
    EXPECT_EQ(listOf(group), QStringList{":7"});

    const auto combination = HotKeyCombination::doubledModifier(HotKeyCombination::Option);
    const auto change = SnippetService::setSnippetValues(QStringLiteral("text"), QStringLiteral("memo"), combination);
    EXPECT_EQ(change(snippet), snippet);
    // The change has already been applied once above. Applying it again is harmless because it
    // sets fixed values.
    ASSERT_TRUE(snippets().update(snippet, change));
    auto read = snippets().findByKey(snippet->key);
    EXPECT_EQ(read->snippet, QStringLiteral("text"));
    EXPECT_EQ(read->memo, QStringLiteral("memo"));
    EXPECT_EQ(HotKeyArchive::decode(read->hotkey.value()), combination);

    // An absent combination clears the stored hot key instead of keeping the old one, and sortNo
    // stays out of the change.
    ASSERT_TRUE(snippets().update(read, SnippetService::setSnippetValues(QStringLiteral("text"), QString(), std::nullopt)));
    read = snippets().findByKey(snippet->key);
    EXPECT_FALSE(read->hotkey);
    EXPECT_EQ(read->memo, QString());
    EXPECT_EQ(read->sortNo, 7);
}

} // namespace
