// The Colours tab: its wells, presets and saved schemes against the
// settings store, and the colour-text dialog as its buttons open it.
#include "preferences/TabColorView.h"

#include "engine/AppServices.h"
#include "persistence/Settings.h"
#include "preferences/ColorValueView.h"
#include "preferences/ColorValueViewLogic.h"
#include "preferences/ColorWell.h"
#include "support/ColorTabHarness.h"
#include "support/ModalSteps.h"
#include "support/QtPrinters.h"
#include "support/TestSettings.h"
#include "widgets/ModalWindow.h"

#include <QColorDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kDeadline = 5000;

// QColor::name() writes small letters, so expected texts are brought to the same form before they
// are compared with colours.
QStringList lowerCase(const QStringList& texts)
{
    QStringList lower;
    for (const QString& text : texts)
        lower.append(text.toLower());
    return lower;
}

// The preset text ends in a line feed, so splitting eight lines gives nine parts, the last one
// empty.
QStringList presetLines(TabColorView::Preset preset)
{
    QStringList lines = TabColorView::presetColorString(preset).split(u'\n');
    lines.removeLast(); // after the last line feed
    return lines;
}

// The wells' colours as RRGGBB in small letters.
QStringList wellColors(const TabColorView& tab)
{
    QStringList names;
    for (int i = 0; i < ColorText::LINE_COUNT; ++i)
        names.append(tab.well(i)->color().name().mid(1));
    return names;
}

// The event is delivered inside the process and handled before this returns, so tests can check
// the store straight away.
void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(TabColorViewTest, EachWellStoresWhatItShowsInCapitalsAsTheTabIsBuilt)
{
    ColorTabHarness h;
    // Building the tab has already rewritten the default texts, which are in small letters, in
    // capitals.
    EXPECT_EQ(ColorTabHarness::storedTexts(), upperCase(defaultTexts()));

    // Hand-edited texts, read as the popup reads them.
    ColorTabHarness::store({u"#00ff00"_s, u" abc "_s, u"xyz"_s, u"753f3c"_s, u"FF804080"_s, u"ffac84"_s,
                            u"ff8040"_s, u"ffffff"_s});
    std::unique_ptr<PreferencesViewLogic> again = std::make_unique<PreferencesViewLogic>(h.fakes.services(), nullptr);
    again->showWindow();
    // Each text is the reading of the one stored above: "#00ff00" loses its sign, " abc " is
    // trimmed and filled up with zeros to 000ABC, "xyz" becomes 000000, and of FF804080 the first
    // six digits stay.
    EXPECT_EQ(ColorTabHarness::storedTexts(), (QStringList{u"00FF00"_s, u"000ABC"_s, u"000000"_s, u"753F3C"_s,
                                                           u"FF8040"_s, u"FFAC84"_s, u"FF8040"_s, u"FFFFFF"_s}));
}

// ---- presets ----

class Presets : public ::testing::TestWithParam<TabColorView::Preset> {};

TEST_P(Presets, StoreTheirEightTextsAndAChangedWellRewritesItsInCapitals)
{
    const TabColorView::Preset preset = GetParam();
    ColorTabHarness h;
    TabColorView& tab = h.tab();
    // Taken before the click, because which wells rewrite their text depends on the colours they
    // showed until then.
    const QStringList before = ColorTabHarness::colors();
    const QStringList lines = presetLines(preset);
    ASSERT_EQ(lines.size(), ColorText::LINE_COUNT);

    click(tab.presetButton(preset));

    QStringList expected;
    // A preset first stores its eight texts as they are; then each well whose colour has changed
    // stores its own in capitals. A line equal to the old colour therefore stays in small letters,
    // as all eight do when the defaults are applied over the defaults.
    for (int i = 0; i < ColorText::LINE_COUNT; ++i)
        expected.append(lines[i] == before[i] ? lines[i] : lines[i].toUpper());
    EXPECT_EQ(ColorTabHarness::storedTexts(), expected);
    EXPECT_EQ(ColorTabHarness::colors(), lowerCase(lines));
    EXPECT_EQ(wellColors(tab), lowerCase(lines));
    EXPECT_EQ(h.sheets.messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(All, Presets,
                         ::testing::Values(TabColorView::DefaultColors, TabColorView::ColorScheme1,
                                           TabColorView::ColorScheme2, TabColorView::ColorScheme3,
                                           TabColorView::ColorScheme4),
                         [](const auto& info) {
                             // gtest allows letters and digits in these names. The number is the
                             // enumerator's own value and not its position in the list.
                             return std::string(info.param == TabColorView::DefaultColors ? "Default" : "Scheme")
                                 + (info.param == TabColorView::DefaultColors ? "" : std::to_string(info.param));
                         });

TEST(TabColorViewTest, SchemeFourFromTheDefaultsChangesOnlyTheEvenRowsBackground)
{
    ColorTabHarness h;
    QStringList expected = ColorTabHarness::colors();
    // Index 2 is the background of even rows; the other seven colours of scheme 4 equal the
    // defaults, so those wells do not change.
    expected[2] = u"f7e397"_s;
    h.tab().applyColorScheme4();
    EXPECT_EQ(ColorTabHarness::colors(), expected);
    EXPECT_EQ(ColorTabHarness::storedTexts()[2], u"F7E397"_s) << "the one well that changed";
    EXPECT_EQ(ColorTabHarness::storedTexts()[0], u"f7e397"_s) << "as the preset gives it";
}

// ---- saved schemes ----

TEST(TabColorViewTest, ASavedSchemeReadBackRestoresAllEightColours)
{
    ColorTabHarness h;
    TabColorView& tab = h.tab();
    tab.applyColorScheme2();
    const QString saved = ColorText::makeColorString();
    // The sheets answer with their default, which confirms, so the question is followed by the
    // message that saving is complete.
    click(tab.saveButton(2));
    EXPECT_EQ(h.sheets.messages, (QStringList{qtTrId("msg.confirm-save"), qtTrId("msg.complete-save")}));
    // A slot holds all eight colours as one text, in the form makeColorString() writes.
    EXPECT_EQ(h.fakes.settings.store()->value(Settings::COLOR_USER_2).toString(), saved);

    // Moves the colours away from scheme 2 first, so that reading the slot has something to
    // restore.
    tab.applyDefaultColors();
    ASSERT_EQ(ColorTabHarness::colors(), defaultTexts());
    click(tab.readButton(2));
    EXPECT_EQ(ColorTabHarness::colors(), presetLines(TabColorView::ColorScheme2));
    EXPECT_EQ(wellColors(tab), presetLines(TabColorView::ColorScheme2));
    EXPECT_EQ(h.sheets.messages.size(), 2) << "reading asks nothing";
}

TEST(TabColorViewTest, SavingAnsweredWithCancelStoresNothing)
{
    ColorTabHarness h;
    // The index of the button that answers: 1 is Cancel.
    h.sheets.answer = 1;
    h.tab().confirmSaveUserColor(1);
    EXPECT_EQ(h.sheets.messages, QStringList{qtTrId("msg.confirm-save")});
    // Asks for the key and not for its value, so an empty text written by mistake would fail as
    // well.
    EXPECT_FALSE(h.fakes.settings.store()->contains(Settings::COLOR_USER_1));
}

TEST(TabColorViewTest, AnUnsavedSlotChangesNothingAndSaysNothing)
{
    ColorTabHarness h;
    // Moves the colours away from the defaults, so a read that fell back to the defaults would be
    // noticed.
    h.tab().applyColorScheme1();
    const QStringList before = ColorTabHarness::storedTexts();
    // Slots count from 1, so the last one is SlotCount itself.
    for (int slot = 1; slot <= TabColorView::SlotCount; ++slot)
        click(h.tab().readButton(slot));
    EXPECT_EQ(ColorTabHarness::storedTexts(), before);
    EXPECT_EQ(h.sheets.messages, QStringList());
}

TEST(TabColorViewTest, AHandEditedBadSlotShowsTheSheetAndStoresNothing)
{
    ColorTabHarness h;
    QString text = TabColorView::presetColorString(TabColorView::ColorScheme3);
    // Takes one digit from a colour. The remaining lines are still valid, so an unchanged store
    // shows that a text is applied as a whole or not at all.
    text.replace(u"151515"_s, u"15151"_s);
    h.fakes.settings.store()->setValue(Settings::COLOR_USER_3, text);
    const QStringList before = ColorTabHarness::storedTexts();
    h.tab().readUserColor3();
    EXPECT_EQ(ColorTabHarness::storedTexts(), before);
    EXPECT_EQ(h.sheets.messages, QStringList{qtTrId("msg.conf-color-read-fail")});
    EXPECT_EQ(h.sheets.critical, 1);
}

TEST(TabColorViewTest, WithoutAControllerSavingDoesNothingAndABadTextShowsNothing)
{
    ColorTabHarness h;
    // A tab with no controller has no dialog to put a sheet on, so saving ends before it asks and
    // a text that cannot be read is passed over silently.
    TabColorView tab(nullptr);
    h.fakes.settings.store()->setValue(Settings::COLOR_USER_1, u"f7e397\n753f3c\n"_s);
    h.fakes.settings.store()->setValue(Settings::COLOR_USER_2, u"bad\nbad\nbad\nbad\nbad\nbad\nbad\nbad"_s);

    tab.confirmSaveUserColor(3);
    tab.readUserColor2();
    EXPECT_EQ(h.sheets.messages, QStringList());
    EXPECT_FALSE(h.fakes.settings.store()->contains(Settings::COLOR_USER_3));

    // Presets need just the store and the wells, not the controller.
    tab.applyColorScheme1();
    EXPECT_EQ(ColorTabHarness::colors(), presetLines(TabColorView::ColorScheme1)) << "presets still work";
}

// ---- wells ----

struct WellCase {
    const char* name;
    // Acts on the open dialog as the user would and has to end it, since the test then waits for
    // it to be gone.
    std::function<void(QColorDialog*)> answer;
    QString stored; // under "colorNormalTextEven"; empty: as before
};

// Without this, gtest would print the bytes of the struct in its messages.
void PrintTo(const WellCase& c, std::ostream* out)
{
    *out << c.name;
}

class Wells : public ::testing::TestWithParam<WellCase> {};

TEST_P(Wells, StoreAColourChosenInTheDialogAndNothingWhenItIsCancelled)
{
    const WellCase& c = GetParam();
    ColorTabHarness h;
    // The dialog has to be really shown over its parent for the visibility and Escape checks, so
    // the window is exposed first.
    h.logic.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(h.logic.window()));
    ColorWell* well = h.tab().well(3);
    // Ties well 3 to its setting, because the expectations below change index 3 of the stored
    // texts.
    ASSERT_EQ(well->setting().key, Settings::COLOR_NORMAL_TEXT_EVEN.key);
    const QStringList before = ColorTabHarness::storedTexts();

    // Returns with the dialog open, as the well does not wait for its answer; that lets the test
    // look at the dialog and then answer it.
    click(well);
    QColorDialog* dialog = well->colorDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), h.logic.window());
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
    // The dialog starts from the colour the well shows, here the default 753f3c.
    EXPECT_EQ(dialog->currentColor(), QColor(0x75, 0x3f, 0x3c));

    c.answer(dialog);
    // Starts from the old texts and changes one at most, so a colour stored under a neighbouring
    // key fails too.
    QStringList expected = before;
    if (!c.stored.isEmpty())
        expected[3] = c.stored;
    EXPECT_EQ(ColorTabHarness::storedTexts(), expected);
    EXPECT_EQ(well->color().name().mid(1).toUpper(), expected[3]);
    // The well lets go of the dialog some time after the answer, so this is waited for and not
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return well->colorDialog() == nullptr; }, kDeadline)) << "gone once answered";
    h.logic.window()->close();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Wells,
    ::testing::Values(
        WellCase{"OK", [](QColorDialog* d) { d->setCurrentColor(QColor(0x12, 0xab, 0x0f)); d->accept(); },
                 u"12AB0F"_s},
        // What a dialog of the desktop's may report: any valid colour has its RRGGBB.
        WellCase{"AGreyMadeInHsv",
                 [](QColorDialog* d) {
                     // Sends the signal itself, with a colour held as hue, saturation and value. A
                     // value of 128 without saturation is 0x80 in red, green and blue, hence
                     // 808080. The close() after it must not take the stored colour back.
                     Q_EMIT d->colorSelected(QColor::fromHsv(0, 0, 128));
                     d->close();
                 },
                 u"808080"_s},
        WellCase{"Cancel", [](QColorDialog* d) { d->setCurrentColor(Qt::red); d->reject(); }, QString()},
        WellCase{"Escape",
                 [](QColorDialog* d) {
                     // Red is chosen but not accepted, so a well that stored the dialog's current
                     // colour would be caught with FF0000.
                     d->setCurrentColor(Qt::red);
                     QTest::keyClick(d, Qt::Key_Escape);
                 },
                 QString()},
        WellCase{"TitleBarButton", [](QColorDialog* d) { d->setCurrentColor(Qt::red); d->close(); }, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the colour-text dialog, opened by the tab's buttons ----

class ColorDialogs : public ::testing::Test {
protected:
    // Clicks the button and runs the steps in the dialog it opens; returns
    // once the dialog's run has returned.
    void openWith(QPushButton* button, const std::function<void(ModalWindow*, ColorValueView*)>& steps)
    {
        bool ran = false;
        // Set before the click, so the steps are ready when the dialog comes up during the wait
        // below.
        whenDialogOpens(
            [&](ModalWindow* window) {
                auto* view = qobject_cast<ColorValueView*>(window->contentView());
                ASSERT_NE(view, nullptr);
                EXPECT_TRUE(h.fakes.services().hotKeyService.disabledAllFlg());
                // The preferences window and this dialog each count as one.
                EXPECT_EQ(h.fakes.services().hotKeyService.suspension().openDialogs(), 2);
                steps(window, view);
            },
            &ran, h.logic.window());
        click(button);
        // The click builds the dialog but leaves its run to the event loop, so these two checks
        // fit in between: it exists and is not visible yet.
        ASSERT_NE(h.tab().colorValueDialog(), nullptr) << "built at once";
        EXPECT_FALSE(h.tab().colorValueDialog()->window()->isVisible()) << "run on the next turn";
        // The dialog runs inside this wait, so its limit has to cover all of the steps.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran && !h.tab().colorValueDialog(); }, 15000));
        // The preferences window is still open.
        EXPECT_TRUE(h.fakes.services().hotKeyService.disabledAllFlg());
        // Back to the preferences alone, which is enough to keep the hot keys suspended.
        EXPECT_EQ(h.fakes.services().hotKeyService.suspension().openDialogs(), 1);
    }

    // Made anew for every test; its window is the parent over which the dialogs open.
    ColorTabHarness h;
};

TEST_F(ColorDialogs, TheExportShowsTheWrittenFormAndOkChangesNothing)
{
    h.tab().applyColorScheme3();
    const QString written = ColorText::makeColorString();
    const QStringList before = ColorTabHarness::storedTexts();
    openWith(h.tab().exportButton(), [&](ModalWindow* window, ColorValueView* view) {
        EXPECT_EQ(window->windowTitle(), qtTrId("conf.color-confirm"));
        EXPECT_EQ(view->label()->text(), qtTrId("conf.color-scheme-confirm"));
        EXPECT_EQ(view->textBox()->toPlainText(), written);
        EXPECT_FALSE(view->cancelButton()->isVisible());
        // Changes the text before OK, to show that this dialog does not apply what its box holds.
        view->textBox()->setPlainText(u"edited"_s);
        click(view->okButton());
    });
    EXPECT_EQ(ColorTabHarness::storedTexts(), before);
    EXPECT_EQ(h.sheets.messages, QStringList());
}

TEST_F(ColorDialogs, AnImportPassingTheCheckIsAppliedBeforeTheDialogCloses)
{
    const QString scheme1 = TabColorView::presetColorString(TabColorView::ColorScheme1);
    openWith(h.tab().importButton(), [&](ModalWindow* window, ColorValueView* view) {
        EXPECT_EQ(window->windowTitle(), qtTrId("conf.color-read"));
        EXPECT_EQ(view->label()->text(), qtTrId("conf.color-scheme-input"));
        EXPECT_EQ(view->textBox()->toPlainText(), QString());
        EXPECT_TRUE(view->textBox()->hasFocus());
        // Typed as the user types it: Return goes into the box.
        const QStringList lines = scheme1.chopped(1).split(u'\n');
        for (const QString& line : lines) {
            QTest::keyClicks(view->textBox(), line);
            // Compares addresses, since two lines may hold the same text. No Return follows the
            // last line, so the check must also accept a text without a final line feed.
            if (&line != &lines.back())
                QTest::keyClick(view->textBox(), Qt::Key_Return);
        }
        EXPECT_TRUE(window->isVisible()) << "Return in the box is a line break";
        // A sheet caused by OK would belong to this dialog and not to the preferences window.
        h.sheetWindow = window;
        click(view->okButton());
    });
    EXPECT_EQ(ColorTabHarness::colors(), presetLines(TabColorView::ColorScheme1));
    EXPECT_EQ(wellColors(h.tab()), presetLines(TabColorView::ColorScheme1));
    EXPECT_EQ(h.sheets.messages, QStringList());
}

TEST_F(ColorDialogs, AnImportCancelledChangesNothing)
{
    const QStringList before = ColorTabHarness::storedTexts();
    openWith(h.tab().importButton(), [&](ModalWindow*, ColorValueView* view) {
        // A valid text, so Cancel alone is the reason that nothing is stored.
        view->textBox()->setPlainText(TabColorView::presetColorString(TabColorView::ColorScheme2));
        click(view->cancelButton());
    });
    EXPECT_EQ(ColorTabHarness::storedTexts(), before);
}

} // namespace
