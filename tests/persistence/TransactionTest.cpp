/*
 * Pins the transaction rules of the DAO objects, mainly through ClipBoardDao. A call to write runs
 * a block in one transaction and reports whether it was committed; add, update,
 * deleteInTransaction and deleteAll join that block, while deleteObject, clearAll and a nested
 * write are refused. A second connection to the same database shows what has been committed, since
 * it cannot see changes that are still pending. The failure tests cover a failing commit, a
 * refused step, a lock held elsewhere and an exception, and check that nothing of the failed work
 * stays behind.
 */
#include "persistence/ClipBoardDao.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroupDao.h"
#include "platform/SqlDatabase.h"
#include "support/QtMessageRecorder.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

std::shared_ptr<ClipBoard> entry(const QString& text)
{
    auto e = std::make_shared<ClipBoard>();
    e->clipData = text;
    return e;
}

// What another program sees of the history: committed rows only.
qint64 committedEntries(SqlDatabase& other)
{
    // A failed query gives -1, which no count can be, so it cannot pass for an empty history.
    return other.queryInt64(R"(SELECT COUNT(*) FROM "ClipBoard")").value_or(-1);
}

class Transactions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.isOpen());
        other = database.openSecondConnection();
        ASSERT_TRUE(other);
    }
    ClipBoardDao& history() { return ClipBoardDao::shared(); }

    TemporaryDatabase database;
    // Declared after database and therefore released first, so this test's hold on the second
    // connection ends before the temporary database goes.
    std::shared_ptr<SqlDatabase> other;
};

TEST_F(Transactions, AddAndUpdateJoinAnOpenWriteAndBecomeDurableWhenItCommits)
{
    const auto kept = entry(QStringLiteral("kept"));
    ASSERT_TRUE(history().add(kept));
    ASSERT_EQ(committedEntries(*other), 1);

    const bool committed = history().write([&] {
        EXPECT_TRUE(database.connection()->isInWriteTransaction());
        EXPECT_TRUE(history().add(entry(QStringLiteral("new"))));
        EXPECT_TRUE(history().update(kept, [](const std::shared_ptr<ClipBoard>& e) {
            e->clipData = QStringLiteral("edited");
            return e;
        }));
        // Joined, not committed: the other connection sees nothing yet,
        // while this one reads its own changes.
        EXPECT_EQ(committedEntries(*other), 1);
        EXPECT_EQ(history().findAll().count(), 2);
    });
    EXPECT_TRUE(committed);
    EXPECT_FALSE(database.connection()->isInWriteTransaction());
    EXPECT_EQ(committedEntries(*other), 2);
    // The edit changed the existing row rather than adding one, which is why the total is 2: the
    // edited entry and the new one.
    EXPECT_EQ(other->queryInt64(R"(SELECT COUNT(*) FROM "ClipBoard" WHERE "clipData" = 'edited')"), 1);
}

TEST_F(Transactions, AddOutsideAWriteCommitsAtOnce)
{
    ASSERT_TRUE(history().add(entry(QStringLiteral("a"))));
    EXPECT_EQ(committedEntries(*other), 1);
    EXPECT_FALSE(database.connection()->isInWriteTransaction());
}

// A refusal is reported as false but does not doom the surrounding block: the add that follows
// still works, and the commit leaves two rows, first and second. The flag innerRan shows that the
// refused inner block is not even started.
TEST_F(Transactions, DeleteClearAllAndWriteRefuseToNestInsideAWrite)
{
    const auto first = entry(QStringLiteral("first"));
    ASSERT_TRUE(history().add(first));
    bool innerRan = false;
    const bool committed = history().write([&] {
        EXPECT_FALSE(history().deleteObject(first));
        EXPECT_FALSE(history().clearAll());
        EXPECT_FALSE(history().write([&] { innerRan = true; }));
        EXPECT_TRUE(history().add(entry(QStringLiteral("second"))));
    });
    EXPECT_TRUE(committed);
    EXPECT_FALSE(innerRan);
    EXPECT_EQ(committedEntries(*other), 2);
}

TEST_F(Transactions, ANestedDeleteClearAllOrWriteSaysWhichOperationWasRefused)
{
    const auto first = entry(QStringLiteral("first"));
    ASSERT_TRUE(history().add(first));
    // Created after the first add, so it records the messages of the block and not those of the
    // preparation.
    QtMessageRecorder messages;
    ASSERT_TRUE(history().write([&] {
        history().deleteObject(first);
        history().clearAll();
        history().write([] {});
    }));
    const QStringList refused = messages.matching(QStringLiteral("inside an open write transaction"));
    // Has to be fatal, because the checks below index three entries. They also expect the messages
    // in the order of the calls.
    ASSERT_EQ(refused.size(), 3) << messages.messages().join(u'\n').toStdString();
    EXPECT_TRUE(refused[0].contains(QStringLiteral("BaseDao::deleteObject on \"ClipBoard\""))) << refused[0].toStdString();
    EXPECT_TRUE(refused[1].contains(QStringLiteral("BaseDao::clearAll on \"ClipBoard\""))) << refused[1].toStdString();
    EXPECT_TRUE(refused[2].contains(QStringLiteral("BaseDao::write on \"ClipBoard\""))) << refused[2].toStdString();
}

// A deferred foreign key is checked by COMMIT itself: a link to a group and
// a snippet that do not exist makes the commit fail for real. The
// transaction must then be rolled back, or every later BEGIN would fail.
TEST_F(Transactions, AFailedCommitIsRolledBackAndTheNextWriteStartsClean)
{
    const bool committed = history().write([&] {
        history().add(entry(QStringLiteral("lost with the commit")));
        // The INSERT itself has to succeed, so that the failure comes from COMMIT. If it did not,
        // ASSERT_TRUE would leave just this lambda and the test would go on.
        ASSERT_TRUE(database.connection()->execute(
            R"(INSERT INTO "SnippetGroup_snippets"("groupKey", "snippetKey", "position") VALUES ('none', 'none', 1))"));
    });
    EXPECT_FALSE(committed);
    EXPECT_FALSE(database.connection()->isInWriteTransaction());
    EXPECT_EQ(history().findAll().count(), 0);
    EXPECT_EQ(committedEntries(*other), 0);

    EXPECT_TRUE(history().write([&] { history().add(entry(QStringLiteral("next"))); }));
    EXPECT_TRUE(history().add(entry(QStringLiteral("and the next"))));
    EXPECT_EQ(committedEntries(*other), 2);
}

TEST_F(Transactions, UpdateReportsAFailedCommitAsFalse)
{
    const auto stored = entry(QStringLiteral("stored"));
    ASSERT_TRUE(history().add(stored));
    EXPECT_FALSE(history().update(stored, [&](const std::shared_ptr<ClipBoard>& e) {
        // With no write open, update runs in a transaction of its own. The broken link is added
        // inside it, so the failure first appears when that transaction commits.
        database.connection()->execute(
            R"(INSERT INTO "SnippetGroup_snippets"("groupKey", "snippetKey", "position") VALUES ('x', 'y', 1))");
        e->clipData = QStringLiteral("not stored");
        return e;
    }));
    // Looks the entry up again, because the change function may have altered the object in memory
    // although the row kept its text.
    EXPECT_EQ(history().findByKey(stored->key)->clipData, QStringLiteral("stored"));
    EXPECT_TRUE(history().add(entry(QStringLiteral("fine again"))));
}

// Writing a snippet into a second list is refused by the schema; inside a
// write block that dooms the whole block, as a failure halfway must not
// leave half of the changes behind.
TEST_F(Transactions, AStepThatFailsInsideAWriteRollsBackTheWholeBlock)
{
    auto home = std::make_shared<SnippetGroup>();
    auto snippet = std::make_shared<Snippet>();
    home->snippets.append(snippet);
    ASSERT_TRUE(SnippetGroupDao::shared().add(home));
    auto second = std::make_shared<SnippetGroup>();
    ASSERT_TRUE(SnippetGroupDao::shared().add(second));

    // Starts as true, so the later check for false also proves that the update was reached and
    // returned its failure.
    bool appended = true;
    const bool committed = history().write([&] {
        history().add(entry(QStringLiteral("part of the block")));
        appended = SnippetGroupDao::shared().update(second, [&](const std::shared_ptr<SnippetGroup>& g) {
            g->snippets.append(snippet);
            return g;
        });
        // Everything after the failure fails too.
        EXPECT_FALSE(history().add(entry(QStringLiteral("after the failure"))));
    });
    EXPECT_FALSE(appended);
    EXPECT_FALSE(committed);
    EXPECT_EQ(history().findAll().count(), 0);
    EXPECT_EQ(SnippetGroupDao::shared().findByKey(second->key)->snippets.count(), 0);
    // The refused append must not take the snippet away from home, its first list.
    EXPECT_EQ(SnippetGroupDao::shared().findByKey(home->key)->snippets.count(), 1);
}

TEST_F(Transactions, AWriteLockHeldElsewhereFailsTheWriteAndChangesNothing)
{
    // BEGIN IMMEDIATE takes the SQLite write lock at once instead of at the first change. The
    // write below then fails when it tries to start, before its block is run.
    ASSERT_TRUE(other->execute("BEGIN IMMEDIATE"));
    bool ran = false;
    EXPECT_FALSE(history().write([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(history().add(entry(QStringLiteral("blocked"))));
    EXPECT_FALSE(database.connection()->isInWriteTransaction());
    ASSERT_TRUE(other->execute("ROLLBACK"));

    EXPECT_TRUE(history().add(entry(QStringLiteral("free again"))));
    EXPECT_EQ(committedEntries(*other), 1);
}

TEST_F(Transactions, AnExceptionInAWriteBlockRollsItBack)
{
    // The exception passes through write with its type intact, but the transaction has to be
    // rolled back on the way out, or the connection would stay inside it and block later writes.
    EXPECT_THROW(history().write([&] {
        history().add(entry(QStringLiteral("rolled back")));
        throw std::runtime_error("out of the block");
    }),
                 std::runtime_error);
    EXPECT_FALSE(database.connection()->isInWriteTransaction());
    EXPECT_EQ(history().findAll().count(), 0);
    EXPECT_TRUE(history().add(entry(QStringLiteral("next"))));
}

TEST_F(Transactions, DeleteInTransactionAndDeleteAllJoinTheBlock)
{
    std::vector<std::shared_ptr<ClipBoard>> entries;
    for (int n = 0; n < 5; ++n) {
        entries.push_back(entry(QString::number(n)));
        ASSERT_TRUE(history().add(entries.back()));
    }
    ASSERT_TRUE(history().write([&] {
        // Does inside an open block what deleteObject cannot, since that call is refused there.
        history().deleteInTransaction(entries[0]);
        history().deleteInTransaction(entries[1]);
        // Both deletions are still pending here, so the other connection counts 5; after the
        // commit it counts 5 - 2 = 3.
        EXPECT_EQ(committedEntries(*other), 5);
    }));
    EXPECT_EQ(committedEntries(*other), 3);
    ASSERT_TRUE(history().write([&] {
        history().deleteAll();
        // Again the other connection keeps its old count of 3 until the block ends, and then sees
        // an empty history.
        EXPECT_EQ(committedEntries(*other), 3);
    }));
    EXPECT_EQ(committedEntries(*other), 0);
}

} // namespace
