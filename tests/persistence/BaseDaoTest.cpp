/*
 * Runs the data-access objects against a temporary database to check storing, reading back,
 * updating, ordering, paging, deleting and finding maxima. A typed suite repeats the same cases
 * for six entities and takes its objects, its change and its field comparison from the matching
 * Sample specialization. The plain tests after it cover what concerns one entity or one kind of
 * query. The shared data-access objects work on whichever database is installed, so a test keeps a
 * TemporaryDatabase alive while it uses them, and the test of the state without one resets it
 * first.
 */
#include "persistence/ClipBoardDao.h"
#include "persistence/ExcludeAppDao.h"
#include "persistence/ExcludeTextDao.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroupDao.h"
#include "persistence/TextFormattingDao.h"
#include "support/TemporaryDatabase.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Dates grow with n, which the sorting and paging tests rely on. The base ends in 123 ms and the
// step is 1,001 ms, so the millisecond part differs as well: n = 3 gives 1'700'000'003'126. A
// store that cut dates to whole seconds would therefore fail the comparison.
QDateTime someDate(int n)
{
    return QDateTime::fromMSecsSinceEpoch(1'700'000'000'123LL + n * 1'001LL);
}

// Per entity: its shared data-access object, an object with every field set
// from n, a change of a field, and a comparison of every stored field.
template <class T>
struct Sample;

template <>
struct Sample<ClipBoard> {
    static ClipBoardDao& dao() { return ClipBoardDao::shared(); }
    static std::shared_ptr<ClipBoard> make(int n)
    {
        auto o = std::make_shared<ClipBoard>();
        // The text mixes a line break, a character beyond ASCII and one that takes two UTF-16
        // units, so a loss in encoding shows up in same().
        o->clipData = QStringLiteral("entry %1 ✓ 😀 with\nline break").arg(n);
        o->createDate = someDate(n);
        return o;
    }
    // A change() has to alter a field that same() compares. Otherwise the update tests would pass
    // even if nothing had been written.
    static void change(ClipBoard& o) { o.clipData += QStringLiteral(" changed"); }
    static bool same(const ClipBoard& a, const ClipBoard& b)
    {
        // QDateTime equality compares the moment, not how it is expressed, so a date read back in
        // another time zone still counts as equal.
        return a.key == b.key && a.clipData == b.clipData && a.createDate == b.createDate;
    }
};

template <>
struct Sample<Snippet> {
    static SnippetDao& dao() { return SnippetDao::shared(); }
    static std::shared_ptr<Snippet> make(int n)
    {
        auto o = std::make_shared<Snippet>();
        o->snippet = QStringLiteral("snippet %1").arg(n);
        o->memo = QStringLiteral("memo %1").arg(n);
        // The explicit length of 10 keeps the zero byte and the 0x01 after it; without a length
        // the array would end after the first 8 bytes. The digits of n follow, so n = 3 gives 11
        // bytes.
        o->hotkey = QByteArray("bplist00\0\x01", 10) + QByteArray::number(n);
        o->sortNo = n;
        o->createDate = someDate(n);
        return o;
    }
    // Goes from a value to none, so an update must also be able to remove stored bytes, not just
    // replace them.
    static void change(Snippet& o) { o.hotkey.reset(); }
    static bool same(const Snippet& a, const Snippet& b)
    {
        // The hotkeys are compared as optionals, so none and an empty array count as different.
        return a.key == b.key && a.snippet == b.snippet && a.memo == b.memo && a.hotkey == b.hotkey
            && a.sortNo == b.sortNo && a.createDate == b.createDate;
    }
};

template <>
struct Sample<SnippetGroup> {
    static SnippetGroupDao& dao() { return SnippetGroupDao::shared(); }
    static std::shared_ptr<SnippetGroup> make(int n)
    {
        auto o = std::make_shared<SnippetGroup>();
        o->groupName = QStringLiteral("group %1").arg(n);
        o->sortNo = n;
        o->createDate = someDate(n);
        return o;
    }
    static void change(SnippetGroup& o) { o.groupName = QStringLiteral("renamed"); }
    static bool same(const SnippetGroup& a, const SnippetGroup& b)
    {
        return a.key == b.key && a.groupName == b.groupName && a.sortNo == b.sortNo && a.createDate == b.createDate;
    }
};

template <>
struct Sample<TextFormatting> {
    static TextFormattingDao& dao() { return TextFormattingDao::shared(); }
    static std::shared_ptr<TextFormatting> make(int n)
    {
        auto o = std::make_shared<TextFormatting>();
        o->name = QStringLiteral("rule %1").arg(n);
        // The same for each n. The getMaxValue test further down expects this 999 back.
        o->type = 999;
        o->value1 = QStringLiteral("v1 %1").arg(n);
        o->value2 = QStringLiteral("v2 %1").arg(n);
        // For the non-negative n used here exactly one of the two flags is true: n = 1 sets only
        // notDisplayList, n = 4 only useRegex. Two flags stored in each other's place would be
        // noticed.
        o->useRegex = n % 2 == 0;
        o->notDisplayList = n % 2 == 1;
        o->sortNo = n;
        o->combination = QStringLiteral("A,B");
        o->createDate = someDate(n);
        return o;
    }
    // Flipping works from either start value, so the change is real for odd and even n alike.
    static void change(TextFormatting& o) { o.useRegex = !o.useRegex; }
    static bool same(const TextFormatting& a, const TextFormatting& b)
    {
        return a.key == b.key && a.name == b.name && a.type == b.type && a.value1 == b.value1
            && a.value2 == b.value2 && a.useRegex == b.useRegex && a.notDisplayList == b.notDisplayList
            && a.sortNo == b.sortNo && a.combination == b.combination && a.createDate == b.createDate;
    }
};

template <>
struct Sample<ExcludeText> {
    static ExcludeTextDao& dao() { return ExcludeTextDao::shared(); }
    static std::shared_ptr<ExcludeText> make(int n)
    {
        auto o = std::make_shared<ExcludeText>();
        // Gives "^abc3$" for n = 3. Only the %1 is replaced, and the dollar sign after it stays
        // part of the pattern.
        o->pattern = QStringLiteral("^abc%1$").arg(n);
        o->memo = QStringLiteral("memo %1").arg(n);
        o->sortNo = n;
        o->createDate = someDate(n);
        return o;
    }
    static void change(ExcludeText& o) { o.pattern = QStringLiteral("x"); }
    static bool same(const ExcludeText& a, const ExcludeText& b)
    {
        return a.key == b.key && a.pattern == b.pattern && a.memo == b.memo && a.sortNo == b.sortNo
            && a.createDate == b.createDate;
    }
};

template <>
struct Sample<ExcludeApp> {
    static ExcludeAppDao& dao() { return ExcludeAppDao::shared(); }
    static std::shared_ptr<ExcludeApp> make(int n)
    {
        auto o = std::make_shared<ExcludeApp>();
        o->identifier = QStringLiteral("org.example.app%1").arg(n);
        o->name = QStringLiteral("App %1").arg(n);
        o->createDate = someDate(n);
        return o;
    }
    static void change(ExcludeApp& o) { o.name = QStringLiteral("Other"); }
    static bool same(const ExcludeApp& a, const ExcludeApp& b)
    {
        return a.key == b.key && a.identifier == b.identifier && a.name == b.name && a.createDate == b.createDate;
    }
};

template <class T>
class EveryDao : public ::testing::Test {
protected:
    // The database member is built with the fixture, before SetUp runs, and goes away with it, so
    // no test sees the rows of another. A fatal failure here makes GoogleTest skip the test body,
    // which could do nothing useful without an open database.
    void SetUp() override { ASSERT_TRUE(database.isOpen()); }
    // The typed tests reach this through this->, because their base class depends on the type
    // parameter and an unqualified name would not be looked up there.
    auto& dao() { return Sample<T>::dao(); }
    TemporaryDatabase database;
};

using Entities = ::testing::Types<ClipBoard, Snippet, SnippetGroup, TextFormatting, ExcludeText, ExcludeApp>;
// An entity added to the list needs its own Sample specialization. The general template is only
// declared, so a type without one does not compile.
TYPED_TEST_SUITE(EveryDao, Entities);

TYPED_TEST(EveryDao, ANewObjectHasAnUpperCaseUuidKeyAndTheTimeOfCreation)
{
    // Read before the objects are built, so that createDate has to lie between two readings of the
    // clock.
    const QDateTime before = QDateTime::currentDateTime();
    const TypeParam first;
    const TypeParam second;
    // Matches 36 characters in groups of 8-4-4-4-12, without braces and with upper-case hex digits
    // only. QUuid's default text form has braces and lower-case letters and would not match.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(uuid.match(first.key).hasMatch()) << first.key.toStdString();
    EXPECT_NE(first.key, second.key);
    EXPECT_GE(first.createDate, before);
    EXPECT_LE(first.createDate, QDateTime::currentDateTime());
    EXPECT_EQ(TypeParam::primaryKey(), QStringLiteral("key"));
}

TYPED_TEST(EveryDao, StoresEveryFieldAndReadsItBackAsANewObject)
{
    const auto object = Sample<TypeParam>::make(3);
    ASSERT_TRUE(this->dao().add(object));
    // Both reads happen while the original object is still alive, so a data-access object that
    // handed out a cached instance would be caught by the pointer comparisons below.
    const auto first = this->dao().findByKey(object->key);
    const auto second = this->dao().findByKey(object->key);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(Sample<TypeParam>::same(*first, *object));
    // Identity is the object's: two reads are two objects.
    EXPECT_NE(first, object);
    // Comparing shared pointers compares addresses, not fields. Changing one object that was read
    // must not change another.
    EXPECT_NE(first, second);
    // An empty or unknown key gives an empty pointer, so a caller has to test the result before
    // using it.
    EXPECT_FALSE(this->dao().findByKey(QString()));
    EXPECT_FALSE(this->dao().findByKey(QStringLiteral("NO-SUCH-KEY")));
}

// The key alone decides between inserting and updating: three adds of one object leave one row,
// which holds the last state.
TYPED_TEST(EveryDao, AddingAStoredKeyAgainUpdatesItInPlace)
{
    const auto object = Sample<TypeParam>::make(1);
    ASSERT_TRUE(this->dao().add(object));
    ASSERT_TRUE(this->dao().add(object)); // unchanged: nothing to write
    Sample<TypeParam>::change(*object);
    ASSERT_TRUE(this->dao().add(object));
    EXPECT_EQ(this->dao().findAll().count(), 1);
    EXPECT_TRUE(Sample<TypeParam>::same(*this->dao().findByKey(object->key), *object));
}

TYPED_TEST(EveryDao, UpdateAppliesTheChangeAndStoresWhatItReturns)
{
    const auto object = Sample<TypeParam>::make(1);
    ASSERT_TRUE(this->dao().add(object));
    // The callback changes the object through o and returns it. The comparison below uses the
    // caller's own object, so it holds only if update passes that object on instead of a copy.
    EXPECT_TRUE(this->dao().update(object, [](const std::shared_ptr<TypeParam>& o) {
        Sample<TypeParam>::change(*o);
        return o;
    }));
    EXPECT_TRUE(Sample<TypeParam>::same(*this->dao().findByKey(object->key), *object));

    // A change that gives no object stores nothing.
    const auto stored = this->dao().findByKey(object->key);
    // Returning nullptr is how a callback calls the update off, and update reports this as false.
    // Adding a null pointer is likewise refused with false.
    EXPECT_FALSE(this->dao().update(stored, [](const std::shared_ptr<TypeParam>&) { return nullptr; }));
    EXPECT_FALSE(this->dao().add(nullptr));
}

TYPED_TEST(EveryDao, FindAllIsInPrimaryKeyOrderAndLive)
{
    // Taken while the table is still empty and kept through the writes below, which is what makes
    // the later count of 5 a proof that the result is live.
    auto all = this->dao().findAll();
    EXPECT_EQ(all.count(), 0);
    EXPECT_FALSE(all.first());
    QStringList keys;
    for (int n = 0; n < 5; ++n) {
        const auto object = Sample<TypeParam>::make(n);
        // The keys are random, so the order of insertion matches the key order by chance only once
        // in 120 runs (5! orders of five keys).
        keys.append(object->key);
        ASSERT_TRUE(this->dao().add(object));
    }
    // The same result set sees the writes made after it was taken.
    EXPECT_EQ(all.count(), 5);
    // Sorting compares code units. For keys made of digits, A to F and hyphens this is the same as
    // comparing bytes.
    keys.sort();
    QStringList found;
    for (const auto& object : all.toVector())
        found.append(object->key);
    EXPECT_EQ(found, keys);
    EXPECT_EQ(all.first()->key, keys.first());
    EXPECT_EQ(all.at(4)->key, keys.last());
    // With 5 elements the valid indexes are 0 to 4. An index past the end or below zero gives an
    // empty pointer.
    EXPECT_FALSE(all.at(5));
    EXPECT_FALSE(all.at(-1));
}

TYPED_TEST(EveryDao, FirstKeyIsTheKeyOfTheFirstElementInEveryOrder)
{
    // With no element there is no key, and the result is nullopt, not an empty string.
    EXPECT_EQ(this->dao().findAll().firstKey(), std::nullopt);
    for (int n = 0; n < 5; ++n)
        ASSERT_TRUE(this->dao().add(Sample<TypeParam>::make(n)));
    // Covers the primary key order, both directions of a sorted order and a field that does not
    // exist. The last one matches nothing, so there both first() and firstKey() must come back
    // empty.
    for (const auto& results : {this->dao().findAll(), this->dao().findAllSorted(u"createDate", false),
                                this->dao().findAllSorted(u"createDate", true),
                                this->dao().findAllSorted(u"noSuchField", true)}) {
        const auto first = results.first();
        // The expected value comes from first(), so the test demands that the two agree without
        // having to know which of the random keys leads.
        EXPECT_EQ(results.firstKey(), first ? std::optional<QString>(first->key) : std::nullopt);
    }
}

TYPED_TEST(EveryDao, DeletesOneAllOrInsideAWriteBlock)
{
    std::vector<std::shared_ptr<TypeParam>> objects;
    for (int n = 0; n < 4; ++n) {
        objects.push_back(Sample<TypeParam>::make(n));
        ASSERT_TRUE(this->dao().add(objects.back()));
    }
    EXPECT_TRUE(this->dao().deleteObject(objects[0]));
    EXPECT_FALSE(this->dao().findByKey(objects[0]->key));
    // deleteInTransaction and deleteAll are called inside a write() block, while deleteObject
    // above is called on its own. Here the result comes from write(), so that is the value to
    // check.
    EXPECT_TRUE(this->dao().write([&] { this->dao().deleteInTransaction(objects[1]); }));
    EXPECT_FALSE(this->dao().findByKey(objects[1]->key));
    // Two of the four objects are left, which shows that the single deletions took only their own
    // row.
    EXPECT_EQ(this->dao().findAll().count(), 2);
    EXPECT_TRUE(this->dao().write([&] { this->dao().deleteAll(); }));
    EXPECT_EQ(this->dao().findAll().count(), 0);
}

TEST(ClipBoardDao, ClearAllEmptiesTheHistoryAndNothingElse)
{
    TemporaryDatabase database;
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(ClipBoardDao::shared().add(Sample<ClipBoard>::make(n)));
    // One row in each of two other tables serves as a witness: a clearAll that reached beyond the
    // clipboard table would bring these counts to 0.
    ASSERT_TRUE(SnippetDao::shared().add(Sample<Snippet>::make(1)));
    ASSERT_TRUE(ExcludeAppDao::shared().add(Sample<ExcludeApp>::make(1)));
    EXPECT_TRUE(ClipBoardDao::shared().clearAll());
    EXPECT_EQ(ClipBoardDao::shared().findAll().count(), 0);
    EXPECT_EQ(SnippetDao::shared().findAll().count(), 1);
    EXPECT_EQ(ExcludeAppDao::shared().findAll().count(), 1);
}

TEST(ClipBoardDao, KeepsCreateDateToTheMillisecondAndSortsByIt)
{
    TemporaryDatabase database;
    const QDateTime base = QDateTime::fromString(QStringLiteral("2025-01-02T08:05:09.123Z"), Qt::ISODateWithMs);
    std::vector<std::shared_ptr<ClipBoard>> entries;
    // One millisecond apart, added out of order.
    for (int offset : {2, 0, 3, 1}) {
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = QString::number(offset);
        entry->createDate = base.addMSecs(offset);
        ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    }
    auto newestFirst = ClipBoardDao::shared().findAllSorted(u"createDate", false);
    QStringList order;
    for (const auto& entry : newestFirst.toVector())
        order.append(entry->clipData);
    EXPECT_EQ(order, (QStringList{"3", "2", "1", "0"}));
    EXPECT_EQ(newestFirst.first()->createDate, base.addMSecs(3));
    EXPECT_EQ(ClipBoardDao::shared().findAllSorted(u"createDate", true).first()->clipData, QStringLiteral("0"));
}

TEST(ClipBoardDao, EntriesWithTheSameDateKeepOneStableOrder)
{
    TemporaryDatabase database;
    // Read once and shared by all 30 entries, so createDate alone gives no order and something
    // else has to settle it.
    const QDateTime date = QDateTime::currentDateTime();
    for (int n = 0; n < 30; ++n) {
        auto entry = std::make_shared<ClipBoard>();
        entry->clipData = QString::number(n);
        entry->createDate = date;
        ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    }
    const auto sorted = ClipBoardDao::shared().findAllSorted(u"createDate", false);
    QStringList whole;
    for (const auto& e : sorted.toVector())
        whole.append(e->key);
    QStringList paged;
    // Offsets 0, 7, 14, 21 and 28 give four pages of 7 and a last one of 2. If ties were settled
    // differently from one read to the next, a page could repeat an entry or leave one out, and
    // the joined pages would differ from the whole list.
    for (qint64 offset = 0; offset < 30; offset += 7) {
        for (const auto& e : sorted.slice(offset, 7))
            paged.append(e->key);
    }
    EXPECT_EQ(paged, whole);
}

TEST(ClipBoardDao, SlicesPagesOutOfTheSortedHistory)
{
    TemporaryDatabase database;
    for (int n = 0; n < 45; ++n)
        ASSERT_TRUE(ClipBoardDao::shared().add(Sample<ClipBoard>::make(n)));
    const auto newest = ClipBoardDao::shared().findAllSorted(u"createDate", false);
    ASSERT_EQ(newest.count(), 45);
    const auto page1 = newest.slice(0, 20);
    ASSERT_EQ(page1.size(), 20u);
    // make(44) builds a new object with a key of its own, so only the texts can be compared. Entry
    // 44 has the latest date and comes first in descending order.
    EXPECT_EQ(page1.front()->clipData, Sample<ClipBoard>::make(44)->clipData);
    // A page that runs past the end is cut short: of 45 entries, offset 40 leaves 5, and the last
    // of these is the oldest, entry 0.
    const auto page3 = newest.slice(40, 20);
    ASSERT_EQ(page3.size(), 5u);
    EXPECT_EQ(page3.back()->clipData, Sample<ClipBoard>::make(0)->clipData);
    // An offset at or past the end, a length of zero and a negative offset all give an empty page,
    // so a caller can page on until nothing comes back.
    EXPECT_TRUE(newest.slice(45, 20).empty());
    EXPECT_TRUE(newest.slice(100, 20).empty());
    EXPECT_TRUE(newest.slice(0, 0).empty());
    EXPECT_TRUE(newest.slice(-1, 5).empty());
}

TEST(ClipBoardDao, FirstKeyFollowsTheFilterAndTheOrder)
{
    TemporaryDatabase database;
    const QDateTime date = QDateTime::currentDateTime();
    QStringList keys;
    for (int n = 0; n < 6; ++n) {
        auto entry = std::make_shared<ClipBoard>();
        // Entries 1, 3 and 5 share the text "odd", while the even ones each have their own, so the
        // filter below matches exactly three rows.
        entry->clipData = n % 2 ? QStringLiteral("odd") : QStringLiteral("even %1").arg(n);
        entry->createDate = date.addSecs(n);
        keys.append(entry->key);
        ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    }
    ClipBoardDao& dao = ClipBoardDao::shared();
    EXPECT_EQ(dao.findAllSorted(u"createDate", false).firstKey(), keys[5]);
    EXPECT_EQ(dao.findAllSorted(u"createDate", true).firstKey(), keys[0]);
    const auto odd = dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, QStringLiteral("odd"));
    // The filtered result starts from findAll, which is in key order. Its first element is
    // therefore the smallest of the three random keys and not the entry written first, which is
    // why the expected keys are sorted here.
    QStringList oddKeys = {keys[1], keys[3], keys[5]};
    oddKeys.sort();
    EXPECT_EQ(odd.firstKey(), oddKeys.first()); // the smallest key
    EXPECT_EQ(dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, QStringLiteral("none")).firstKey(),
              std::nullopt);
    // A default-constructed result has no query behind it and must still answer.
    EXPECT_EQ(Results<ClipBoard>().firstKey(), std::nullopt);
}

TEST(SnippetDao, TellsANoneHotKeyFromAnEmptyOne)
{
    TemporaryDatabase database;
    // Three states have to survive storage: no value, a value of length zero, and bytes that
    // include 0x00 and 0xff. The second is the delicate one, since it must come back as present
    // although it holds nothing.
    for (const std::optional<QByteArray>& hotkey :
         {std::optional<QByteArray>(), std::optional<QByteArray>(QByteArray()),
          std::optional<QByteArray>(QByteArray("\0\xff\x01", 3))}) {
        auto snippet = std::make_shared<Snippet>();
        snippet->hotkey = hotkey;
        ASSERT_TRUE(SnippetDao::shared().add(snippet));
        const auto read = SnippetDao::shared().findByKey(snippet->key);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->hotkey.has_value(), hotkey.has_value());
        EXPECT_EQ(read->hotkey, hotkey);
    }
}

TEST(BaseDao, TextsKeepEveryCharacter)
{
    TemporaryDatabase database;
    // QStringLiteral takes its length from the literal, so the zero character is inside the string
    // and does not end it. Storage that stopped there would return just "nul". The quotes and the
    // SQL text would break a statement put together from strings.
    const QString tricky = QStringLiteral("nul\u0000inside, 'quotes' \"double\" -- ; DROP TABLE \"ClipBoard\"; 😀\r\n");
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = tricky;
    ASSERT_TRUE(ClipBoardDao::shared().add(entry));
    EXPECT_EQ(ClipBoardDao::shared().findByKey(entry->key)->clipData, tricky);
    // The table still exists and holds its one row, so the SQL inside the text was stored and not
    // run.
    EXPECT_EQ(ClipBoardDao::shared().findAll().count(), 1);
}

// One run of the parameterized test: the sortNo values to store and the maximum expected from
// them.
struct MaxCase {
    std::vector<qint64> values;
    qint64 expected;
};

class GetMaxValue : public ::testing::TestWithParam<MaxCase> {
protected:
    TemporaryDatabase database;
};

TEST_P(GetMaxValue, OfSortNoIsTheLargestOrZero)
{
    // The same values go into two tables, so the result is checked for two entities. With an empty
    // list the loop does not run and both tables stay empty.
    for (qint64 value : GetParam().values) {
        auto text = std::make_shared<ExcludeText>();
        text->sortNo = value;
        ASSERT_TRUE(ExcludeTextDao::shared().add(text));
        auto group = std::make_shared<SnippetGroup>();
        group->sortNo = value;
        ASSERT_TRUE(SnippetGroupDao::shared().add(group));
    }
    EXPECT_EQ(ExcludeTextDao::shared().getMaxValue(u"sortNo"), GetParam().expected);
    EXPECT_EQ(SnippetGroupDao::shared().getMaxValue(u"sortNo"), GetParam().expected);
}

// Zero is the answer for an empty table, not a lower bound: -5 and -3 give -3. The list 1, 7, 3
// has its maximum in the middle, so neither the first nor the last row written would do.
INSTANTIATE_TEST_SUITE_P(Tables, GetMaxValue,
                         ::testing::Values(MaxCase{{}, 0}, MaxCase{{7}, 7}, MaxCase{{1, 7, 3}, 7},
                                           MaxCase{{-5, -3}, -3}, MaxCase{{0, 0}, 0}));

// A plain test can share this name with the parameterized suite, because GoogleTest registers that
// one as Tables/GetMaxValue.
TEST(GetMaxValue, OfAFieldThatIsNoIntegerIsZero)
{
    TemporaryDatabase database;
    auto rule = Sample<TextFormatting>::make(4);
    ASSERT_TRUE(TextFormattingDao::shared().add(rule));
    EXPECT_EQ(TextFormattingDao::shared().getMaxValue(u"sortNo"), 4);
    EXPECT_EQ(TextFormattingDao::shared().getMaxValue(u"type"), 999);
    // The first four are real fields of other types. With n = 4 useRegex is true, so a flag taken
    // for the integer 1 would be caught. The last two are no fields at all and must give 0 as
    // well.
    for (const char16_t* path : {u"name", u"createDate", u"useRegex", u"key", u"nonsense", u"sortNo) FROM x; --"})
        EXPECT_EQ(TextFormattingDao::shared().getMaxValue(path), 0);
}

TEST(FindAllSorted, SortsTextsForReadersAndTakesOnlyTheEntitysOwnFields)
{
    TemporaryDatabase database;
    // By UTF-8 bytes these would come out as C (0x43), a (0x61), b (0x62) and Ä (0xC3 0x84), which
    // differs from the order expected below in the places of both C and Ä.
    for (const char* name : {"b", "C", "a", "Ä"}) {
        auto app = std::make_shared<ExcludeApp>();
        app->name = QString::fromUtf8(name);
        ASSERT_TRUE(ExcludeAppDao::shared().add(app));
    }
    const auto byName = ExcludeAppDao::shared().findAllSorted(u"name", true).toVector();
    QStringList names;
    for (const auto& app : byName)
        names.append(app->name);
    // As people read them, not by byte values (which would put "C" first).
    EXPECT_EQ(names, (QStringList{"a", "Ä", "b", "C"}));
    EXPECT_EQ(ExcludeAppDao::shared().findAllSorted(u"name", false).first()->name, QStringLiteral("C"));
    // A field of another entity, or SQL, is no key path: nothing matches.
    EXPECT_EQ(ExcludeAppDao::shared().findAllSorted(u"sortNo", true).count(), 0);
    // A refused path gives an empty result and not the rows in some other order, so a mistyped
    // field name looks like an empty table to the caller. The count of 4 after it shows that
    // nothing was dropped.
    EXPECT_EQ(ExcludeAppDao::shared().findAllSorted(u"name; DROP TABLE \"ExcludeApp\"", true).count(), 0);
    EXPECT_EQ(ExcludeAppDao::shared().findAll().count(), 4);
}

TEST(SharedDaos, WithoutADatabaseFindNothingAndWriteNothing)
{
    // Leaves the shared data-access objects without a database, whatever ran before.
    SharedDatabase::reset();
    auto entry = std::make_shared<ClipBoard>();
    bool ran = false;
    // Reads look the same as on an empty table. Only the false from the write calls tells a caller
    // that nothing can be stored.
    EXPECT_EQ(ClipBoardDao::shared().findAll().count(), 0);
    EXPECT_FALSE(ClipBoardDao::shared().findByKey(entry->key));
    EXPECT_EQ(SnippetDao::shared().getMaxValue(u"sortNo"), 0);
    EXPECT_FALSE(ClipBoardDao::shared().add(entry));
    EXPECT_FALSE(ClipBoardDao::shared().update(entry, [](const auto& e) { return e; }));
    EXPECT_FALSE(ClipBoardDao::shared().deleteObject(entry));
    EXPECT_FALSE(ClipBoardDao::shared().clearAll());
    // Without a database the block is not even entered, so code inside write() may count on having
    // one.
    EXPECT_FALSE(ClipBoardDao::shared().write([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(SharedDaos, FollowTheInstalledDatabase)
{
    // Declared outside the inner scope so that its key can still be looked up after the first
    // database is gone.
    auto entry = std::make_shared<ClipBoard>();
    {
        TemporaryDatabase first;
        // The same shared object serves both databases. It must look up the installed connection
        // anew, because one kept from the first database would be stale after the inner scope
        // ends.
        ClipBoardDao& dao = ClipBoardDao::shared();
        ASSERT_TRUE(dao.add(entry));
        EXPECT_EQ(dao.database(), first.connection());
        EXPECT_EQ(&dao, &ClipBoardDao::shared());
    }
    TemporaryDatabase second;
    EXPECT_EQ(ClipBoardDao::shared().database(), second.connection());
    // The entry was stored in the first database only, so finding it here would mean that the old
    // connection is still in use.
    EXPECT_FALSE(ClipBoardDao::shared().findByKey(entry->key));
}

} // namespace
