// The popup's key map, presses and wheel turns, through the popup window as
// the X server's events arrive.
#include "main_screen/MainViewLogic.h"

#include "main_screen/MainView.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/SnippetGroup.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "widgets/PPWindow.h"
#include "widgets/SearchTextView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ModeTypes = MainViewLogic::ModeTypes;

// X keycodes of a US keyboard.
constexpr quint32 Key1 = 10;
// The digit row's keycodes run from 10 for 1 to 19 for 0, so 0 comes after 9 and Key1 + 1 is the
// key of 2.
constexpr quint32 Key0 = 19;
constexpr quint32 KeyA = 38;
constexpr quint32 KeyO = 32;
constexpr quint32 KeyP = 33;
constexpr quint32 KeyZ = 52;
constexpr quint32 KeySpace = 65;
constexpr quint32 KeypadEnd = 87; // "1" with NumLock on

// Events are sent straight to the popup window and handled before sendEvent returns, so the tests
// below can check the outcome at once, without waiting.
class MainViewLogicEvents : public ::testing::Test {
protected:
    // 72 is twice the 36 row keys, once plain and once with Ctrl, so that every row a key can name
    // fits on one page. Tests about paging set a smaller count before they fill the lists.
    void SetUp() override { h.setSetting(Settings::CLIP_BOARD_LIST_COUNT.key, 72); }

    void show() { h.logic.showWindow(true, true, true, false, false); }

    // A key as the X server reports it: Qt's key, and the keycode of its place.
    void press(int key, quint32 keycode = 0, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The keycode travels as the event's native scan code, which is what tells the row keys
        // apart when the Qt key is unknown. Tests of named keys leave it at 0.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, keycode, 0, 0);
        QCoreApplication::sendEvent(h.logic.window(), &event);
    }

    // The delta is the vertical angle in Qt's unit, where 120 is one notch of a common wheel.
    // Negative values turn towards the next page, positive ones towards the previous.
    void wheel(int delta)
    {
        const QPointF inside(10, 200);
        QWheelEvent event(inside, h.logic.window()->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(h.logic.window(), &event);
    }

    // Sends the press alone, with no release, so what is tested has to happen on the press. The
    // height is counted in the window's own coordinates.
    void click(int fromTop, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF local(100, fromTop);
        QMouseEvent event(QEvent::MouseButtonPress, local, h.logic.window()->mapToGlobal(local), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(h.logic.window(), &event);
    }

    // The history, a group of snippets and, when a mode is given, the queue,
    // each of `rows` texts; shown on the tab.
    void fill(ModeTypes tab, FIFOModeTypes queue, int rows)
    {
        // The lists are filled before the popup is shown, and the tab is set last, so that the tab
        // asked for is the one in force whatever showing the popup selects.
        h.addHistory(rows);
        QStringList snippets;
        for (int i = 1; i <= rows; ++i)
            snippets.append(QStringLiteral("snippet %1").arg(i));
        h.addGroup(QStringLiteral("group"), snippets);
        // The queue is independent of the tab: a case may have a queue mode on while the snippets
        // are shown.
        if (queue != FIFOModeTypes::none) {
            QStringList texts;
            for (int i = 1; i <= rows; ++i)
                texts.append(QStringLiteral("queued %1").arg(i));
            h.queue(queue, texts);
        }
        show();
        h.model().setMode(tab);
    }

    MainViewLogicHarness h;
};

// Row keys -------------------------------------------------------------------

struct RowKeyCase {
    const char* name;
    ModeTypes tab;
    FIFOModeTypes queue;
    // The place of the key, as an X keycode. The test sends no Qt key with it, so a row found can
    // come only from the place.
    quint32 keycode;
    Qt::KeyboardModifiers modifiers;
    // The length of the list shown, which decides whether the key's row exists.
    int rows;
    const char* pasted; // "": nothing
    // Whether the paste keystroke is expected to be tried. Only the Alt case expects otherwise;
    // its text still has to arrive.
    bool autoPaste = true;
};

void PrintTo(const RowKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test, which TestWithParam would bring in a second time.
class RowKeys : public MainViewLogicEvents, public ::testing::WithParamInterface<RowKeyCase> {};

TEST_P(RowKeys, PasteTheRowOfTheirPlace)
{
    const RowKeyCase& c = GetParam();
    fill(c.tab, c.queue, c.rows);
    // Alt is read from the keyboard when the row is pasted.
    QWindow* handle = h.logic.window()->windowHandle();
    // A widget has a window handle only once its native window exists, which is why the popup is
    // filled and shown first.
    ASSERT_NE(handle, nullptr);
    // The modifiers carried by a directly sent event don't change the application's keyboard
    // state. QTest's press on the window does, so Alt counts as held when the paste asks for it.
    if (c.modifiers.testFlag(Qt::AltModifier))
        QTest::keyPress(handle, Qt::Key_Alt, Qt::AltModifier);
    press(Qt::Key_unknown, c.keycode, c.modifiers);
    // Without the release Alt would stay down in the application's state and invert the pastes of
    // the tests that follow.
    if (c.modifiers.testFlag(Qt::AltModifier))
        QTest::keyRelease(handle, Qt::Key_Alt, Qt::NoModifier);

    // A key without a row must leave everything as it was: no text handed over and the popup still
    // open for another try.
    if (!*c.pasted) {
        EXPECT_TRUE(h.pasted().isEmpty()) << h.pasted().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(h.logic.isWindowVisible());
        return;
    }
    EXPECT_EQ(h.pasted(), QStringList{QString::fromLatin1(c.pasted)});
    EXPECT_FALSE(h.logic.isWindowVisible());
    // The text is recorded with or without the keystroke, so it can't tell the two apart. The
    // queries for the keystroke's permission can: there are some when automatic pasting is tried
    // and none when Alt has turned it off.
    EXPECT_EQ(h.platform.keyStroker.trustQueries() > 0, c.autoPaste) << "automatic pasting as set, or inverted";
}

// The row is the key's position in 1 to 9, 0, a to z, plus 36 with Ctrl. O is 10 + 15 = 25, the
// last of 25 rows, and P is 26, one too many. Ctrl+Z is 36 + 36 = 72, and Ctrl+1 is 37, which a
// list of 36 lacks. A queue mode blocks the row keys on the history tab but not on the snippets.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowKeys,
    ::testing::Values(
        RowKeyCase{"OneIsRowOne", ModeTypes::clipBoard, FIFOModeTypes::none, Key1, {}, 20, "entry 1"},
        RowKeyCase{"ZeroIsRowTen", ModeTypes::clipBoard, FIFOModeTypes::none, Key0, {}, 20, "entry 10"},
        RowKeyCase{"AIsRowEleven", ModeTypes::clipBoard, FIFOModeTypes::none, KeyA, {}, 20, "entry 11"},
        RowKeyCase{"OIsTheLastOf25", ModeTypes::clipBoard, FIFOModeTypes::none, KeyO, {}, 25, "entry 25"},
        RowKeyCase{"PIsPastThe25Rows", ModeTypes::clipBoard, FIFOModeTypes::none, KeyP, {}, 25, ""},
        RowKeyCase{"CtrlOneIsRow37", ModeTypes::clipBoard, FIFOModeTypes::none, Key1, Qt::ControlModifier, 40,
                   "entry 37"},
        RowKeyCase{"CtrlZIsRow72", ModeTypes::clipBoard, FIFOModeTypes::none, KeyZ, Qt::ControlModifier, 72,
                   "entry 72"},
        RowKeyCase{"CtrlOneIsPastThe36Rows", ModeTypes::clipBoard, FIFOModeTypes::none, Key1,
                   Qt::ControlModifier, 36, ""},
        RowKeyCase{"ShiftKeepsTheRow", ModeTypes::clipBoard, FIFOModeTypes::none, KeyA, Qt::ShiftModifier, 20,
                   "entry 11"},
        RowKeyCase{"MetaKeepsTheRow", ModeTypes::clipBoard, FIFOModeTypes::none, KeyA, Qt::MetaModifier, 20,
                   "entry 11"},
        RowKeyCase{"AltKeepsTheRowAndInvertsThePaste", ModeTypes::clipBoard, FIFOModeTypes::none, KeyA,
                   Qt::AltModifier, 20, "entry 11", false},
        RowKeyCase{"AKeypadKeyIsNoRowKey", ModeTypes::clipBoard, FIFOModeTypes::none, KeypadEnd, {}, 20, ""},
        RowKeyCase{"SpaceIsNoRowKey", ModeTypes::clipBoard, FIFOModeTypes::none, KeySpace, {}, 20, ""},
        RowKeyCase{"QueueRowsAreOnlyShown", ModeTypes::clipBoard, FIFOModeTypes::fifo, Key1, {}, 20, ""},
        RowKeyCase{"SnippetRowOne", ModeTypes::snippet, FIFOModeTypes::none, Key1, {}, 20, "snippet 1"},
        RowKeyCase{"SnippetsWhileAQueueModeIsOn", ModeTypes::snippet, FIFOModeTypes::lifo, KeyA, {}, 20,
                   "snippet 11"}),
    [](const auto& info) { return std::string(info.param.name); });

// Named keys -----------------------------------------------------------------

struct ReturnCase {
    const char* name;
    ModeTypes tab;
    FIFOModeTypes queue;
    // The row's number counted from 1, so that 0 is free to mean that no row is selected.
    int selected; // 0: none
    const char* pasted;
};

void PrintTo(const ReturnCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReturnKey : public MainViewLogicEvents, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnKey, PastesTheSelectedRow)
{
    const ReturnCase& c = GetParam();
    fill(c.tab, c.queue, 5);
    // Marks the row directly rather than by arrow keys, so that this test doesn't depend on how
    // the selection moves. The row number becomes an index by taking 1 away: row 3 is element 2.
    if (c.selected)
        h.logic.currentListData()[size_t(c.selected) - 1]->setSelectedRow(true);
    press(Qt::Key_Return);
    // The expected text decides both checks: a paste hides the popup, while an empty text means
    // nothing pasted and the popup still open.
    EXPECT_EQ(h.pasted(), *c.pasted ? QStringList{QString::fromLatin1(c.pasted)} : QStringList());
    EXPECT_EQ(h.logic.isWindowVisible(), !*c.pasted);
}

// A selected queue row behaves like no selection at all: Return neither pastes it nor closes the
// popup.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnKey,
    ::testing::Values(ReturnCase{"HistoryRow", ModeTypes::clipBoard, FIFOModeTypes::none, 3, "entry 3"},
                      ReturnCase{"NothingSelected", ModeTypes::clipBoard, FIFOModeTypes::none, 0, ""},
                      ReturnCase{"QueueRow", ModeTypes::clipBoard, FIFOModeTypes::fifo, 3, ""},
                      ReturnCase{"SnippetRow", ModeTypes::snippet, FIFOModeTypes::none, 2, "snippet 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The keypad's Enter is another Qt key than Return and carries the keypad modifier, so a match on
// Return without modifiers would miss it. With nothing selected, selectNextRow takes the first
// row, hence entry 1.
TEST_F(MainViewLogicEvents, EnterOfTheKeypadPastesLikeReturn)
{
    fill(ModeTypes::clipBoard, FIFOModeTypes::none, 3);
    h.logic.selectNextRow();
    press(Qt::Key_Enter, 104, Qt::KeypadModifier);
    EXPECT_EQ(h.pasted(), QStringList{"entry 1"});
}

TEST_F(MainViewLogicEvents, AQueueMacroKeepsThePopupOpenOnTheFilledQueue)
{
    const auto group = h.addGroup(QStringLiteral("macros"));
    // The two snippets become rows 1 and 2 of the group, in the order they are added; the key
    // presses below rely on that.
    h.services.snippetService.addSnippet(group->key, QStringLiteral("<$TVL_TFIFO/><$TVL_DT>x</TVL_DT><$TVL_DT>y</TVL_DT>"),
                                         QString(), std::nullopt);
    h.services.snippetService.addSnippet(group->key, QStringLiteral("plain"), QString(), std::nullopt);
    show();
    h.model().setMode(ModeTypes::snippet);

    // The first row's text fills a queue instead of being pasted: the popup moves to the history
    // tab, where the queue now stands as x and y, and nothing goes to the clipboard.
    press(Qt::Key_unknown, Key1);
    EXPECT_TRUE(h.logic.isWindowVisible());
    EXPECT_EQ(h.model().mode(), ModeTypes::clipBoard);
    EXPECT_TRUE(h.logic.isFIFOTabActive());
    EXPECT_EQ(h.shownTexts(), (QStringList{"1: x", "2: y"}));
    EXPECT_TRUE(h.pasted().isEmpty());

    // Filling the queue left the snippet tab, so it has to be chosen again. The plain snippet then
    // pastes and closes the popup as usual, which shows that only the macro keeps it open.
    h.model().setMode(ModeTypes::snippet);
    press(Qt::Key_unknown, Key1 + 1);
    EXPECT_FALSE(h.logic.isWindowVisible());
    EXPECT_EQ(h.pasted(), QStringList{"plain"});
}

TEST_F(MainViewLogicEvents, AnEntryDeletedMeanwhileHidesThePopupAndPastesNothing)
{
    fill(ModeTypes::clipBoard, FIFOModeTypes::none, 3);
    // Empties the table through the DAO, behind the back of the popup already shown. Unlike a key
    // past the last row, which leaves the popup open, a row whose entry is gone closes it.
    ASSERT_TRUE(ClipBoardDao::shared().clearAll());
    press(Qt::Key_unknown, Key1);
    EXPECT_FALSE(h.logic.isWindowVisible());
    EXPECT_TRUE(h.pasted().isEmpty());
}

struct TabKeyCase {
    int key;
    ModeTypes tab;
    FIFOModeTypes queue;
    // Whether the key turns the search box on; otherwise it must stay disabled.
    bool enables;
};

class TabKey : public MainViewLogicEvents, public ::testing::WithParamInterface<TabKeyCase> {};

TEST_P(TabKey, EnablesTheSearchBoxUnlessTheQueueIsOn)
{
    fill(GetParam().tab, GetParam().queue, 3);
    // The box has to start disabled, or the check after the key press would pass without the key
    // doing anything.
    ASSERT_TRUE(h.model().searchBoxDisabled());
    press(GetParam().key);
    EXPECT_EQ(h.model().searchBoxDisabled(), !GetParam().enables);
}

// A queue mode keeps the box off on both tabs, the snippets included, although the queue isn't
// what is shown there.
INSTANTIATE_TEST_SUITE_P(Cases, TabKey,
                         ::testing::Values(TabKeyCase{Qt::Key_Tab, ModeTypes::clipBoard, FIFOModeTypes::none, true},
                                           TabKeyCase{Qt::Key_Backtab, ModeTypes::clipBoard, FIFOModeTypes::none, true},
                                           TabKeyCase{Qt::Key_Tab, ModeTypes::clipBoard, FIFOModeTypes::fifo, false},
                                           TabKeyCase{Qt::Key_Tab, ModeTypes::snippet, FIFOModeTypes::none, true},
                                           TabKeyCase{Qt::Key_Tab, ModeTypes::snippet, FIFOModeTypes::lifo, false}));

// The setting swaps the sides of the two tabs, so the same arrow leads to a different tab
// depending on it.
struct ArrowCase {
    bool mainTabToSnippet;
    ModeTypes from;
    int key;
    ModeTypes expected;
};

class TabArrows : public MainViewLogicEvents, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(TabArrows, SelectTheLeftOrTheRightTab)
{
    // Set before the popup is filled and shown, so that the order of the tabs is already decided
    // when the arrow is pressed.
    h.setSetting(Settings::CONF_MAIN_TAB_TO_SNIPPET.key, GetParam().mainTabToSnippet);
    fill(GetParam().from, FIFOModeTypes::none, 3);
    press(GetParam().key);
    EXPECT_EQ(h.model().mode(), GetParam().expected);
}

// With the setting off the history is on the left, with it on the snippets are. The third case
// presses towards the side already shown: the tab stays and doesn't wrap round to the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabArrows,
    ::testing::Values(ArrowCase{false, ModeTypes::snippet, Qt::Key_Left, ModeTypes::clipBoard},
                      ArrowCase{false, ModeTypes::clipBoard, Qt::Key_Right, ModeTypes::snippet},
                      ArrowCase{false, ModeTypes::clipBoard, Qt::Key_Left, ModeTypes::clipBoard},
                      ArrowCase{true, ModeTypes::clipBoard, Qt::Key_Left, ModeTypes::snippet},
                      ArrowCase{true, ModeTypes::snippet, Qt::Key_Right, ModeTypes::clipBoard}));

TEST_F(MainViewLogicEvents, EscapeHidesUnlessAlwaysDisplayIsOn)
{
    fill(ModeTypes::clipBoard, FIFOModeTypes::none, 3);
    // The same key is pressed with the flag on and then off, so the second half proves that it was
    // the flag, and not a lost event, that kept the popup open.
    h.logic.setAlwaysDisplay(true);
    press(Qt::Key_Escape);
    EXPECT_TRUE(h.logic.isWindowVisible());
    h.logic.setAlwaysDisplay(false);
    show();
    press(Qt::Key_Escape);
    EXPECT_FALSE(h.logic.isWindowVisible());
}

// Selection moves --------------------------------------------------------------

struct MoveCase {
    const char* name;
    int rows;
    int selected; // 0: none
    int key;
    // The number of the row selected afterwards, or 0 when there must be none.
    int expected;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name;
}

class SelectionMoves : public MainViewLogicEvents, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SelectionMoves, StayOnTheListShown)
{
    const MoveCase& c = GetParam();
    fill(ModeTypes::clipBoard, FIFOModeTypes::none, c.rows);
    if (c.selected)
        h.logic.currentListData()[size_t(c.selected) - 1]->setSelectedRow(true);
    press(c.key);
    // Compared as a list of labels, so that a move which selects the new row without clearing the
    // old one fails too.
    QStringList expected;
    if (c.expected)
        expected.append(QString::number(c.expected));
    EXPECT_EQ(h.selectedLabels(), expected);
    EXPECT_TRUE(h.pasted().isEmpty());
}

// Nothing wraps at either end. From no selection, Down takes the first row even if it is the only
// one, while Up takes the last but does nothing on a list of one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionMoves,
    ::testing::Values(MoveCase{"UpFromNothingTakesTheLast", 3, 0, Qt::Key_Up, 3},
                      MoveCase{"UpFromNothingOnOneRowDoesNothing", 1, 0, Qt::Key_Up, 0},
                      MoveCase{"DownFromNothingTakesTheFirst", 1, 0, Qt::Key_Down, 1},
                      MoveCase{"DownOnAnEmptyList", 0, 0, Qt::Key_Down, 0},
                      MoveCase{"UpOnTheFirstStays", 3, 1, Qt::Key_Up, 1},
                      MoveCase{"DownOnTheLastStays", 3, 3, Qt::Key_Down, 3},
                      MoveCase{"Down", 3, 1, Qt::Key_Down, 2},
                      MoveCase{"Up", 3, 3, Qt::Key_Up, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Page keys and the wheel --------------------------------------------------------

struct TurnCase {
    const char* name;
    ModeTypes tab;
    FIFOModeTypes queue;
    int key;                 // or, when 0, the wheel's turns:
    std::vector<int> wheel;
    int expected;            // the page or group shown, from page or group 2 of 5
};

void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageTurns : public MainViewLogicEvents, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PageTurns, ShowTheNextOrPreviousPageOrGroup)
{
    const TurnCase& c = GetParam();
    // Ten rows a page makes five pages of the 50 texts, so there is room to turn both ways from
    // page 2. The value replaces the fixture's 72 and must be set before filling.
    h.setSetting(Settings::CLIP_BOARD_LIST_COUNT.key, 10);
    for (int i = 1; i <= 5; ++i)
        h.addGroup(QStringLiteral("group %1").arg(i));
    fill(c.tab, c.queue, 50);
    // The history, the queue and the groups all start at their second place, so each case can be
    // judged by the same numbers whichever of them it shows.
    h.logic.showClipBoardPage(2);
    h.logic.showFIFOPage(2);
    h.logic.showSnippetGroup(h.model().snippetGroups()[1]);

    if (c.key)
        press(c.key);
    // Each delta is an event of its own, so small turns have to be added up across events to make
    // a notch.
    for (int delta : c.wheel)
        wheel(delta);
    // Reads the one list that the keys should have turned: the tab is asked first, then the queue
    // mode. The group's index counts from 0 and gets 1 added to compare like a page number.
    const int shown = c.tab == ModeTypes::snippet ? h.logic.snippetGroupIndex(*h.model().snippetGroupPage()) + 1
                      : c.queue != FIFOModeTypes::none ? h.model().FIFOPage()
                                                      : h.model().clipBoardPage();
    EXPECT_EQ(shown, c.expected);
}

// Eight turns of -15 make -120, exactly one notch; seven make -105 and fall short. The round
// brackets give a count and a value, where braces would make a list of two numbers.
const std::vector<int> EightFifteenths(8, -15);
const std::vector<int> SevenFifteenths(7, -15);

// All start at 2. A single -240 is two notches and leads to 4, while -120 then 120 goes to 3 and
// back to 2. In -60, 60, -60 no run in one direction reaches 120, so the page stays. The last case
// has a queue mode on, yet the wheel turns the group because the snippets are shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageTurns,
    ::testing::Values(
        TurnCase{"PageDown", ModeTypes::clipBoard, FIFOModeTypes::none, Qt::Key_PageDown, {}, 3},
        TurnCase{"PageUp", ModeTypes::clipBoard, FIFOModeTypes::none, Qt::Key_PageUp, {}, 1},
        TurnCase{"ANotchDown", ModeTypes::clipBoard, FIFOModeTypes::none, 0, {-120}, 3},
        TurnCase{"ANotchUp", ModeTypes::clipBoard, FIFOModeTypes::none, 0, {120}, 1},
        TurnCase{"EightFifteenthsMakeANotch", ModeTypes::clipBoard, FIFOModeTypes::none, 0, EightFifteenths, 3},
        TurnCase{"SevenFifteenthsDoNot", ModeTypes::clipBoard, FIFOModeTypes::none, 0, SevenFifteenths, 2},
        TurnCase{"DownThenUp", ModeTypes::clipBoard, FIFOModeTypes::none, 0, {-120, 120}, 2},
        TurnCase{"TwoNotchesAtOnce", ModeTypes::clipBoard, FIFOModeTypes::none, 0, {-240}, 4},
        TurnCase{"TurningBackStartsAfresh", ModeTypes::clipBoard, FIFOModeTypes::none, 0, {-60, 60, -60}, 2},
        TurnCase{"HorizontalOnly", ModeTypes::clipBoard, FIFOModeTypes::none, 0, {0}, 2},
        TurnCase{"QueuePageDown", ModeTypes::clipBoard, FIFOModeTypes::fifo, Qt::Key_PageDown, {}, 3},
        TurnCase{"QueueNotchUp", ModeTypes::clipBoard, FIFOModeTypes::lifo, 0, {120}, 1},
        TurnCase{"GroupPageDown", ModeTypes::snippet, FIFOModeTypes::none, Qt::Key_PageDown, {}, 3},
        TurnCase{"GroupNotchUp", ModeTypes::snippet, FIFOModeTypes::fifo, 0, {120}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainViewLogicEvents, HidingRestartsTheWheelsSum)
{
    h.setSetting(Settings::CLIP_BOARD_LIST_COUNT.key, 10);
    fill(ModeTypes::clipBoard, FIFOModeTypes::none, 50);
    // Half a notch, left over when the popup hides. If it survived, the next -60 would complete
    // -120 and turn to page 2; the page must still be 1. Only the second -60 after showing
    // completes a notch.
    wheel(-60);
    h.logic.hideWindow();
    h.logic.showWindow(false, false, false, false, false);
    wheel(-60);
    EXPECT_EQ(h.model().clipBoardPage(), 1);
    wheel(-60);
    EXPECT_EQ(h.model().clipBoardPage(), 2);
}

// Presses --------------------------------------------------------------------

// A row of the window counted from an edge of the search box, as the main
// view lays it out.
enum class BoxEdge { top, bottom };

struct BandCase {
    BoxEdge edge;
    // Pixels down from the edge; negative is above it.
    int offset;
    FIFOModeTypes queue;
    Qt::MouseButton button;
    bool enables;
};

class SearchBoxBand : public MainViewLogicEvents, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SearchBoxBand, EnablesTheSearchBox)
{
    const BandCase& c = GetParam();
    fill(ModeTypes::clipBoard, c.queue, 3);
    // Taken after the popup is shown, when the layout has placed the box. The geometry is relative
    // to the box's parent while click counts from the window's top, so these exact edges need the
    // two to start at the same height.
    const QRect box = h.logic.contentView()->searchBox()->geometry();
    // QRect's bottom is the last row inside, top + height - 1. An offset of 0 is therefore still
    // in the box at either edge, and 1 below the bottom is the first row outside.
    click((c.edge == BoxEdge::top ? box.top() : box.bottom()) + c.offset, c.button);
    EXPECT_EQ(h.model().searchBoxDisabled(), !c.enables);
}

// Both edges are tested on the last row that counts and the first that doesn't. The two cases at
// offset 5 show that a queue mode or the right button leaves the box disabled.
INSTANTIATE_TEST_SUITE_P(Cases, SearchBoxBand,
                         ::testing::Values(BandCase{BoxEdge::top, -1, FIFOModeTypes::none, Qt::LeftButton, false},
                                           BandCase{BoxEdge::top, 0, FIFOModeTypes::none, Qt::LeftButton, true},
                                           BandCase{BoxEdge::bottom, 0, FIFOModeTypes::none, Qt::LeftButton, true},
                                           BandCase{BoxEdge::bottom, 1, FIFOModeTypes::none, Qt::LeftButton, false},
                                           BandCase{BoxEdge::top, 5, FIFOModeTypes::fifo, Qt::LeftButton, false},
                                           BandCase{BoxEdge::top, 5, FIFOModeTypes::none, Qt::RightButton, false}));

TEST_F(MainViewLogicEvents, TheBandFollowsTheSearchBoxTheViewReports)
{
    fill(ModeTypes::clipBoard, FIFOModeTypes::none, 3);
    // Replaces the band taken from the real layout. A press at 50 lies above it and does nothing;
    // one at 100 is on its lower end, which still counts. The miss comes first, because after a
    // hit the box would already be enabled.
    h.logic.setSearchBoxBand(80, 100);
    click(50);
    EXPECT_TRUE(h.model().searchBoxDisabled());
    click(100);
    EXPECT_FALSE(h.model().searchBoxDisabled());
}

} // namespace
