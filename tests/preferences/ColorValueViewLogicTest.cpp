// The colour-text dialog on its own: its two modes, what OK hands on, and
// every way out that hands on nothing.
#include "preferences/ColorValueViewLogic.h"

#include "common/HotKeySuspension.h"
#include "preferences/ColorValueView.h"
#include "preferences/ColorValueViewObsModel.h"
#include "support/FakeWindowActivation.h"
#include "support/ModalRun.h"
#include "support/QtPrinters.h"
#include "support/SheetRecorder.h"
#include "widgets/ModalWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;
using ViewTypes = ColorValueViewLogic::ViewTypes;

// A well-formed text of eight colours, which read mode accepts as it stands.
const QString Scheme3 = u"535353\nc0c0c0\n5d5d5d\nc0c0c0\n000000\n262626\n151515\nffffff\n"_s;

class ColorValueViewLogicTest : public ::testing::Test {
protected:
    void SetUp() override { ModalViewLogicBase::setHotKeySuspension(&suspension); }
    // The pointer is static and outlives the fixture, so it is cleared before the suspension it
    // points to is destroyed.
    void TearDown() override { ModalViewLogicBase::setHotKeySuspension(nullptr); }

    void open(ViewTypes viewType, const QString& text)
    {
        logic.showWindow(viewType, text);
        // Collects what OK hands on and checks the order: the callback comes first, the window
        // closes after it.
        logic.cbComplete = [this](const QString& colorValue) {
            handed.append(colorValue);
            EXPECT_TRUE(logic.window()->isVisible()) << "called back while open";
        };
    }
    ColorValueView& view() const { return *logic.contentView(); }
    // Runs the dialog with the step in its run; still: open after the step.
    void run(const std::function<void()>& step)
    {
        // The modal run ends only when the window closes, so a dialog that the step left open is
        // closed here. Its state is noted first, since afterwards it would be closed in either
        // case. The assertion leaves run() only, not the calling test.
        ASSERT_TRUE(runModalWithStep(logic.window(), &activation, [&] {
            step();
            still = logic.window()->isVisible();
            if (still)
                logic.window()->close();
        }));
    }

    HotKeySuspension suspension;
    FakeWindowActivation activation;
    // Takes a function and not the window itself, because logic is declared further down and does
    // not exist yet at this point.
    SheetRecorder sheets{[this] { return static_cast<QWidget*>(logic.window()); }};
    ColorValueViewLogic logic;
    QStringList handed;
    bool still = false;
};

TEST_F(ColorValueViewLogicTest, ConfirmModeShowsTheTextAndClosesOnOkWhateverTheBoxHolds)
{
    open(ViewTypes::confirm, Scheme3);
    EXPECT_EQ(logic.window()->windowTitle(), qtTrId("conf.color-confirm"));
    EXPECT_EQ(view().label()->text(), qtTrId("conf.color-scheme-confirm"));
    EXPECT_EQ(view().obsModel().viewTypes(), ViewTypes::confirm);
    EXPECT_EQ(view().size(), QSize(ColorValueView::Width, ColorValueView::Height));
    // Visibility, focus and key presses need a window on screen, so these checks are made inside
    // the run.
    run([&] {
        EXPECT_EQ(view().textBox()->toPlainText(), Scheme3);
        EXPECT_FALSE(view().cancelButton()->isVisible());
        EXPECT_FALSE(view().textBox()->isReadOnly()) << "to select and copy, and editable";
        EXPECT_TRUE(view().textBox()->hasFocus());
        QTest::keyClick(logic.window(), Qt::Key_Escape);
        EXPECT_TRUE(logic.window()->isVisible()) << "no Cancel, so Escape does nothing";
        // The box is emptied before OK because read mode would refuse an empty text; here the
        // dialog closes all the same.
        view().textBox()->selectAll();
        QTest::keyClick(view().textBox(), Qt::Key_Delete);
        // The model follows each edit of the box, so it is empty at once, before OK.
        EXPECT_EQ(view().obsModel().colorValue(), QString());
        QTest::mouseClick(view().okButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(still);
    EXPECT_EQ(handed, QStringList()) << "confirm mode hands nothing on";
    EXPECT_EQ(sheets.messages, QStringList()) << "and checks nothing";
    EXPECT_EQ(suspension.openDialogs(), 0);
}

TEST_F(ColorValueViewLogicTest, ReadModeHandsOnTheTextUntrimmedThenCloses)
{
    open(ViewTypes::readValue, QString());
    EXPECT_EQ(logic.window()->windowTitle(), qtTrId("conf.color-read"));
    EXPECT_EQ(view().label()->text(), qtTrId("conf.color-scheme-input"));
    // The dialog counts as open from showWindow() on, before its modal run starts, and the count
    // is back at 0 after closing.
    EXPECT_EQ(suspension.openDialogs(), 1);
    // Line breaks at both ends would not matter to the check, so only the exact comparison below
    // shows that the text is passed on untrimmed.
    const QString pasted = u"\n\n"_s + Scheme3 + u"\n"_s;
    run([&] {
        EXPECT_TRUE(view().cancelButton()->isVisible());
        EXPECT_EQ(view().textBox()->toPlainText(), QString());
        view().textBox()->insertPlainText(pasted);
        EXPECT_EQ(view().obsModel().colorValue(), pasted);
        QTest::mouseClick(view().okButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(still);
    EXPECT_EQ(handed, QStringList{pasted});
    EXPECT_EQ(sheets.messages, QStringList());
    EXPECT_EQ(suspension.openDialogs(), 0);
}

TEST_F(ColorValueViewLogicTest, ReturnOutsideTheBoxIsOk)
{
    open(ViewTypes::readValue, Scheme3);
    run([&] {
        // Focus must leave the text box first, where Return would add a line instead.
        view().okButton()->setFocus();
        QTest::keyClick(view().okButton(), Qt::Key_Return);
    });
    EXPECT_FALSE(still);
    EXPECT_EQ(handed, QStringList{Scheme3});
}

TEST_F(ColorValueViewLogicTest, ARefusedTextStaysForCorrection)
{
    open(ViewTypes::readValue, QString());
    // Still eight lines, but the sixth has five digits, so it is the line that is refused and not
    // the count.
    const QString typo = QString(Scheme3).replace(u"262626"_s, u"26262"_s);
    run([&] {
        view().textBox()->setPlainText(typo);
        QTest::mouseClick(view().okButton(), Qt::LeftButton);
        EXPECT_TRUE(logic.window()->isVisible());
        EXPECT_EQ(view().textBox()->toPlainText(), typo);
        EXPECT_EQ(view().obsModel().colorValue(), typo);
        // The second refusal in the same run: an empty text gets the message for a required field,
        // not the one for a failed read.
        view().textBox()->clear();
        QTest::mouseClick(view().okButton(), Qt::LeftButton);
        EXPECT_TRUE(logic.window()->isVisible());
    });
    // Open after both refusals; it was run() that closed the window, and that hands nothing on.
    EXPECT_TRUE(still);
    EXPECT_EQ(handed, QStringList());
    EXPECT_EQ(sheets.messages, (QStringList{qtTrId("msg.conf-color-read-fail"),
                                            qtTrId("msg.validation.required").arg(qtTrId("color-shceme"))}));
    EXPECT_EQ(sheets.critical, 2);
}

struct WayOut {
    const char* name;
    // Called inside the modal run and has to close the dialog without using OK.
    std::function<void(ColorValueViewLogic&)> leave;
};

void PrintTo(const WayOut& w, std::ostream* out)
{
    *out << w.name;
}

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class WaysOut : public ColorValueViewLogicTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WaysOut, OfReadModeHandNothingOn)
{
    open(ViewTypes::readValue, QString());
    run([&] {
        // A text that OK would accept, so that an empty handed is owed to the way out and not to a
        // refusal.
        view().textBox()->setPlainText(Scheme3);
        GetParam().leave(logic);
    });
    EXPECT_FALSE(still);
    EXPECT_EQ(handed, QStringList());
    EXPECT_EQ(sheets.messages, QStringList());
    EXPECT_EQ(suspension.openDialogs(), 0);
}

// Escape goes to the text box, so it must reach the dialog from there. It closes read mode, which
// has a Cancel button, whereas in confirm mode it does nothing.
INSTANTIATE_TEST_SUITE_P(
    Dialog, WaysOut,
    ::testing::Values(
        WayOut{"Cancel",
               [](ColorValueViewLogic& l) { QTest::mouseClick(l.contentView()->cancelButton(), Qt::LeftButton); }},
        WayOut{"Escape", [](ColorValueViewLogic& l) { QTest::keyClick(l.contentView()->textBox(), Qt::Key_Escape); }},
        WayOut{"TitleBarButton", [](ColorValueViewLogic& l) { l.window()->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
