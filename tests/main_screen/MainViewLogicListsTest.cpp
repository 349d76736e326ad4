// The popup's lists as the controller builds them: history pages, search,
// queue pages, snippet groups, tool tips, and what a reload does to the
// selection.
#include "main_screen/MainViewLogic.h"

#include "common/LocalisedConstants.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "persistence/SnippetGroupDao.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using ModeTypes = MainViewLogic::ModeTypes;

// Both ends are included, so 1 to 3 gives three texts; a "from" above "to" gives an empty list.
QStringList rowTexts(const QString& prefix, int from, int to)
{
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts.append(QStringLiteral("%1 %2").arg(prefix).arg(i));
    return texts;
}

// The printed rows of a page whose texts are "<prefix> from" .. "<prefix> to".
QStringList printedRows(const QString& prefix, int from, int to)
{
    // Labels belong to the row on the page, not to the entry, so they restart at "1" whatever
    // "from" is: "entry", 41, 45 gives "1: entry 41" to "5: entry 45". The range may span 25 rows
    // at most, one for each label here; a full page of 20 ends at "j".
    const QStringList labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "a", "b", "c", "d", "e",
                                "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"};
    QStringList rows;
    for (int i = from; i <= to; ++i)
        rows.append(QStringLiteral("%1: %2 %3").arg(labels[i - from], prefix).arg(i));
    return rows;
}

// Selects the row, from 1, and no other.
void selectOnly(const MainViewLogic::Rows& rows, int row)
{
    // Rows count from 1 here while the vector counts from 0, hence the added one. Every other row
    // is set to false as well, so a selection left by an earlier step cannot survive; row 0 would
    // clear them all.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setSelectedRow(int(i) + 1 == row);
}

class MainViewLogicLists : public ::testing::Test {
protected:
    // Opens the popup afresh, with the reload and both reset flags on. The tests call it after
    // filling the store and again wherever they need a second opening.
    void show() { h.logic.showWindow(true, true, true, false, false); }

    MainViewLogicHarness h;
};

// History pages ------------------------------------------------------------

struct PageCase {
    // The page is the one asked for, which may lie past the end. The counts and line numbers are
    // those expected once the controller has settled on a page it really has.
    const char* name;
    int entries;
    int page;
    qint64 pageCount;
    qint64 first;
    qint64 last;
    int firstShown; // 0: no rows
    int lastShown;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class HistoryPages : public MainViewLogicLists, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HistoryPages, ShowTheirEntriesLabelledFromOne)
{
    const PageCase& c = GetParam();
    h.addHistory(c.entries);
    // The opening goes back to page 1, so the page under test has to be chosen after it.
    show();
    h.logic.showClipBoardPage(c.page);
    EXPECT_EQ(h.model().clipBoardTotal(), c.entries);
    EXPECT_EQ(h.logic.pageCount(), c.pageCount);
    // Asks about the page the model ended on, not the one requested. Page 7 of 45 entries becomes
    // page 3, whose lines run from 41 to 45; with the requested page the clamping would go
    // untested.
    EXPECT_EQ(h.logic.pageFirstLineNo(h.model().clipBoardPage()), c.first);
    EXPECT_EQ(h.logic.pageLastLineNo(h.model().clipBoardPage()), c.last);
    EXPECT_EQ(h.shownTexts(), c.firstShown ? printedRows("entry", c.firstShown, c.lastShown) : QStringList());
}

// With 20 rows to a page, 45 entries need three pages and the last holds 5. Exactly 40 must give
// two, without an empty third, and an empty history has no pages and line numbers 0 to 0.
// GoogleTest builds the test names from the case names, so these must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryPages,
    ::testing::Values(PageCase{"FirstOf45", 45, 1, 3, 1, 20, 1, 20},
                      PageCase{"LastOf45HoldsFive", 45, 3, 3, 41, 45, 41, 45},
                      PageCase{"FortyMakeTwoPagesOnly", 40, 2, 2, 21, 40, 21, 40},
                      PageCase{"PastTheLastGivesTheLast", 45, 7, 3, 41, 45, 41, 45},
                      PageCase{"Empty", 0, 1, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainViewLogicLists, PagesTurnWithoutWrappingAround)
{
    h.addHistory(45);
    show();
    // On page 1 already, so this must do nothing rather than jump to page 3.
    h.logic.prevPage();
    EXPECT_EQ(h.model().clipBoardPage(), 1);
    h.logic.nextPage();
    h.logic.nextPage();
    EXPECT_EQ(h.model().clipBoardPage(), 3);
    // The third step forward starts on the last page and must stay there, with its five rows still
    // listed.
    h.logic.nextPage();
    EXPECT_EQ(h.model().clipBoardPage(), 3);
    EXPECT_EQ(h.shownTexts(), printedRows("entry", 41, 45));
}

TEST_F(MainViewLogicLists, AHistoryThatShrankUnderItsPageShowsTheLastPage)
{
    h.addHistory(45);
    show();
    h.logic.showClipBoardPage(3);
    // Ascending createDate puts the oldest entries first, and the history lists the newest first,
    // so the ten deleted here are "entry 36" to "entry 45".
    for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", true).slice(0, 10))
        ClipBoardDao::shared().deleteObject(entry);
    // The 35 entries left fill two pages, so page 3 no longer exists. The reload has to step back
    // to page 2 and list 21 to 35 instead of showing an empty page.
    h.logic.reloadData();
    EXPECT_EQ(h.model().clipBoardPage(), 2);
    EXPECT_EQ(h.shownTexts(), printedRows("entry", 21, 35));
}

// Tool tips ------------------------------------------------------------------

TEST_F(MainViewLogicLists, AHistoryToolTipShowsTheCopyTimeTheGroupedLengthAndA400CharacterPreview)
{
    // 1,234 user-perceived characters of two code units each.
    QString text;
    // The letter and its combining accent form one character, so the text is 2,468 code units long
    // while the tip must count 1,234.
    for (int i = 0; i < 1234; ++i)
        text += QStringLiteral("e\u0301");
    auto entry = std::make_shared<ClipBoard>();
    entry->clipData = text;
    // A fixed time with single-digit minutes and seconds past noon, so that the padding zeros and
    // the 24-hour clock both show in the tip.
    entry->createDate = QDateTime(QDate(2024, 1, 31), QTime(13, 5, 9));
    ClipBoardDao::shared().add(entry);
    show();

    ASSERT_EQ(h.model().listDataClipBoard().size(), 1u);
    const QString tooltip = h.model().listDataClipBoard().front()->tooltipContent();
    // The preview is cut after 400 characters, not code units, which here means 800 units; a cut
    // at 400 units would keep only half of it.
    EXPECT_EQ(tooltip, MAIN_CLIPBOARD_TOOLTIP.arg(QStringLiteral("2024/01/31 13:05:09"), QStringLiteral("1,234"),
                                                  text.left(800)));
    // Repeats the beginning as a literal, because the comparison above takes its layout from the
    // shared constant and would follow any change to it.
    EXPECT_TRUE(tooltip.startsWith(QStringLiteral("2024/01/31 13:05:09\n1,234 "))) << tooltip.left(40).toStdString();
}

// An empty memo stands for a snippet without one: its row and tip then come from the text alone.
struct SnippetRowCase {
    const char* name;
    const char* memo;
    QString text;
    QString shown;
    QString tooltip;
};

void PrintTo(const SnippetRowCase& c, std::ostream* out)
{
    *out << c.name;
}

class SnippetRows : public MainViewLogicLists, public ::testing::WithParamInterface<SnippetRowCase> {};

TEST_P(SnippetRows, ShowTheMemoOrTheText)
{
    const SnippetRowCase& c = GetParam();
    const auto group = h.addGroup(QStringLiteral("group"));
    // Goes through the service, with no hot key, so the snippet is stored the way the program
    // stores one.
    h.services.snippetService.addSnippet(group->key, c.text, QString::fromUtf8(c.memo), std::nullopt);
    show();
    // Stops the test here when the list is empty, since front() on an empty vector is undefined.
    ASSERT_EQ(h.model().listDataSnippet().size(), 1u);
    const auto& row = h.model().listDataSnippet().front();
    EXPECT_EQ(row->modeFlg(), RowModeType::snippet);
    EXPECT_EQ(row->printText(), c.shown);
    EXPECT_EQ(row->tooltipContent(), c.tooltip);
}

// Longer than both limits, 200 characters for a row and 400 for a tip, so each cut shows up in the
// comparison.
const QString LongText = QString(500, QLatin1Char('x'));

// A memo replaces the text in the row and heads the tip, above a line of two dashes. Without one
// the row shows the text, with a line break written as a backslash and an n so that it stays on
// one line, while the tip keeps the real break. The limits of 200 and 400 count the text only, not
// the label or the memo.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnippetRows,
    ::testing::Values(SnippetRowCase{"WithMemo", "greeting", LongText, QStringLiteral("1: greeting"),
                                     QStringLiteral("greeting\n--\n") + LongText.left(400)},
                      SnippetRowCase{"WithoutMemo", "", QStringLiteral("hello\nthere"),
                                     QStringLiteral("1: hello\\nthere"), QStringLiteral("hello\nthere")},
                      SnippetRowCase{"LongWithoutMemo", "", LongText, QStringLiteral("1: ") + LongText.left(200),
                                     LongText.left(400)}),
    [](const auto& info) { return std::string(info.param.name); });

// Search -------------------------------------------------------------------

TEST_F(MainViewLogicLists, ASearchFindsItsTextIgnoringCaseFromPageOneOnTheHistoryTab)
{
    // Thirty entries and the three below make 33, enough for a second page to start the search
    // from.
    h.addHistory(rowTexts("entry", 1, 30));
    h.addHistory({QStringLiteral("xABCx"), QStringLiteral("other"), QStringLiteral("abc")});
    show();
    // Leaves page 1 and the history tab on purpose, so that the search has to bring both back.
    h.logic.showClipBoardPage(2);
    h.model().setMode(ModeTypes::snippet);
    h.logic.searchTextChanged(); // the reset's empty text, swallowed
    // While this flag is up an empty search text is ignored, so the test makes sure the opening's
    // own event has been used up.
    ASSERT_FALSE(h.logic.ignoreSearchEvent);

    h.model().setSearchBoxText(QStringLiteral("abc"));
    h.logic.searchTextChanged();
    EXPECT_EQ(h.model().mode(), ModeTypes::clipBoard);
    EXPECT_EQ(h.model().clipBoardPage(), 1);
    EXPECT_EQ(h.model().clipBoardTotal(), 2);
    // Matches inside a word and in the other case both count, and the hits keep their history
    // order with labels counted afresh from 1.
    EXPECT_EQ(h.shownTexts(), (QStringList{"1: xABCx", "2: abc"}));
    EXPECT_TRUE(h.selectedLabels().isEmpty());
}

struct SwallowCase {
    const char* name;
    bool reset;         // opened afresh before the debounced change arrives
    const char* typed;  // the search text when it arrives
    bool rebuilt;
};

void PrintTo(const SwallowCase& c, std::ostream* out)
{
    *out << c.name;
}

class SearchAfterReset : public MainViewLogicLists, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SearchAfterReset, SwallowsOnlyTheResetsOwnEmptyText)
{
    const SwallowCase& c = GetParam();
    h.addHistory({QStringLiteral("abc"), QStringLiteral("def")});
    show();
    // Uses up the flag raised by the first opening. From here it is up only if the case opens the
    // popup again.
    h.logic.searchTextChanged();
    if (c.reset)
        show();
    h.model().setSearchBoxText(QString::fromLatin1(c.typed));
    // Created after the opening and the new text, so it counts just the rebuilds caused by the
    // call below.
    QSignalSpy rebuilds(&h.model(), &MainViewObsModel::listDataClipBoardChanged);
    h.logic.searchTextChanged();
    EXPECT_EQ(rebuilds.count(), c.rebuilt ? 1 : 0);
    // The flag comes down in every case, including the one where typed text arrives while it is
    // up; otherwise the user's next clearing of the box would be lost.
    EXPECT_FALSE(h.logic.ignoreSearchEvent);
    // "abc" matches one of the two entries. An empty text lists both, even when the event is
    // swallowed, because the opening has already loaded them.
    EXPECT_EQ(h.model().clipBoardTotal(), *c.typed ? 1 : 2);
}

// An event is dropped only if the flag is up and the text is empty. Typed text gets through with
// the flag up, and an empty text gets through with it down, as when the user clears a search.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchAfterReset,
    ::testing::Values(SwallowCase{"TheResetsEmptyText", true, "", false},
                      // Typed within the debounce after opening: the only change that comes.
                      SwallowCase{"TextTypedRightAfterOpening", true, "abc", true},
                      SwallowCase{"EmptiedByTheUser", false, "", true},
                      SwallowCase{"TypedLater", false, "abc", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainViewLogicLists, OpeningAfterASearchShowsTheWholeHistoryWithAnEmptyDisabledBox)
{
    h.addHistory({QStringLiteral("abc"), QStringLiteral("def")});
    show();
    // Without this the flag from the opening would still be up when the search starts.
    h.logic.searchTextChanged();
    // The box is enabled here so that finding it disabled later proves the second opening did it.
    h.model().setSearchBoxDisabled(false);
    h.model().setSearchBoxText(QStringLiteral("abc"));
    h.logic.searchTextChanged();
    ASSERT_EQ(h.model().clipBoardTotal(), 1);

    show();
    EXPECT_EQ(h.model().searchBoxText(), QString());
    EXPECT_TRUE(h.model().searchBoxDisabled());
    EXPECT_EQ(h.model().clipBoardTotal(), 2);
    // Emptying the box sets off another debounced change, so the flag has to be up again to
    // swallow it.
    EXPECT_TRUE(h.logic.ignoreSearchEvent);
}

// Queue pages --------------------------------------------------------------

TEST_F(MainViewLogicLists, AQueueOf25ShowsTwoPagesInQueueOrder)
{
    h.queue(FIFOModeTypes::fifo, rowTexts("queued", 1, 25));
    show();
    EXPECT_EQ(h.logic.fifoPageCount(), 2);
    // The test never picks a tab, so opening with a queue mode on has to bring the queue into view
    // by itself. Its first 20 texts are listed, oldest first.
    EXPECT_EQ(h.shownTexts(), printedRows("queued", 1, 20));
    EXPECT_EQ(h.model().listDataFIFO().front()->modeFlg(), RowModeType::fifo);
    EXPECT_TRUE(h.model().searchBoxDisabled());
    h.logic.nextFIFOPage();
    EXPECT_EQ(h.shownTexts(), printedRows("queued", 21, 25));
    // Already on page 2, the last, so the page must not move. The two steps back below likewise
    // stop at page 1.
    h.logic.nextFIFOPage();
    EXPECT_EQ(h.model().FIFOPage(), 2);
    h.logic.prevFIFOPage();
    h.logic.prevFIFOPage();
    EXPECT_EQ(h.model().FIFOPage(), 1);
}

TEST_F(MainViewLogicLists, AQueueOfTwentyHasOnePage)
{
    // The exact page size: a count that added a page whenever one was full would give 2.
    h.queue(FIFOModeTypes::fifo, rowTexts("queued", 1, 20));
    show();
    EXPECT_EQ(h.logic.fifoPageCount(), 1);
    // Empties the queue while the popup is open; the page count must fall to 0, not stay at 1.
    h.queue(FIFOModeTypes::fifo, {});
    h.logic.reloadData();
    EXPECT_EQ(h.logic.fifoPageCount(), 0);
    EXPECT_TRUE(h.shownTexts().isEmpty());
}

TEST_F(MainViewLogicLists, InLifoModeTheLastQueuedTextIsRowOne)
{
    // The texts are given in the order they were queued; the one taken next comes first in the
    // list, so the order is reversed.
    h.queue(FIFOModeTypes::lifo, {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    show();
    EXPECT_EQ(h.shownTexts(), (QStringList{"1: third", "2: second", "3: first"}));
}

TEST_F(MainViewLogicLists, ALongQueuedTextShows200CharactersAndItsWholeTextAsToolTip)
{
    const QString text = QString(300, QLatin1Char('q'));
    // Unlike a history or snippet tip, which stops at 400 characters, a queue tip is expected to
    // hold the text in full; only the row is cut.
    h.queue(FIFOModeTypes::fifo, {text});
    show();
    ASSERT_EQ(h.model().listDataFIFO().size(), 1u);
    EXPECT_EQ(h.model().listDataFIFO().front()->printText(), QStringLiteral("1: ") + text.left(200));
    EXPECT_EQ(h.model().listDataFIFO().front()->tooltipContent(), text);
}

TEST_F(MainViewLogicLists, AQueueThatShrankUnderItsPageShowsTheLastPage)
{
    h.queue(FIFOModeTypes::fifo, rowTexts("queued", 1, 25));
    show();
    h.logic.nextFIFOPage();
    ASSERT_EQ(h.model().FIFOPage(), 2);
    // Each call takes one text from the front, so "queued 1" to "queued 6" go and 19 stay. The
    // test asks for no reload: the list has to follow the queue on its own.
    for (int i = 0; i < 6; ++i)
        h.services.fifoService.fifo();
    // The 19 left, labelled from 1 as page 1, not page 2 holding them all.
    EXPECT_EQ(h.model().FIFOPage(), 1);
    EXPECT_EQ(h.shownTexts(), printedRows("queued", 7, 25));
    // One page is left, so a step back must neither move nor lose rows.
    h.logic.prevFIFOPage();
    EXPECT_EQ(h.shownTexts().size(), 19);
}

// Snippet groups -------------------------------------------------------------

TEST_F(MainViewLogicLists, GroupsStepWithoutWrappingAround)
{
    const auto first = h.addGroup(QStringLiteral("first"), {QStringLiteral("one")});
    const auto second = h.addGroup(QStringLiteral("second"), {QStringLiteral("two"), QStringLiteral("three")});
    // A group without snippets, to check that the last step lands on an empty list rather than
    // skipping the group.
    const auto third = h.addGroup(QStringLiteral("third"));
    show();
    ASSERT_EQ(h.model().snippetGroups().size(), 3u);
    EXPECT_EQ(h.model().snippetGroupPage()->key, first->key);
    EXPECT_EQ(h.logic.snippetGroupIndex(*second), 1);
    // A default-made group is not among those listed, and the search by key answers -1 for it.
    EXPECT_EQ(h.logic.snippetGroupIndex(SnippetGroup()), -1);

    h.model().setMode(ModeTypes::snippet);
    h.logic.prevSnippetGroup();
    EXPECT_EQ(h.model().snippetGroupPage()->key, first->key);
    EXPECT_EQ(h.shownTexts(), QStringList{"1: one"});
    h.logic.nextSnippetGroup();
    EXPECT_EQ(h.shownTexts(), (QStringList{"1: two", "2: three"}));
    // From the second group the first call reaches the third and the next one must stay there.
    h.logic.nextSnippetGroup();
    h.logic.nextSnippetGroup();
    EXPECT_EQ(h.model().snippetGroupPage()->key, third->key);
    EXPECT_TRUE(h.shownTexts().isEmpty());
}

TEST_F(MainViewLogicLists, SnippetsShowInTheirGroupsOrder)
{
    const auto group = h.addGroup(QStringLiteral("group"), {QStringLiteral("a"), QStringLiteral("b")});
    const auto snippets = group->snippets.toVector();
    // The number 10 puts "a" behind "b", so a list that went by the order of adding would still
    // show "a" first and fail.
    h.services.snippetService.updateSnippetSortNo(snippets[0], 10);
    show();
    h.model().setMode(ModeTypes::snippet);
    EXPECT_EQ(h.shownTexts(), (QStringList{"1: b", "2: a"}));
}

TEST_F(MainViewLogicLists, AShownGroupDeletedElsewhereGivesWayToTheFirstGroup)
{
    const auto first = h.addGroup(QStringLiteral("first"), {QStringLiteral("one")});
    const auto second = h.addGroup(QStringLiteral("second"), {QStringLiteral("two")});
    show();
    h.logic.nextSnippetGroup();
    ASSERT_EQ(h.model().snippetGroupPage()->key, second->key);
    // Deleted through the DAO, behind the controller's back: the popup still holds the group as
    // its page until the reload.
    ASSERT_TRUE(SnippetGroupDao::shared().deleteObject(SnippetGroupDao::shared().findByKey(second->key)));

    h.logic.reloadData();
    // A null page here would crash the next line, so the test stops first.
    ASSERT_NE(h.model().snippetGroupPage(), nullptr);
    EXPECT_EQ(h.model().snippetGroupPage()->key, first->key);
    h.model().setMode(ModeTypes::snippet);
    EXPECT_EQ(h.shownTexts(), QStringList{"1: one"});

    // Now the last group goes too. With none to fall back on, the page must become null and the
    // list empty.
    ASSERT_TRUE(SnippetGroupDao::shared().deleteObject(SnippetGroupDao::shared().findByKey(first->key)));
    h.logic.reloadData();
    EXPECT_EQ(h.model().snippetGroupPage(), nullptr);
    EXPECT_TRUE(h.shownTexts().isEmpty());
    // Stepping with no group shown has nothing to move to; the test passes if neither call follows
    // the null page.
    h.logic.nextSnippetGroup();
    h.logic.prevSnippetGroup();
}

// Opening and the selection across reloads --------------------------------------

struct ShowCase {
    // Describes one showWindow call made on a popup that is already open on page 2 with rows
    // selected, and what must be left of that state.
    const char* name;
    bool reload;
    bool reset;
    bool focusToFirst;
    int page;             // the history page after showing, from page 2
    const char* selected; // the history row selected, "" none
    const char* selectedSnippet;
};

void PrintTo(const ShowCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShowWindowFlags : public MainViewLogicLists, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowWindowFlags, ResetPagesAndSelectFirstRowsAsAsked)
{
    const ShowCase& c = GetParam();
    // Set before the first opening; the selections made below then replace whatever row that
    // opening chose.
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, c.focusToFirst);
    h.addHistory(45);
    h.addGroup(QStringLiteral("first"), {QStringLiteral("one"), QStringLiteral("two")});
    h.addGroup(QStringLiteral("second"), {QStringLiteral("three")});
    show();
    h.logic.showClipBoardPage(2);
    selectOnly(h.model().listDataClipBoard(), 3);
    selectOnly(h.model().listDataSnippet(), 2);
    // Enabled so that the check below tells a reset, which disables the box, from a call that
    // leaves it alone.
    h.model().setSearchBoxDisabled(false);

    // The two reset flags always go together in these cases.
    h.logic.showWindow(c.reload, c.reset, c.reset, false, false);
    EXPECT_EQ(h.model().clipBoardPage(), c.page);
    EXPECT_EQ(h.model().searchBoxDisabled(), c.reset);
    // Only the list of the tab in view is reported, so the snippet selection is checked after
    // switching tabs.
    EXPECT_EQ(h.selectedLabels(), *c.selected ? QStringList{c.selected} : QStringList());
    h.model().setMode(ModeTypes::snippet);
    EXPECT_EQ(h.selectedLabels(), *c.selectedSnippet ? QStringList{c.selectedSnippet} : QStringList());
}

// First rows are selected only when the setting is on and a reset is asked for. Without a reset
// the page stays at 2, the history row 3 is expected to lose its selection, and the snippet row 2
// to keep it, whether or not the setting or a reload is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowWindowFlags,
    ::testing::Values(
        // The hot key and the tray icon.
        ShowCase{"OpenedAfresh", true, true, false, 1, "", ""},
        ShowCase{"OpenedAfreshOnTheFirstRows", true, true, true, 1, "1", "1"},
        // After a change made in the popup.
        ShowCase{"ReloadedWithoutReset", true, false, false, 2, "", "2"},
        ShowCase{"ReloadedWithoutResetWhenFirstRowsAreAsked", true, false, true, 2, "", "2"},
        // Always display switched on while shown.
        ShowCase{"OnlyBroughtForward", false, false, false, 2, "", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected label is where the selection should be after the captures; an empty one means no
// row is selected.
struct KeptCase {
    const char* name;
    bool focusToFirst;
    int selectedRow; // 1-based, on a full page of 20
    int captures;    // new texts copied meanwhile
    const char* expected;
};

void PrintTo(const KeptCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReloadByCapture : public MainViewLogicLists, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(ReloadByCapture, KeepsTheSelectedEntryWhileItIsListed)
{
    const KeptCase& c = GetParam();
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, c.focusToFirst);
    h.addHistory(30);
    show();
    selectOnly(h.model().listDataClipBoard(), c.selectedRow);
    // Keeps the row as it was before the captures, so that its key can be compared with that of
    // the row selected afterwards.
    const auto chosen = h.model().listDataClipBoard()[size_t(c.selectedRow) - 1];

    for (int i = 0; i < c.captures; ++i)
        h.capture(QStringLiteral("new %1").arg(i));
    ASSERT_EQ(h.model().clipBoardTotal(), 30 + c.captures) << "the visible popup was reloaded";
    EXPECT_EQ(h.selectedLabels(), *c.expected ? QStringList{c.expected} : QStringList());
    const auto selected = h.logic.selectedRow();
    // The entry is still on the page only if its row plus the captures is at most 20. Row 19 with
    // two captures lands on 21, and the row selected then is the first one, a different entry, so
    // its key is not compared.
    if (selected && c.selectedRow + c.captures <= 20) {
        EXPECT_EQ(selected->key(), chosen->key());
    }
}

// Every capture goes on top and pushes the others down by one: row 3 becomes 4. Row 20 moves to
// 21, off the page, and nothing is selected unless the setting asks for the first row. While the
// entry is still listed it wins over that setting.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReloadByCapture,
    ::testing::Values(KeptCase{"MovesDownWithItsEntry", false, 3, 1, "4"},
                      KeptCase{"StaysOnItsEntryRatherThanTheFirstRow", true, 3, 1, "4"},
                      KeptCase{"PushedOffThePageLeavesNone", false, 20, 1, ""},
                      KeptCase{"PushedOffThePageGivesTheFirstRowWhenAsked", true, 19, 2, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainViewLogicLists, AReloadKeepsTheSelectedSnippetAndQueueRow)
{
    h.addGroup(QStringLiteral("group"), {QStringLiteral("one"), QStringLiteral("two")});
    h.queue(FIFOModeTypes::fifo, {QStringLiteral("a"), QStringLiteral("b")});
    show();
    h.model().listDataFIFO()[1]->setSelectedRow(true);
    h.model().listDataSnippet()[1]->setSelectedRow(true);
    // With a queue mode on, the captured text joins the end of the queue and reloads the open
    // popup, so the second rows stay second in both lists.
    h.capture(QStringLiteral("c"));
    ASSERT_EQ(h.model().listDataFIFO().size(), 3u);
    EXPECT_EQ(h.selectedLabels(), QStringList{"2"});
    h.model().setMode(ModeTypes::snippet);
    EXPECT_EQ(h.selectedLabels(), QStringList{"2"});
}

TEST_F(MainViewLogicLists, TurningAPageStartsItWithoutTheOldSelection)
{
    h.addHistory(45);
    h.addGroup(QStringLiteral("group"), {QStringLiteral("one"), QStringLiteral("two")});
    show();
    h.model().listDataClipBoard()[1]->setSelectedRow(true);
    h.model().listDataSnippet()[1]->setSelectedRow(true);
    // Turning the history page clears the selection in the snippet list as well, not just in the
    // list that changed.
    h.logic.nextPage();
    EXPECT_TRUE(h.selectedLabels().isEmpty());
    h.model().setMode(ModeTypes::snippet);
    EXPECT_TRUE(h.selectedLabels().isEmpty());

    // Switched on after the opening, so the page turn has to read the setting at that moment.
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    // Starts the snippet list on row 2, so that ending on row 1 shows the page turn moved it.
    selectOnly(h.model().listDataSnippet(), 2);
    h.model().setMode(ModeTypes::clipBoard);
    h.logic.prevPage();
    EXPECT_EQ(h.selectedLabels(), QStringList{"1"});
    h.model().setMode(ModeTypes::snippet);
    EXPECT_EQ(h.selectedLabels(), QStringList{"1"});
}

} // namespace
