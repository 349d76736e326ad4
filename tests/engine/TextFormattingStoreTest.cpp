/*
 * Runs the rule service against a temporary database and checks both the objects it returns and
 * the rows it leaves behind. The tests add rules through the service, change or delete them
 * through the shared DAO, and then look at lists, at rules looked up again by key, or at the text
 * that a rule produces. A fixture is built anew for each test, so sort numbers start at 1 every
 * time. A combination holds nothing but the keys of its members, which is why its result follows
 * later edits and deletions of those rules.
 */
#include "engine/TextFormattingService.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "support/GTestPrinters.h"
#include "support/SlowPatterns.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

// The stored rules: creation, edits, order, lists, default rules, and the
// combinations, which read their members from the database.

namespace {

// The type numbers as the rules store them. The first four lie in the range 1 to 10 that getTypes
// lists; 999 lies outside it, so a combination does not appear among those types.
constexpr qint64 REPLACE = 1;
constexpr qint64 AROUND = 2;
constexpr qint64 EACH_LINE = 3;
constexpr qint64 UPPER = 5;
constexpr qint64 COMBINATION = 999;

class TextFormattingStore : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a database
    // that did not open.
    void SetUp() override { ASSERT_TRUE(database.isOpen()); }

    // Looks the rule up again by its key. Nothing else of the argument is read, so its other
    // fields may be out of date.
    std::shared_ptr<TextFormatting> stored(const std::shared_ptr<TextFormatting>& rule)
    {
        return TextFormattingDao::shared().findByKey(rule->key);
    }
    // Adds a new rule on each call. The keys are joined by commas in the order in which they
    // apply, and an empty list gives an empty text, which means no members.
    std::shared_ptr<TextFormatting> combinationOf(const QStringList& keys)
    {
        return service.add(QStringLiteral("combination"), COMBINATION, QString(), QString(), false, false,
                           keys.join(QLatin1Char(',')));
    }
    // Keeps the order of the list, so one comparison checks both which rules are there and how
    // they are sorted.
    QStringList names(const Results<TextFormatting>& rules)
    {
        QStringList result;
        for (const auto& rule : rules.toVector())
            result.append(rule->name);
        return result;
    }

    // Declared before the service, so it is constructed first and destroyed last.
    TemporaryDatabase database;
    TextFormattingService service;
};

TEST_F(TextFormattingStore, AddStoresOnlyTheFieldsItsTypeUses)
{
    // Every value and flag is filled in although this type uses no values and no regular
    // expression, so a field that was not cleared would show below.
    const auto upper = service.add(QStringLiteral("up"), UPPER, QStringLiteral("v1"), QStringLiteral("v2"), true,
                                   true, QString());
    const auto around = service.add(QStringLiteral("around"), AROUND, QStringLiteral("<"), QStringLiteral(">"),
                                    true, false, QString());
    const auto replace = service.add(QStringLiteral("replace"), REPLACE, QStringLiteral("a"), QStringLiteral("b"),
                                     true, false, QString());

    const auto storedUpper = stored(upper);
    // The lines below dereference the pointer, so the test has to stop here if the row is not
    // found.
    ASSERT_TRUE(storedUpper);
    EXPECT_EQ(storedUpper->name, QStringLiteral("up"));
    EXPECT_EQ(storedUpper->type, UPPER);
    EXPECT_EQ(storedUpper->value1, QString());
    EXPECT_EQ(storedUpper->value2, QString());
    EXPECT_FALSE(storedUpper->useRegex);
    // Hiding a rule does not depend on its type, so this flag survives where the others are
    // cleared.
    EXPECT_TRUE(storedUpper->notDisplayList);

    const auto storedAround = stored(around);
    EXPECT_EQ(storedAround->value1, QStringLiteral("<"));
    EXPECT_EQ(storedAround->value2, QStringLiteral(">"));
    EXPECT_FALSE(storedAround->useRegex);

    EXPECT_TRUE(stored(replace)->useRegex);
    EXPECT_EQ(upper->sortNo, 1);
    EXPECT_EQ(around->sortNo, 2);
    EXPECT_EQ(replace->sortNo, 3);
}

TEST_F(TextFormattingStore, ANewRuleFollowsTheLargestSortNoEvenWithGapsBelow)
{
    const auto rule = service.add(QStringLiteral("a"), UPPER, {}, {}, false, false, {});
    service.updateSortNo(rule, 7);
    EXPECT_EQ(stored(rule)->sortNo, 7);
    // With a single rule at 7, counting the rules would give 2; the largest number plus one gives
    // 8.
    EXPECT_EQ(service.add(QStringLiteral("b"), UPPER, {}, {}, false, false, {})->sortNo, 8);
}

TEST_F(TextFormattingStore, SetValuesClearsWhatTheNewTypeDoesNotUseAndKeepsIdentityAndOrder)
{
    const auto rule = service.add(QStringLiteral("replace"), REPLACE, QStringLiteral("a"), QStringLiteral("b"),
                                  true, false, QString());
    // Key and date are copied first, so the comparison still means something if the update changes
    // this same object.
    const QString key = rule->key;
    const QDateTime created = rule->createDate;

    // The callback receives the rule and returns the one to save. setValues changes the rule it is
    // given and returns it, so its result can be passed straight on.
    ASSERT_TRUE(TextFormattingDao::shared().update(rule, [&](const std::shared_ptr<TextFormatting>& r) {
        return service.setValues(r, QStringLiteral("now upper"), UPPER, QStringLiteral("x"), QStringLiteral("y"),
                                 true, true, QString());
    }));
    const auto after = stored(rule);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->key, key);
    EXPECT_EQ(after->createDate, created);
    EXPECT_EQ(after->sortNo, 1);
    EXPECT_EQ(after->name, QStringLiteral("now upper"));
    EXPECT_EQ(after->type, UPPER);
    EXPECT_EQ(after->value1, QString());
    EXPECT_EQ(after->value2, QString());
    EXPECT_FALSE(after->useRegex);
    EXPECT_TRUE(after->notDisplayList);

    // Called outside update, so this checks the object in hand and not the row. The new type keeps
    // value1 but still drops the regular expression flag that was passed as true.
    service.setValues(after, QStringLiteral("each"), EACH_LINE, QStringLiteral("> "), QString(), true, false,
                      QString());
    EXPECT_EQ(after->value1, QStringLiteral("> "));
    EXPECT_FALSE(after->useRegex);
}

TEST_F(TextFormattingStore, ListsAreInSortNoOrderAndHideHiddenRulesOnlyWhenAsked)
{
    const auto first = service.add(QStringLiteral("first"), UPPER, {}, {}, false, false, {});
    const auto hidden = service.add(QStringLiteral("hidden"), UPPER, {}, {}, false, true, {});
    // Its only member is the hidden rule, which the last check of this test relies on.
    const auto third = service.add(QStringLiteral("third"), COMBINATION, {}, {}, false, false, hidden->key);
    // Swap the first and the last, as the manager's up and down buttons do.
    service.updateSortNo(first, 3);
    // Until this call both first and third hold 3, so the store must accept equal sort numbers for
    // a moment. Afterwards the order is third 1, hidden 2, first 3.
    service.updateSortNo(third, 1);

    EXPECT_EQ(names(service.getTextFormattingList(true)),
              (QStringList{QStringLiteral("third"), QStringLiteral("hidden"), QStringLiteral("first")}));
    const Results<TextFormatting> shown = service.getTextFormattingList(false);
    EXPECT_EQ(names(shown), (QStringList{QStringLiteral("third"), QStringLiteral("first")}));

    // Live: a later change shows in a list taken before it.
    service.add(QStringLiteral("fourth"), UPPER, {}, {}, false, false, {});
    // The list had two entries when it was taken; the fourth rule is visible and makes three
    // without a new query here.
    EXPECT_EQ(shown.count(), 3);

    // A hidden rule still works inside a combination.
    EXPECT_EQ(service.format(*third, QStringLiteral("abc")), QStringLiteral("ABC"));
}

TEST_F(TextFormattingStore, DefaultRulesAreCreatedOnceOnAnEmptyStore)
{
    service.createDefaultData();
    // A vector, unlike the live list, does not shrink while the loop further down deletes the
    // rules it holds.
    const auto rules = service.getTextFormattingList(true).toVector();
    ASSERT_EQ(rules.size(), 3u);
    struct Expected {
        const char* nameKey;
        QString value1;
        QString value2;
    };
    const Expected expected[] = {
        {"def.text-formatting1", QStringLiteral("> "), QString()},
        {"def.text-formatting2", QStringLiteral("// "), QString()},
        {"def.text-formatting3", QStringLiteral("\""), QStringLiteral("\"")},
    };
    for (int i = 0; i < 3; ++i) {
        const TextFormatting& rule = *rules[std::size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(rule.name, qtTrId(expected[i].nameKey));
        // qtTrId returns the id itself when it finds no translation, so the comparison above would
        // pass with the text missing. This one would not.
        EXPECT_NE(rule.name, QLatin1String(expected[i].nameKey)) << "English text missing";
        EXPECT_EQ(rule.type, EACH_LINE);
        EXPECT_EQ(rule.value1, expected[i].value1);
        EXPECT_EQ(rule.value2, expected[i].value2);
        EXPECT_FALSE(rule.useRegex);
        EXPECT_FALSE(rule.notDisplayList);
        EXPECT_EQ(rule.combination, QString());
        EXPECT_EQ(rule.sortNo, i + 1);
    }
    // The last line gets a line break even though the input ends without one.
    EXPECT_EQ(service.format(*rules[0], QStringLiteral("a\nb")), QStringLiteral("> a\n> b\n"));

    service.createDefaultData();
    EXPECT_EQ(service.getTextFormattingList(true).count(), 3);

    // Never again once any rule exists, also after the defaults are gone.
    for (const auto& rule : rules)
        TextFormattingDao::shared().deleteObject(rule);
    // The deletions have emptied the store, so this one rule is what keeps the next call from
    // creating the defaults.
    service.add(QStringLiteral("own"), UPPER, {}, {}, false, false, {});
    service.createDefaultData();
    EXPECT_EQ(names(service.getTextFormattingList(true)), QStringList{QStringLiteral("own")});
}

TEST_F(TextFormattingStore, TypesAndConversionsAreListedInOrderWithTheirNames)
{
    const QList<TextFormattingTypeClass> types = service.getTypes();
    ASSERT_EQ(types.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(int(types[i].key), i + 1);
        EXPECT_EQ(types[i].typeName, qtTrId(textFormattingTypeDisplayKey(types[i].key)));
        EXPECT_FALSE(types[i].typeName.startsWith(QLatin1String("tf-type."))) << "English text missing";
    }
    // The loop takes its ids from textFormattingTypeDisplayKey; the first and last are also
    // compared with fixed ids, so a shifted mapping does not go unnoticed.
    EXPECT_EQ(types[0].typeName, qtTrId("tf-type.string-replace"));
    EXPECT_EQ(types[9].typeName, qtTrId("tf-type.delete-new-lines"));

    const QList<ConversionClass> conversions = service.getConversionTypes();
    ASSERT_EQ(conversions.size(), 7);
    const char* keys[] = {"tf-type.lowercase",    "tf-type.uppercase",    "tf-type.halfwidth",
                          "tf-type.fullwidth",    "tf-type.tab-to-space", "tf-type.space-to-tab",
                          "tf-type.delete-new-lines"};
    for (int i = 0; i < 7; ++i) {
        // Conversions have their own numbering from 1: upper case is 2 here but 5 as a rule type.
        EXPECT_EQ(int(conversions[i].key), i + 1);
        EXPECT_EQ(conversions[i].typeName, qtTrId(keys[i]));
    }
}

TEST_F(TextFormattingStore, ACombinationAppliesItsMembersInTheListedOrder)
{
    const auto upper = service.add(QStringLiteral("A"), UPPER, {}, {}, false, false, {});
    const auto q = service.add(QStringLiteral("B"), AROUND, QStringLiteral("q"), QStringLiteral("q"), false, false,
                               {});
    // A lower case q shows the order: x becomes X and then qXq, while the reverse order gives qxq
    // and then QXQ.
    EXPECT_EQ(service.format(*combinationOf({upper->key, q->key}), QStringLiteral("x")), QStringLiteral("qXq"));
    EXPECT_EQ(service.format(*combinationOf({q->key, upper->key}), QStringLiteral("x")), QStringLiteral("QXQ"));
    // The same member twice is applied twice.
    EXPECT_EQ(service.format(*combinationOf({q->key, q->key}), QStringLiteral("x")), QStringLiteral("qqxqq"));
}

TEST_F(TextFormattingStore, ACombinationSkipsMissingMembersAndReadsEditedOnes)
{
    const auto upper = service.add(QStringLiteral("A"), UPPER, {}, {}, false, false, {});
    const auto q = service.add(QStringLiteral("B"), AROUND, QStringLiteral("q"), QStringLiteral("q"), false, false,
                               {});
    // The empty and the unknown key stand in the middle, so the result shows that the members
    // after them still run.
    const auto combination = combinationOf({upper->key, QString(), QStringLiteral("NO-SUCH-KEY"), q->key});
    EXPECT_EQ(service.format(*combination, QStringLiteral("x")), QStringLiteral("qXq"));

    // Only the member is saved, not the combination, so the next result can change only if members
    // are read while formatting.
    TextFormattingDao::shared().update(q, [&](const std::shared_ptr<TextFormatting>& r) {
        return service.setValues(r, r->name, AROUND, QStringLiteral("<"), QStringLiteral(">"), false, false, {});
    });
    EXPECT_EQ(service.format(*combination, QStringLiteral("x")), QStringLiteral("<X>"));

    // The deleted rule's key stays in the combination and is now skipped like an unknown one.
    TextFormattingDao::shared().deleteObject(upper);
    EXPECT_EQ(service.format(*combination, QStringLiteral("x")), QStringLiteral("<x>"));

    EXPECT_EQ(service.format(*combinationOf({}), QStringLiteral("x y")), QStringLiteral("x y"));
}

TEST_F(TextFormattingStore, ACombinationGoesOnPastAMemberThatRunsOutOfTime)
{
    const auto slow = service.add(QStringLiteral("slow"), REPLACE, slowPatterns::replacement, QStringLiteral("X"),
                                  true, false, {});
    const auto upper = service.add(QStringLiteral("upper"), UPPER, {}, {}, false, false, {});
    const auto combination = combinationOf({slow->key, upper->key, slow->key});
    // No X from the slow rule is expected: a member that runs out of time hands on the text it was
    // given. Its second place, at the end, shows that the upper case made before it is not lost.
    EXPECT_EQ(service.format(*combination, slowPatterns::replacementText), slowPatterns::replacementText.toUpper());
}

TEST_F(TextFormattingStore, ACombinationThatReachesItselfSkipsTheCycleInsteadOfRecursing)
{
    const auto q = service.add(QStringLiteral("q"), AROUND, QStringLiteral("q"), QStringLiteral("q"), false, false,
                               {});
    const auto upper = service.add(QStringLiteral("up"), UPPER, {}, {}, false, false, {});

    // Lists itself between two members.
    const auto self = combinationOf({});
    // A rule has its key only once it is added, so it is created empty and given its own key
    // afterwards.
    TextFormattingDao::shared().update(self, [&](const std::shared_ptr<TextFormatting>& r) {
        r->combination = QStringList{q->key, r->key, q->key}.join(QLatin1Char(','));
        return r;
    });
    // The inner mention of itself is skipped and both neighbours run: x, qxq, qqxqq. The rule is
    // looked up again so that it carries the edited list.
    EXPECT_EQ(service.format(*stored(self), QStringLiteral("x")), QStringLiteral("qqxqq"));

    // Two combinations listing each other: each applies the other once.
    const auto outer = combinationOf({});
    const auto inner = combinationOf({outer->key, upper->key});
    TextFormattingDao::shared().update(outer, [&](const std::shared_ptr<TextFormatting>& r) {
        r->combination = QStringList{q->key, inner->key}.join(QLatin1Char(','));
        return r;
    });
    // outer: q, then inner (outer skipped, then upper).
    EXPECT_EQ(service.format(*stored(outer), QStringLiteral("x")), QStringLiteral("QXQ"));
    // inner: outer (q, inner skipped), then upper.
    EXPECT_EQ(service.format(*stored(inner), QStringLiteral("x")), QStringLiteral("QXQ"));

    // A combination of a non-cyclic combination applies it as a member.
    const auto nested = combinationOf({combinationOf({q->key})->key, upper->key});
    // The inner combination gives qxq, then upper case makes QXQ; only a cycle is skipped, not
    // nesting as such.
    EXPECT_EQ(service.format(*nested, QStringLiteral("x")), QStringLiteral("QXQ"));
}

TEST_F(TextFormattingStore, AnUnsavedRuleIsAppliedAsTheRuleEditorBuildsIt)
{
    // Never added, so it has no row; format must work from the fields alone.
    TextFormatting rule;
    rule.type = REPLACE;
    rule.value1 = QStringLiteral("(\\w+)@(\\w+)");
    rule.value2 = QStringLiteral("$2 at $1");
    rule.useRegex = true;
    // The first group is "me" and the second "home", and the replacement swaps them.
    EXPECT_EQ(service.format(rule, QStringLiteral("me@home")), QStringLiteral("home at me"));
    // Formatting must not save the rule as a side effect.
    EXPECT_EQ(TextFormattingDao::shared().findAll().count(), 0);
}

} // namespace
