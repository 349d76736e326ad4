// A popup row on its own: one painted line whatever the text holds, the
// tool tip that follows the selection. (The pointer's entry is the
// desktop test's: it needs real motion.)
#include "main_screen/MainListRowView.h"

#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainView.h"
#include "main_screen/MainViewColors.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/Settings.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "support/TestSettings.h"
#include "widgets/PPWindow.h"
#include "widgets/TooltipViewRepresentable.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kDeadline = 5000;

// The rows of the image that hold ink (anything but the background).
std::pair<int, int> inkRows(const QImage& image, const QColor& background)
{
    // Minus one stands for no ink at all, which gives {-1, -1} for an image of plain background.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                // The top is set once, at the first row with ink, while the bottom moves down with
                // each further one. One differing pixel settles a row, hence the break.
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

// Used by both suites of texts in this file: the line breaks and the elided texts.
struct OneLineCase {
    const char* name;
    QString text;
};

void PrintTo(const OneLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class OneLine : public ::testing::TestWithParam<OneLineCase> {
protected:
    // Paints a row that is never shown: grab renders the widget into a pixmap. The width is fixed
    // and the height is the row's own hint, so the images can be compared row by row.
    QImage paint(const QString& text)
    {
        auto model = std::make_shared<MainListRowViewObsModel>(RowModeType::clipboard, u"key"_s, 1, text, QString(),
                                                               MainListRowViewObsModel::SnippetGroups());
        MainListRowView row(model, nullptr, colors, nullptr);
        row.resize(300, row.sizeHint().height());
        return row.grab().toImage();
    }

    // Declared before colors, so the test settings are in place when the colours are read.
    TestSettings settings;
    MainViewColors colors = MainViewColors::read();
};

TEST_P(OneLine, LikeABlank)
{
    // The reference has the same letters as the cases, with a blank where they have a break. The j
    // reaches below the line and the b above it, so a second line or a shift would change the
    // first or last inked row.
    const auto blank = inkRows(paint(u"aj b"_s), colors.normalBackGround);
    // Guards the comparison: if nothing were painted, both results would be {-1, -1} and equal.
    ASSERT_GE(blank.first, 0);
    EXPECT_EQ(inkRows(paint(GetParam().text), colors.normalBackGround), blank);
}

INSTANTIATE_TEST_SUITE_P(Breaks, OneLine,
                         ::testing::Values(OneLineCase{"LoneCr", u"aj\rb"_s},
                                           OneLineCase{"LineSeparator", u"aj\u2028b"_s},
                                           OneLineCase{"ParagraphSeparator", u"aj\u2029b"_s},
                                           OneLineCase{"NextLine", u"aj\u0085b"_s},
                                           OneLineCase{"Tab", u"aj\tb"_s},
                                           OneLineCase{"VerticalTabAndFormFeed", u"aj\v\fb"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainListRowViewText, IsElidedToItsWidthAndShowsMarkupAsTyped)
{
    TestSettings settings;
    const MainViewColors colors = MainViewColors::read();
    // The 150 wide letters make sure that 200 pixels are too few, so the text has to be cut. The
    // markup stands in front, where it survives the cut.
    auto model = std::make_shared<MainListRowViewObsModel>(RowModeType::clipboard, u"key"_s, 1,
                                                           u"<b>x</b> "_s + QString(150, u'w'), QString(),
                                                           MainListRowViewObsModel::SnippetGroups());
    MainListRowView row(model, nullptr, colors, nullptr);
    row.resize(200, row.sizeHint().height());
    EXPECT_TRUE(row.shownText().startsWith(u"1: <b>x</b> ww"_s));
    EXPECT_TRUE(row.shownText().endsWith(u"…"_s));
    // The padding is taken off on both sides, and the ellipsis has to fit into what is left.
    EXPECT_LE(row.fontMetrics().horizontalAdvance(row.shownText()), 200 - 2 * MainListRowView::TEXT_PADDING_X);
}

class Elided : public ::testing::TestWithParam<OneLineCase> {};

// However it gets there, the row shows what eliding its whole text gives.
TEST_P(Elided, AsTheWholeTextElided)
{
    TestSettings settings;
    const MainViewColors colors = MainViewColors::read();
    auto model = std::make_shared<MainListRowViewObsModel>(RowModeType::clipboard, u"key"_s, 1, GetParam().text,
                                                           QString(), MainListRowViewObsModel::SnippetGroups());
    MainListRowView row(model, nullptr, colors, nullptr);
    // One row is resized through the three widths, so a text kept from the width before would fail
    // at the next.
    for (int width : {120, 300, 900}) {
        row.resize(width, row.sizeHint().height());
        EXPECT_EQ(row.shownText(), row.fontMetrics().elidedText(model->printText(), Qt::ElideRight,
                                                                width - 2 * MainListRowView::TEXT_PADDING_X))
            << width;
    }
}

// The texts work against a guess at how many characters fit: i and W differ greatly in width, and
// right-to-left text has its own order. "Marks" takes 360 code units for 120 visible letters, and
// the emoji are joined sequences, so a cut by units could split a character.
INSTANTIATE_TEST_SUITE_P(Texts, Elided,
                         ::testing::Values(OneLineCase{"Short", u"a few words"_s},
                                           OneLineCase{"Long", u"the quick brown fox "_s.repeated(20)},
                                           OneLineCase{"Narrow", QString(250, u'i')},
                                           OneLineCase{"Wide", QString(250, u'W')},
                                           OneLineCase{"RightToLeft", u"שלום עולם "_s.repeated(30)},
                                           OneLineCase{"Marks", u"e\u0301\u0302"_s.repeated(120)},
                                           OneLineCase{"Emoji", u"👨‍👩‍👧 "_s.repeated(80)}),
                         [](const auto& info) { return std::string(info.param.name); });

class MainListRowViewTest : public ::testing::Test {
protected:
    // If the window does not become active, the failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        h.addHistory(5);
        h.logic.showWindow(true, true, true, false, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.logic.window(), kDeadline));
    }

    // Looks the row up at each call, because showing the window again or a reload may replace the
    // row widgets. Do not keep the pointer across either.
    MainListRowView* row(size_t index) { return h.logic.contentView()->rowViews().at(index); }

    MainViewLogicHarness h;
};

TEST_F(MainListRowViewTest, TheToolTipIsWantedWhileTheRowIsSelected)
{
    EXPECT_FALSE(row(1)->tooltip()->popup());
    // Nothing is selected at first: the first step selects row 0 and the second moves on to row 1.
    // Row 0 has thus been selected and left, which the check on it below relies on.
    h.logic.selectNextRow();
    h.logic.selectNextRow();
    EXPECT_TRUE(row(1)->tooltip()->popup());
    EXPECT_EQ(row(1)->tooltip()->toolTip(), row(1)->obsModel()->tooltipContent());
    EXPECT_FALSE(row(0)->tooltip()->popup());
    h.logic.clearSelection();
    // Clearing must withdraw the tool tip too, not only a move to another row.
    EXPECT_FALSE(row(1)->tooltip()->popup());
}

TEST_F(MainListRowViewTest, ARowBuiltSelectedWantsItsToolTipAtOnce)
{
    // With this setting the first row is selected as the window is shown again, so no later change
    // of selection comes along to switch the tool tip on.
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    h.logic.showWindow(true, true, false, false, false);
    EXPECT_TRUE(row(0)->tooltip()->popup());
}

} // namespace
