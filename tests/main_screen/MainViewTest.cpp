// The popup's root view over the controller and a harness of fakes: its
// layout by the settings, its colours, the window's size, the search box's
// bindings and debounce, and what a click on a row does.
#include "main_screen/MainView.h"

#include "main_screen/MainInfoView.h"
#include "main_screen/MainListRowView.h"
#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainViewLogic.h"
#include "main_screen/TabClipBoardView.h"
#include "main_screen/TabSnippetView.h"
#include "persistence/Settings.h"
#include "persistence/SnippetGroup.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "widgets/PPWindow.h"
#include "widgets/SearchTextView.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;

// An upper bound in milliseconds for each wait. A wait ends as soon as its condition holds, so a
// generous value costs time only when a test fails.
constexpr int kDeadline = 5000;

class MainViewTest : public ::testing::Test {
protected:
    MainView& view() { return *h.logic.contentView(); }
    PPWindow& popup() { return *h.logic.window(); }

    // Waits for the activation as well as the showing, since key presses and focus checks need an
    // active window. The last argument is false so that the popup does not depend on where the
    // pointer is.
    void show()
    {
        h.logic.showWindow(true, true, true, false, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup(), kDeadline));
    }

    // The view as it paints now.
    QImage painted() { return view().grab().toImage(); }
    // QColor::name() gives "#rrggbb"; dropping the first character leaves the form in which the
    // colour settings are written. Points are used as pixel indices, which fits a grab at a device
    // pixel ratio of 1.
    static QString hex(const QImage& image, const QPoint& at) { return image.pixelColor(at).name().mid(1); }
    // The index counts from 0, so rowPoint(1) is row 2. The point lies near the row's left edge at
    // half its height, where the background can be read, and is given in the view's coordinates
    // like the grabbed image.
    QPoint rowPoint(size_t index, int x = 2)
    {
        const MainListRowView* row = view().rowViews().at(index);
        return row->mapTo(&view(), QPoint(x, row->height() / 2));
    }

    // Runs what was posted before, the rows' clicks among it.
    static void drain()
    {
        bool done = false;
        // Posted events of equal priority run in the order they were posted. Once this one has
        // run, those queued earlier have run too, which lets a test state that a click did
        // nothing.
        QMetaObject::invokeMethod(qApp, [&done] { done = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, kDeadline));
    }

    MainViewLogicHarness h;
};

// Layout ---------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    int width;
    int border;
    bool snippetFirst;
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside that of MainViewTest.
class Layout : public MainViewTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, FollowsWidthBorderAndTabOrder)
{
    const LayoutCase& c = GetParam();
    h.setSetting(Settings::SCREEN_WIDTH.key, c.width);
    h.setSetting(Settings::SCREEN_BORDER_WIDTH.key, c.border);
    h.setSetting(Settings::CONF_MAIN_TAB_TO_SNIPPET.key, c.snippetFirst);
    h.addHistory(3);
    show();
    // With the snippet tab first the popup opens on the snippets, so the history is chosen
    // explicitly to get its three rows.
    h.model().setMode(ModeTypes::clipBoard);
    ASSERT_EQ(view().rowViews().size(), 3u);

    EXPECT_EQ(view().width(), c.width);
    EXPECT_EQ(popup().width(), c.width);
    // The cast gives both branches of the conditional a common type, as the two tab classes are
    // different pointer types.
    const QWidget* left = c.snippetFirst ? static_cast<QWidget*>(view().tabSnippet()) : view().tabClipBoard();
    const QWidget* right = c.snippetFirst ? static_cast<QWidget*>(view().tabClipBoard()) : view().tabSnippet();
    EXPECT_EQ(left->x(), c.border);
    EXPECT_EQ(left->y(), c.border);
    // The tabs share the width between the borders without a gap. With width 300 and border 3 they
    // run from x 3 up to, but not including, 297.
    EXPECT_EQ(right->x(), left->x() + left->width());
    EXPECT_EQ(right->x() + right->width(), c.width - c.border);
    // Stacked without gaps, the search box reaching 1 pixel into the border.
    EXPECT_EQ(view().barRect().top(), left->y() + left->height());
    EXPECT_EQ(view().barRect().height(), MainView::BAR_HEIGHT);
    // QRect::bottom() is the last row inside the rectangle, so the next widget starts one below
    // it.
    EXPECT_EQ(view().infoView()->y(), view().barRect().bottom() + 1);
    const QRect search = view().searchBox()->geometry();
    EXPECT_EQ(search.top(), view().infoView()->geometry().bottom() + 1);
    EXPECT_EQ(search.left(), c.border - 1);
    // right() is inclusive too. With width 300 and border 3 the rows end at x 296 and the search
    // box at 297, one pixel into the border, just as it starts at 2 instead of 3.
    EXPECT_EQ(search.right(), c.width - c.border);
    EXPECT_EQ(view().rowViews().front()->mapTo(&view(), QPoint()), QPoint(c.border, search.bottom() + 1));
    EXPECT_EQ(view().height(), view().rowViews().back()->mapTo(&view(), QPoint()).y() +
                                   view().rowViews().back()->height() + c.border);

    // The border covers exactly its margin, in the colour of "always display"
    // off and on.
    for (bool foreground : {false, true}) {
        h.model().setIsScreenForeground(foreground);
        const QImage image = painted();
        const QString border = foreground ? u"ffac84"_s : u"ff8040"_s;
        const QPoint inRow = rowPoint(1);
        // Samples the two pixels on either side of each boundary, so a border one pixel too wide
        // or too narrow fails. With width 300 and border 3, x 2 is border and x 3 is row, while x
        // 297 is border again.
        EXPECT_EQ(hex(image, QPoint(c.border - 1, inRow.y())), border);
        EXPECT_EQ(hex(image, QPoint(c.border, inRow.y())), u"faedb8"_s) << "row 2's own colour";
        EXPECT_EQ(hex(image, QPoint(c.width - c.border, inRow.y())), border);
        EXPECT_EQ(hex(image, QPoint(c.width / 2, view().height() - c.border)), border);
        EXPECT_EQ(hex(image, QPoint(c.width / 2, view().height() - c.border - 1)), u"f7e397"_s) << "row 3";
        EXPECT_EQ(hex(image, QPoint(c.width / 2, c.border - 1)), border);
        EXPECT_EQ(hex(image, QPoint(c.width / 2, view().barRect().center().y())), u"753f3c"_s) << "the bar";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, Layout,
                         ::testing::Values(LayoutCase{"Defaults", 300, 3, false},
                                           LayoutCase{"Narrowest", 255, 1, false},
                                           LayoutCase{"BorderOfTwoSnippetTabFirst", 420, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainViewTest, TheClickBandIsWhereTheSearchBoxLies)
{
    h.addHistory(3);
    show();
    const QRect search = view().searchBox()->geometry();
    // Tries the last row above the box, its first and last rows, and the first row below it. A
    // click within the band enables the box and one outside leaves it disabled.
    for (int y : {search.top() - 1, search.top(), search.bottom(), search.bottom() + 1}) {
        // Set again on each round, since a click that hits the band clears it.
        h.model().setSearchBoxDisabled(true);
        QTest::mouseClick(&popup(), Qt::LeftButton, {}, QPoint(100, y));
        EXPECT_EQ(h.model().searchBoxDisabled(), y < search.top() || y > search.bottom()) << y;
    }
}

TEST_F(MainViewTest, TheWindowTakesTheViewsSizeAfterEachChangeNeverTallerThanTheScreen)
{
    h.addHistory(5);
    show();
    const int fiveRows = popup().height();
    // Later heights are computed from this one, so it must already be the size the view asks for.
    EXPECT_EQ(popup().size(), view().sizeHint());
    EXPECT_EQ(view().rowViews().size(), 5u);

    h.addHistory(10);
    h.logic.reloadData();
    const int rowHeight = view().rowViews().front()->height();
    // 15 entries still fit on one page of 20, so each of the ten new ones adds a row. The window
    // must have its new height when reloadData returns, without an event turn.
    EXPECT_EQ(popup().height(), fiveRows + 10 * rowHeight) << "at once, before any event";

    // An empty list: only the headers, the bars and the search box.
    h.model().setMode(ModeTypes::snippet);
    // No snippet group exists yet, so the five original rows are gone too and just the fixed parts
    // remain.
    EXPECT_EQ(popup().height(), fiveRows - 5 * rowHeight);

    // A snippet group is not paged: the window stops at the screen.
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many.append(u"snippet %1"_s.arg(i));
    h.logic.showSnippetGroup(h.addGroup(u"many"_s, many));
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
    // Makes sure that the rows really ask for more than the screen, without which the next check
    // would prove nothing.
    EXPECT_GT(view().sizeHint().height(), screen);
    EXPECT_EQ(popup().height(), screen);
    EXPECT_LT(view().rowViews().size(), 300u) << "only the rows that can show have views";
    // The row views must still fill the space from the first row down to the bottom of the screen,
    // or a blank strip would show below them.
    EXPECT_GE(int(view().rowViews().size()) * rowHeight, screen - view().rowViews().front()->mapTo(&view(), QPoint()).y());
}

// Colours --------------------------------------------------------------------

TEST_F(MainViewTest, RowsTakeTheColoursOfTheirSelectionAndParity)
{
    h.setSetting(Settings::COLOR_NORMAL_TEXT.key, u"0000ff"_s);
    h.setSetting(Settings::COLOR_NORMAL_TEXT_EVEN.key, u"00ff00"_s);
    h.setSetting(Settings::COLOR_SELECTED_TEXT.key, u"ff0000"_s);
    h.addHistory({u"llll"_s, u"llll"_s + u" 2"_s, u"llll 3"_s, u"llll 4"_s});
    show();
    // The first step selects row 1, so three steps end on row 3.
    h.logic.selectNextRow();
    h.logic.selectNextRow();
    h.logic.selectNextRow();

    const QImage image = painted();
    // Odd rows have f7e397 and even rows faedb8. Row 3 is odd but selected, and the selection's
    // colours take precedence over those of its parity.
    const char* backgrounds[] = {"f7e397", "faedb8", "ff8040", "faedb8"};
    const char* texts[] = {"0000ff", "00ff00", "ff0000", "00ff00"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hex(image, rowPoint(i)), QLatin1StringView(backgrounds[i])) << "row " << i + 1;
        const MainListRowView* row = view().rowViews()[i];
        const QRect area(row->mapTo(&view(), QPoint()), row->size());
        // Text is mostly blended with its background at the edges of its strokes, so the whole row
        // is searched until one pixel has the exact text colour.
        bool textSeen = false;
        for (int x = area.left(); x <= area.right() && !textSeen; ++x) {
            for (int y = area.top(); y <= area.bottom() && !textSeen; ++y)
                textSeen = hex(image, QPoint(x, y)) == QLatin1StringView(texts[i]);
        }
        EXPECT_TRUE(textSeen) << "row " << i + 1 << " has no text in " << texts[i];
    }
}

TEST_F(MainViewTest, AChangedColourShowsAtTheNextPaintWithoutAnyChangeOfTheModel)
{
    h.addHistory(3);
    show();
    EXPECT_EQ(hex(painted(), rowPoint(0)), u"f7e397"_s);
    // Counts rebuilds of the list from here on. It staying at 0 shows that the new colours come
    // from the painting itself and not from a reload.
    QSignalSpy rebuilt(&h.model(), &MainViewObsModel::listDataClipBoardChanged);

    h.setSetting(Settings::COLOR_NORMAL_BACK_GROUND.key, u"123456"_s);
    h.setSetting(Settings::COLOR_BORDER.key, u"000000"_s);
    h.setSetting(Settings::COLOR_NORMAL_TEXT.key, u"abcdef"_s);
    const QImage image = painted();
    EXPECT_EQ(hex(image, rowPoint(0)), u"123456"_s);
    EXPECT_EQ(hex(image, QPoint(0, 0)), u"000000"_s);
    // The bar is filled with the normal text colour, so that setting recolours it together with
    // the text.
    EXPECT_EQ(hex(image, QPoint(10, view().barRect().center().y())), u"abcdef"_s);
    EXPECT_EQ(rebuilt.count(), 0);
}

TEST_F(MainViewTest, TheShownTabHasTheSelectedColoursAndAFrame)
{
    show();
    for (ModeTypes mode : {ModeTypes::clipBoard, ModeTypes::snippet}) {
        h.model().setMode(mode);
        const QImage image = painted();
        // The tab classes share TabHeaderView, but the conditional needs one branch cast to it
        // before the other can convert.
        const TabHeaderView* shown = mode == ModeTypes::clipBoard ? static_cast<TabHeaderView*>(view().tabClipBoard())
                                                                   : view().tabSnippet();
        const TabHeaderView* other = mode == ModeTypes::clipBoard ? static_cast<TabHeaderView*>(view().tabSnippet())
                                                                   : view().tabClipBoard();
        const QRect s = shown->geometry();
        const QRect o = other->geometry();
        // Just inside the tab's margin: the frame; then the background.
        const int frameX = shown->isLeft() ? s.left() + 1 : s.right() - 1;
        const int innerX = shown->isLeft() ? s.left() + 2 : s.right() - 2;
        EXPECT_EQ(hex(image, QPoint(frameX, s.center().y())), u"753f3c"_s);
        EXPECT_EQ(hex(image, QPoint(innerX, s.center().y())), u"ff8040"_s);
        // On the tab that is not shown, the place where a frame would run has the plain background
        // colour.
        EXPECT_EQ(hex(image, QPoint(o.center().x(), o.top() + 1)), u"f7e397"_s) << "no frame";
        EXPECT_EQ(hex(image, QPoint(o.center().x(), o.top() + 2)), u"f7e397"_s);
    }
}

// Search box -----------------------------------------------------------------

TEST_F(MainViewTest, TheSearchBoxShowsAndEditsTheModel)
{
    show();
    QLineEdit* field = view().searchBox()->field();
    EXPECT_TRUE(view().searchBox()->disabled());
    // Enabling the box through the model also gives its field the focus, which the typing below
    // relies on.
    h.model().setSearchBoxDisabled(false);
    EXPECT_FALSE(view().searchBox()->disabled());
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, u"ab"_s);
    // The model takes the text with each key, at once. Only the search waits for the debounce.
    EXPECT_EQ(h.model().searchBoxText(), u"ab"_s);
    // The other direction of the binding: a text set in the model replaces what the field shows.
    h.model().setSearchBoxText(u"xyz"_s);
    EXPECT_EQ(field->text(), u"xyz"_s);
    // Return only disables the box; the list is untouched.
    QSignalSpy rebuilt(&h.model(), &MainViewObsModel::listDataClipBoardChanged);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(h.model().searchBoxDisabled());
    EXPECT_EQ(rebuilt.count(), 0);
}

TEST_F(MainViewTest, UpAndDownInTheSearchBoxMoveTheSelection)
{
    h.addHistory(3);
    show();
    h.model().setSearchBoxDisabled(false);
    // With nothing selected, Down starts at row 1. The key also disables the box, so the test
    // enables it again before each further key. The selection then goes from 1 to 2 and, with Up,
    // back to 1.
    QTest::keyClick(view().searchBox()->field(), Qt::Key_Down);
    EXPECT_EQ(h.selectedLabels(), QStringList{u"1"_s});
    EXPECT_TRUE(h.model().searchBoxDisabled());
    h.model().setSearchBoxDisabled(false);
    QTest::keyClick(view().searchBox()->field(), Qt::Key_Down);
    h.model().setSearchBoxDisabled(false);
    QTest::keyClick(view().searchBox()->field(), Qt::Key_Up);
    EXPECT_EQ(h.selectedLabels(), QStringList{u"1"_s});
}

TEST_F(MainViewTest, KeystrokesInQuickSuccessionSearchOnceWhenTheTextHasRested)
{
    h.addHistory({u"the lazy dog"_s, u"a cat"_s, u"lazy days"_s});
    show();
    h.model().setSearchBoxDisabled(false);
    // Attached after the showing, so that the list loaded at the opening is not counted as a
    // search.
    QSignalSpy searches(&h.model(), &MainViewObsModel::listDataClipBoardChanged);
    QTest::keyClicks(view().searchBox()->field(), u"lazy"_s);
    EXPECT_EQ(searches.count(), 0) << "not before the text has rested";
    // Four keys lead to one search, because each key restarts the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches.count() == 1; }, kDeadline));
    EXPECT_EQ(h.shownTexts(), (QStringList{u"1: the lazy dog"_s, u"2: lazy days"_s}));
    // Nothing more is on its way.
    QTest::qWait(MainView::SEARCH_DEBOUNCE_MS + 100);
    EXPECT_EQ(searches.count(), 1);

    // Typed and taken back: the text is as before, and still searched once.
    QTest::keyClick(view().searchBox()->field(), Qt::Key_X);
    QTest::keyClick(view().searchBox()->field(), Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return searches.count() == 2; }, kDeadline));
}

// Row clicks -----------------------------------------------------------------

TEST_F(MainViewTest, AClickSelectsItsRowThenPastesIt)
{
    h.addHistory(8);
    show();
    // The keyboard has selected row 2; the pointer is over row 5.
    h.logic.selectNextRow();
    h.logic.selectNextRow();
    // Index 4 is row 5. Its entry must be pasted and not that of row 2, which shows that the click
    // moves the selection before the paste takes place.
    QTest::mouseClick(view().rowViews()[4], Qt::LeftButton);
    // The mouse handler just queues the paste, so nothing has been pasted when mouseClick returns.
    EXPECT_TRUE(h.pasted().isEmpty()) << "on the next turn";
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.pasted() == QStringList{u"entry 5"_s}; }, kDeadline));
    EXPECT_FALSE(h.logic.isWindowVisible());
}

struct RestingPointerCase {
    const char* name;
    // Whether the first row is selected when the popup opens; it decides which row is still
    // selected after the reload.
    bool focusToFirst;
    const char* selected; // after the reload, "" for none
};

void PrintTo(const RestingPointerCase& c, std::ostream* out)
{
    *out << c.name;
}

class AfterAReloadUnderARestingPointer : public MainViewTest,
                                         public ::testing::WithParamInterface<RestingPointerCase> {};

// A capture reloads the popup while the pointer rests over row 3: the new
// rows have never been entered, and what is selected is another row, or
// none. The click still pastes the row clicked.
TEST_P(AfterAReloadUnderARestingPointer, AClickPastesItsRow)
{
    const RestingPointerCase& c = GetParam();
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, c.focusToFirst);
    h.addHistory(8);
    show();
    // The captured text becomes row 1 and pushes the eight entries down by one, so entry 1 is now
    // row 2 and entry 2 is row 3. The click below goes to index 2, which is row 3, and has to
    // paste entry 2.
    h.capture(u"copied meanwhile"_s);
    // A selection made before the reload follows its entry to the new row number. Joining the
    // labels turns no selection into an empty string, which matches that case.
    EXPECT_EQ(h.selectedLabels().join(u','), QLatin1StringView(c.selected));
    QTest::mouseClick(view().rowViews()[2], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.pasted().size() == 1; }, kDeadline));
    EXPECT_EQ(h.pasted(), QStringList{u"entry 2"_s});
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterAReloadUnderARestingPointer,
                         ::testing::Values(RestingPointerCase{"NothingSelected", false, ""},
                                           // Row 1 was selected at the opening; its entry is row 2 now.
                                           RestingPointerCase{"FirstRowSelectedAtOpening", true, "2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainViewTest, AClickWhoseRowAReloadReplacedPastesNothing)
{
    h.addHistory(8);
    show();
    // Selects a row other than the one clicked, so a paste of the selection by mistake would be
    // noticed as well.
    h.logic.selectNextRow();
    QTest::mouseClick(view().rowViews()[2], Qt::LeftButton);
    // Runs between the click and its queued work. The row that was clicked is gone by then, and
    // the work must be dropped instead of acting on the row now in its place.
    h.logic.reloadData();
    drain();
    EXPECT_TRUE(h.pasted().isEmpty());
    EXPECT_TRUE(h.logic.isWindowVisible());
}

TEST_F(MainViewTest, AClickOnAQueueRowDoesNothing)
{
    h.queue(FIFOModeTypes::fifo, {u"a"_s, u"b"_s});
    show();
    QTest::mouseClick(view().rowViews()[1], Qt::LeftButton);
    // Without this turn the checks would pass simply because the queued click had not run yet.
    drain();
    EXPECT_TRUE(h.pasted().isEmpty());
    EXPECT_TRUE(h.logic.isWindowVisible());
    EXPECT_EQ(h.selectedLabels(), QStringList());
}

TEST_F(MainViewTest, AClickOnASnippetSendsIt)
{
    h.addGroup(u"group"_s, {u"first"_s, u"second"_s});
    show();
    // The popup opened on the history, so the mode is changed to bring up the group's rows before
    // one is clicked.
    h.model().setMode(ModeTypes::snippet);
    QTest::mouseClick(view().rowViews()[1], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.pasted() == QStringList{u"second"_s}; }, kDeadline));
}

TEST_F(MainViewTest, AQueueMacrosClickRebuildsTheRowsUnderItAndTheOldRowsGoLater)
{
    const auto group = h.addGroup(u"macros"_s);
    h.services.snippetService.addSnippet(group->key, u"<$TVL_TFIFO/><$TVL_DT>x</TVL_DT><$TVL_DT>y</TVL_DT>"_s,
                                         QString(), std::nullopt);
    show();
    h.model().setMode(ModeTypes::snippet);
    // QPointer becomes null when the row is deleted, which makes the deletion visible without
    // touching a dead object.
    const QPointer<MainListRowView> clicked = view().rowViews()[0];
    QTest::mouseClick(clicked, Qt::LeftButton);
    // The macro fills a queue with x and y and turns to its list. This replaces the row whose
    // click started it, so that row must not be deleted in the middle of the work.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.logic.isFIFOTabActive(); }, kDeadline));
    EXPECT_EQ(h.shownTexts(), (QStringList{u"1: x"_s, u"2: y"_s}));
    EXPECT_EQ(view().rowViews().size(), 2u);
    // Filling a queue is not a paste of the row, so the popup stays open.
    EXPECT_TRUE(h.logic.isWindowVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.isNull(); }, kDeadline));
}

TEST_F(MainViewTest, ReplacedRowsAreHiddenAtOnceAndDeletedLater)
{
    h.addHistory(3);
    show();
    const QPointer<MainListRowView> old = view().rowViews()[0];
    h.logic.reloadData();
    ASSERT_FALSE(old.isNull());
    EXPECT_TRUE(old->isHidden());
    // The old row is still alive here, so the new one cannot have been given the same address and
    // the comparison is sound.
    EXPECT_NE(view().rowViews()[0], old.data());
    // The deletion is left to the event loop. Code that still runs on an old row during the reload
    // therefore finds it alive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, kDeadline));
}

} // namespace
