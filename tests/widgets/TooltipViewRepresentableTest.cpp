/*
 * Checks when a tool tip opens and closes, and how large its panel becomes. A request goes through
 * TooltipViewRepresentable to its ToolTipWindow, which schedules a delayed check, and that check
 * decides from the state it finds whether to open a ToolTipPanel. Most behaviour tests call
 * takeChecks() before the first update, so that the checks are collected and run by hand instead
 * of after a real delay. The size tests build a ToolTipPanel directly and need no row.
 */
#include "widgets/ToolTipPanel.h"
#include "widgets/ToolTipWindow.h"
#include "widgets/TooltipViewRepresentable.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>
#include <vector>

namespace {

// Looks at the application's top-level widgets rather than at panel(), so a second panel that the
// tool tip window has lost track of is counted too.
int countPanels()
{
    int panels = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToolTipPanel*>(w) && w->isVisible())
            ++panels;
    }
    return panels;
}

// Gives a test an active window with one row and a tool tip on it. The members are public because
// the lambdas in the case tables, which stand outside the class, reach into them. The window owns
// the row through its layout.
class TooltipTest : public ::testing::Test {
public:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        row = new QWidget;
        row->setMinimumHeight(20);
        layout->addWidget(row);
        window->resize(300, 100);
        window->show();
        window->activateWindow();
        // A failure here skips the test body. The window has to be active first, because nothing
        // opens while another window, such as a dialog, is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        tip = new TooltipViewRepresentable(row, [] { return 3; });
    }

    // Runs the delayed checks by hand, in the order they were scheduled.
    void takeChecks()
    {
        tip->toolTipWindow()->setSchedulerForTesting(
            [this](std::function<void()> check) { checks.push_back(std::move(check)); });
    }
    // The check stays in the list after it ran, so later indexes keep their meaning. A wrong index
    // throws and fails the test.
    void runCheck(size_t index) { checks.at(index)(); }

    ToolTipPanel* panel() const { return tip->toolTipWindow()->panel(); }

    std::unique_ptr<QWidget> window;
    QWidget* row = nullptr;
    TooltipViewRepresentable* tip = nullptr;
    // Declared last and so destroyed first, before the window and the row that the checks belong
    // to.
    std::vector<std::function<void()>> checks;
};

TEST_F(TooltipTest, OpensAfterTheDelayWhenStillWanted)
{
    QElapsedTimer clock;
    // Started before the update, so the measured time covers the whole delay. The 10 ms taken off
    // below allow for a timer that fires slightly early.
    clock.start();
    tip->update(QStringLiteral("full text"), true);
    EXPECT_EQ(panel(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel() != nullptr; }, 3000));
    EXPECT_GE(clock.elapsed(), ToolTipWindow::DelayMs - 10);
    EXPECT_EQ(panel()->text(), QStringLiteral("full text"));
    EXPECT_TRUE(panel()->isVisible());
}

TEST_F(TooltipTest, UnwantedWithinTheDelayOpensNothing)
{
    takeChecks();
    tip->update(QStringLiteral("text"), true);
    tip->update(QStringLiteral("text"), false);
    // Only the update with true schedules a check. The one with false does not remove it, so the
    // check itself must notice that the tool tip is no longer wanted.
    ASSERT_EQ(checks.size(), 1u);
    runCheck(0);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(countPanels(), 0);
}

TEST_F(TooltipTest, WantedAgainOpensAtTheFirstPendingCheck)
{
    takeChecks();
    tip->setToolTip(QStringLiteral("text"));
    tip->setPopup(true);
    tip->setPopup(false);
    tip->setPopup(true);
    ASSERT_EQ(checks.size(), 2u) << "one check for every update that wants the tool tip";
    runCheck(0);
    ASSERT_NE(panel(), nullptr) << "the first check already finds the tool tip wanted";
    // A QPointer turns null when its object is deleted, so a panel that was closed and replaced is
    // noticed even if the new one got the same address.
    QPointer<ToolTipPanel> first = panel();
    runCheck(1);
    EXPECT_EQ(panel(), first.data());
    EXPECT_EQ(countPanels(), 1);
}

TEST_F(TooltipTest, AtMostOnePanelHoweverManyUpdates)
{
    takeChecks();
    for (int i = 0; i < 5; ++i)
        tip->update(QStringLiteral("text %1").arg(i), true);
    for (size_t i = 0; i < checks.size(); ++i)
        runCheck(i);
    EXPECT_EQ(countPanels(), 1);
    // The first check opens the panel and already finds the latest text, because the text is read
    // when the check runs and not when it is scheduled.
    EXPECT_EQ(panel()->text(), QStringLiteral("text 4"));
}

TEST_F(TooltipTest, TextOfAnOpenPanelStaysUntilItOpensAgain)
{
    takeChecks();
    tip->update(QStringLiteral("old"), true);
    runCheck(0);
    tip->update(QStringLiteral("new"), true);
    // The panel is already open, so this check leaves it alone. The new text is kept and used once
    // the panel has been closed and opened again, at check 2.
    runCheck(1);
    EXPECT_EQ(panel()->text(), QStringLiteral("old"));
    tip->setPopup(false);
    tip->setPopup(true);
    runCheck(2);
    EXPECT_EQ(panel()->text(), QStringLiteral("new"));
}

TEST_F(TooltipTest, AbsentTextCountsAsEmpty)
{
    takeChecks();
    // A missing text does not mean that no tool tip is wanted: the panel opens and is empty.
    tip->update(std::nullopt, true);
    runCheck(0);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->text(), QString());
}

struct CloseCase {
    const char* name;
    std::function<void(TooltipTest&)> close;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

// TooltipTest has no parameter of its own, so WithParamInterface adds it without a second fixture
// base.
class TooltipClosing : public TooltipTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TooltipClosing, ClosesTheOpenPanelAtOnce)
{
    takeChecks();
    tip->update(QStringLiteral("text"), true);
    runCheck(0);
    QPointer<ToolTipPanel> open = panel();
    ASSERT_TRUE(open);
    GetParam().close(*this);
    // No events are processed after close(), so the panel must be deleted within the call; hiding
    // it or using deleteLater() would fail here. The pointer is used instead of panel() because
    // one of the cases deletes the row.
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(countPanels(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TooltipClosing,
    ::testing::Values(CloseCase{"PopupFalse", [](TooltipTest& t) { t.tip->setPopup(false); }},
                      CloseCase{"RowRemoved",
                                [](TooltipTest& t) {
                                    t.checks.clear(); // they die with the row
                                    // Deleting a child widget also takes it out of its parent, so
                                    // the window does not delete it a second time.
                                    delete t.row;
                                }},
                      CloseCase{"WindowHidden", [](TooltipTest& t) { t.window->hide(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu or a dialog over the row's window: a panel would open over it.
struct CoverCase {
    const char* name;
    // Returns the widget that covers the window, or null when it did not show up in time, which
    // fails the test instead of letting it pass uncovered.
    std::function<std::unique_ptr<QWidget>(TooltipTest&)> cover;
};

void PrintTo(const CoverCase& c, std::ostream* os)
{
    *os << c.name;
}

class TooltipCovered : public TooltipTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(TooltipCovered, OpensNothingWhileItsWindowIsCovered)
{
    takeChecks();
    tip->update(QStringLiteral("text"), true);
    // The cover appears after the check was scheduled, so the state at the end of the delay is
    // what counts. This local is destroyed before the fixture's window, its parent, and so is not
    // deleted twice.
    const std::unique_ptr<QWidget> cover = GetParam().cover(*this);
    ASSERT_NE(cover, nullptr);
    runCheck(0);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(countPanels(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, TooltipCovered,
    ::testing::Values(CoverCase{"MenuOpen",
                                [](TooltipTest& t) -> std::unique_ptr<QWidget> {
                                    auto menu = std::make_unique<QMenu>(t.window.get());
                                    menu->addAction(QStringLiteral("item"));
                                    // popup() returns at once, whereas exec() would block until
                                    // the menu is closed.
                                    menu->popup(t.window->geometry().center());
                                    if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget(); }))
                                        return nullptr;
                                    return menu;
                                }},
                      CoverCase{"DialogActive",
                                [](TooltipTest& t) -> std::unique_ptr<QWidget> {
                                    auto dialog = std::make_unique<QDialog>(t.window.get());
                                    dialog->open();
                                    dialog->activateWindow();
                                    // Not qWaitForWindowActive: it counts the window's own activity.
                                    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog.get(); }))
                                        return nullptr;
                                    return dialog;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TooltipTest, PanelNeverTakesTheFocus)
{
    takeChecks();
    tip->update(QStringLiteral("text"), true);
    runCheck(0);
    ASSERT_NE(panel(), nullptr);
    // Lets a possible activation change arrive before the active window is compared.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_TRUE(panel()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(panel()->windowType(), Qt::ToolTip);
    EXPECT_TRUE(panel()->testAttribute(Qt::WA_ShowWithoutActivating));
}

// The panel for a given text, as the row would get it.
std::unique_ptr<ToolTipPanel> panelFor(const QString& text, QSize maxSize = QSize(1280, 1000))
{
    return std::make_unique<ToolTipPanel>(text, maxSize);
}

TEST(ToolTipPanel, ShortTextTakesItsOwnWidth)
{
    const auto panel = panelFor(QStringLiteral("short"));
    const qreal advance = QFontMetricsF(panel->font()).horizontalAdvance(QStringLiteral("short"));
    // Rounded up because a panel cut to whole pixels could be narrower than its text: an advance
    // of 28.3 needs 29.
    EXPECT_EQ(panel->width(), int(std::ceil(advance)) + 2 * ToolTipPanel::Margin);
    EXPECT_LT(panel->width(), 210);
}

TEST(ToolTipPanel, MarkupIsShownAsPlainText)
{
    const QString markup = QStringLiteral("<b>x</b>");
    const auto panel = panelFor(markup);
    EXPECT_EQ(panel->text(), markup);
    // All eight characters are measured. If the tags were interpreted, only the x would take up
    // width.
    const qreal advance = QFontMetricsF(panel->font()).horizontalAdvance(markup);
    EXPECT_EQ(panel->width(), int(std::ceil(advance)) + 2 * ToolTipPanel::Margin);
}

TEST(ToolTipPanel, WideTextWrapsAt200)
{
    const auto words = panelFor(QStringLiteral("word ").repeated(60));
    EXPECT_EQ(words->width(), 210);
    // There is no blank to wrap at, so the word itself has to be broken to keep the width at 210,
    // margins included.
    const auto oneWord = panelFor(QString(300, QLatin1Char('m')));
    EXPECT_EQ(oneWord->width(), 210);
    const auto oneLine = panelFor(QStringLiteral("m"));
    // Twice the one-line height contains the margins twice, so one pair is taken off. With lines
    // of 14 and margins of 5 that is 48 - 10 = 38, the height of two lines; the word must need
    // more.
    EXPECT_GT(oneWord->height(), 2 * oneLine->height() - 2 * ToolTipPanel::Margin);
}

TEST(ToolTipPanel, LineBreaksStartNewLines)
{
    const auto one = panelFor(QStringLiteral("a"));
    const auto three = panelFor(QStringLiteral("a\nb\r\nc"));
    const int lineHeight = one->height() - 2 * ToolTipPanel::Margin;
    // The 3 pixels allow for rounding. A line of 14.2 counts as 15 alone, but three of them take
    // 43, not 45.
    EXPECT_GE(three->height() - 2 * ToolTipPanel::Margin, 3 * lineHeight - 3);
    EXPECT_LT(three->width(), 210);
}

TEST(ToolTipPanel, SizeIsBoundedByTheScreen)
{
    const auto huge = panelFor(QStringLiteral("line\n").repeated(20000), QSize(800, 600));
    EXPECT_LE(huge->height(), 600);
    // The lower bound shows that the panel uses the height it is given and does not shrink to a
    // few lines.
    EXPECT_GT(huge->height(), 500);
    const auto narrow = panelFor(QStringLiteral("word ").repeated(60), QSize(120, 600));
    // The screen's width takes precedence over the usual wrapping width of 210.
    EXPECT_LE(narrow->width(), 120);
}

} // namespace
