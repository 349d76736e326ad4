/*
 * Checks the life of a modal window and its controller: how it closes, which keys act on it, how
 * dialogs nest and what the frame looks like. A test dialog builds a field with OK and Cancel, and
 * runModalWithStep enters the modal loop and performs a step inside it. The shared measure is the
 * suspension's count of open dialogs: the fixture opens one, each built window adds one, and
 * closing or destroying it must take off exactly one. Two parameterised suites run tables of ways
 * to close the dialog and of keys that must leave it open.
 */
#include "common/HotKeySuspension.h"
#include "support/FakeWindowActivation.h"
#include "support/ModalRun.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// A dialog of the usual shape: a field, OK and Cancel, both closing the window.
class TestDialogLogic final : public ModalViewLogicBase {
public:
    // Both flags are read in showWindow, so a test has to set them before it calls that.
    bool declareDefault = false;
    bool declareCancel = false;
    // The click counts tell a close that went through a button from one that went to the window
    // directly.
    int okClicks = 0;
    int cancelClicks = 0;
    QLineEdit* field = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QWidget* view = nullptr;

    // Only builds the dialog; the modal run is started separately, so tests can also look at a
    // window that never ran.
    void showWindow() override
    {
        ModalWindow* w = buildWindow("button.cancel");
        view = new QWidget;
        // The frame test measures the shown window against this minimum.
        view->setMinimumSize(240, 120);
        auto* layout = new QVBoxLayout(view);
        field = new QLineEdit(view);
        ok = new QPushButton(QStringLiteral("OK"), view);
        cancel = new QPushButton(QStringLiteral("Cancel"), view);
        layout->addWidget(field);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        // The slot belongs to the window and is dropped with it. It counts first and closes
        // second, so the count is right by the time the run returns.
        QObject::connect(ok, &QPushButton::clicked, w, [this, w] {
            ++okClicks;
            w->close();
        });
        QObject::connect(cancel, &QPushButton::clicked, w, [this, w] {
            ++cancelClicks;
            w->close();
        });
        w->setContentView(view);
        // Without these declarations Return and Escape leave the dialog open, which the inert key
        // cases rely on.
        if (declareDefault)
            w->setDefaultButton(ok);
        if (declareCancel)
            w->setCancelButton(cancel);
    }
};

class ModalWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModalViewLogicBase::setHotKeySuspension(&suspension);
        // Another dialog is open already: a close path that ran onClose twice
        // would count that one out too.
        suspension.dialogOpened();
    }

    // The dialogs are locals of the test bodies and gone by now; the static pointer would
    // otherwise outlast the suspension it points to.
    void TearDown() override { ModalViewLogicBase::setHotKeySuspension(nullptr); }

    HotKeySuspension suspension;
    FakeWindowActivation activation;
};

// ---- every close path ----

struct ClosePath {
    const char* name;
    bool declareDefault;
    bool declareCancel;
    // Performed inside the modal run, with the focus on the field.
    std::function<void(TestDialogLogic&)> close;
    // The clicks expected on each button, 0 and 0 where the window is closed without one.
    int okClicks;
    int cancelClicks;
};

void PrintTo(const ClosePath& c, std::ostream* os)
{
    *os << c.name;
}

class ModalWindowClosePathTest : public ModalWindowTest, public ::testing::WithParamInterface<ClosePath> {};

// The count goes from 1 in SetUp to 2 once the window is built, and has to be back at 1 after any
// path. 0 would mean onClose ran twice, 2 that it never ran.
TEST_P(ModalWindowClosePathTest, RunsOnCloseOnceAndEndsTheModalRun)
{
    const ClosePath& path = GetParam();
    TestDialogLogic logic;
    logic.declareDefault = path.declareDefault;
    logic.declareCancel = path.declareCancel;
    logic.showWindow();
    ModalWindow* window = logic.window();
    EXPECT_EQ(suspension.openDialogs(), 2) << "building the window suspends the hot keys";

    // No real count is negative, so -1 left over shows that the step never ran.
    int openWhileRunning = -1;
    // The step may capture locals by reference because the call returns only after the step and
    // the run are over.
    const bool ended = runModalWithStep(window, &activation, [&] {
        openWhileRunning = suspension.openDialogs();
        logic.field->setFocus();
        path.close(logic);
    });

    EXPECT_TRUE(ended) << "the modal run did not end";
    EXPECT_EQ(openWhileRunning, 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(suspension.openDialogs(), 1) << "onClose ran once";
    EXPECT_EQ(logic.okClicks, path.okClicks);
    EXPECT_EQ(logic.cancelClicks, path.cancelClicks);
    // Closing hides the window but does not delete it, so the pointer may still be used for the
    // calls below.
    EXPECT_EQ(logic.window(), window) << "the window stays with its controller";

    // Closing again afterwards changes nothing.
    window->close();
    // Both ways of closing are tried on a window already closed; neither may take the fixture's
    // own dialog out of the count.
    window->reject();
    EXPECT_EQ(suspension.openDialogs(), 1);
}

// A key counts as working only if it leads to a click of the declared button, hence 1 and 0 or 0
// and 1. Keypad Enter is a key code of its own in Qt and so has its own case.
INSTANTIATE_TEST_SUITE_P(
    Paths, ModalWindowClosePathTest,
    ::testing::Values(
        ClosePath{"OkButton", false, false, [](TestDialogLogic& l) { QTest::mouseClick(l.ok, Qt::LeftButton); }, 1, 0},
        ClosePath{"CancelButton", false, false, [](TestDialogLogic& l) { QTest::mouseClick(l.cancel, Qt::LeftButton); },
                  0, 1},
        ClosePath{"EscapeWithACancelButton", false, true,
                  [](TestDialogLogic& l) { QTest::keyClick(l.field, Qt::Key_Escape); }, 0, 1},
        ClosePath{"ReturnWithADefaultButton", true, false,
                  [](TestDialogLogic& l) { QTest::keyClick(l.field, Qt::Key_Return); }, 1, 0},
        ClosePath{"KeypadEnterWithADefaultButton", true, false,
                  [](TestDialogLogic& l) { QTest::keyClick(l.field, Qt::Key_Enter, Qt::KeypadModifier); }, 1, 0},
        ClosePath{"ReturnOnAnotherButtonPressesTheDefault", true, true,
                  [](TestDialogLogic& l) {
                      // Cancel has the focus and is even the declared cancel button, yet Return
                      // has to click OK, the default.
                      l.cancel->setFocus();
                      QTest::keyClick(l.cancel, Qt::Key_Return);
                  },
                  1, 0},
        ClosePath{"Close", false, false, [](TestDialogLogic& l) { l.window()->close(); }, 0, 0},
        ClosePath{"CloseTwice", false, false,
                  [](TestDialogLogic& l) {
                      l.window()->close();
                      l.window()->close();
                  },
                  0, 0},
        // What the window system sends for the title bar's close button.
        ClosePath{"WindowSystemClose", false, false, [](TestDialogLogic& l) { l.window()->windowHandle()->close(); },
                  0, 0},
        ClosePath{"Reject", false, false, [](TestDialogLogic& l) { l.window()->reject(); }, 0, 0},
        ClosePath{"Accept", false, false, [](TestDialogLogic& l) { l.window()->accept(); }, 0, 0},
        ClosePath{"OkButtonTwiceInOneTurn", false, false,
                  [](TestDialogLogic& l) {
                      // The click already closes the window from its slot, so the next line closes
                      // it a second time before the event loop has had a turn.
                      l.ok->click();
                      l.window()->close();
                  },
                  1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- keys that do nothing unless declared ----

struct InertKey {
    // The table has no expected values, as the test demands the same of every case: still open, no
    // clicks.
    const char* name;
    bool declareDefault;
    bool declareCancel;
    std::function<void(TestDialogLogic&)> press;
};

void PrintTo(const InertKey& c, std::ostream* os)
{
    *os << c.name;
}

class ModalWindowInertKeyTest : public ModalWindowTest, public ::testing::WithParamInterface<InertKey> {};

TEST_P(ModalWindowInertKeyTest, LeavesTheDialogOpen)
{
    TestDialogLogic logic;
    logic.declareDefault = GetParam().declareDefault;
    logic.declareCancel = GetParam().declareCancel;
    logic.showWindow();
    ModalWindow* window = logic.window();
    // Starts out as the failing value, like the -1 below, so a timer that never fires cannot pass
    // for success.
    bool openAfterKey = false;
    int openDialogs = -1;

    const bool ended = runModalWithStep(window, &activation, [&] {
        logic.field->setFocus();
        GetParam().press(logic);
        // Whatever the key started has had a turn of the loop.
        QTimer::singleShot(0, window, [&] {
            // State is recorded before the close, which is needed to end the run because the key
            // itself must not have done so.
            openAfterKey = window->isVisible();
            openDialogs = suspension.openDialogs();
            window->close();
        });
    });

    EXPECT_TRUE(ended);
    EXPECT_TRUE(openAfterKey);
    // The fixture's dialog and this one, so the key has not resumed the hot keys either.
    EXPECT_EQ(openDialogs, 2);
    EXPECT_EQ(logic.okClicks + logic.cancelClicks, 0);
    EXPECT_EQ(suspension.openDialogs(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ModalWindowInertKeyTest,
    ::testing::Values(
        InertKey{"Escape", false, false, [](TestDialogLogic& l) { QTest::keyClick(l.field, Qt::Key_Escape); }},
        InertKey{"Return", false, false, [](TestDialogLogic& l) { QTest::keyClick(l.field, Qt::Key_Return); }},
        InertKey{"ReturnOnAFocusedButton", false, false,
                 [](TestDialogLogic& l) {
                     // A focused button gets no Return of its own: with nothing declared, Cancel
                     // must not be clicked.
                     l.cancel->setFocus();
                     QTest::keyClick(l.cancel, Qt::Key_Return);
                 }},
        InertKey{"EscapeWithOnlyADefaultButton", true, false,
                 [](TestDialogLogic& l) { QTest::keyClick(l.field, Qt::Key_Escape); }},
        InertKey{"ReturnWithOnlyACancelButton", false, true,
                 [](TestDialogLogic& l) { QTest::keyClick(l.field, Qt::Key_Return); }},
        InertKey{"EscapeWithADisabledCancelButton", false, true,
                 [](TestDialogLogic& l) {
                     // Escape must not get round the disabled state by closing the window in some
                     // other way.
                     l.cancel->setEnabled(false);
                     QTest::keyClick(l.field, Qt::Key_Escape);
                 }},
        InertKey{"ShiftReturnWithADefaultButton", true, false,
                 [](TestDialogLogic& l) { QTest::keyClick(l.field, Qt::Key_Return, Qt::ShiftModifier); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- nesting, ownership, the frame ----

TEST_F(ModalWindowTest, ASubDialogEndsOnlyItsOwnRunAndResumesItsOwnCount)
{
    // Expected counts are 3 with both dialogs built, 2 after the inner one has closed and 1 after
    // the outer one, the last being the dialog opened in SetUp.
    TestDialogLogic outer;
    outer.showWindow();
    QStringList events;
    int openWithBoth = -1;
    int openAfterInner = -1;

    const bool ended = runModalWithStep(outer.window(), &activation, [&] {
        // The sub-dialog opens on the next turn, as the managers' editors do.
        QTimer::singleShot(0, outer.window(), [&] {
            auto inner = std::make_unique<TestDialogLogic>();
            inner->showWindow();
            openWithBoth = suspension.openDialogs();
            // Queued before runModal because that call blocks until the inner dialog closes; the
            // timer fires in the inner loop.
            QTimer::singleShot(0, inner->window(), [&] {
                ASSERT_TRUE(QTest::qWaitForWindowActive(inner->window()));
                QTest::mouseClick(inner->ok, Qt::LeftButton);
            });
            inner->window()->runModal(&activation);
            events.append(QStringLiteral("inner returned"));
            openAfterInner = suspension.openDialogs();
            if (outer.window()->isVisible())
                events.append(QStringLiteral("outer still open"));
            // The inner controller is destroyed while the outer run goes on. Its dialog was
            // already counted out on closing and must not be counted out again.
            inner.reset();
            // Ends the outer run, so "outer returned" can only be appended after this.
            QTest::mouseClick(outer.cancel, Qt::LeftButton);
        });
    });
    events.append(QStringLiteral("outer returned"));

    EXPECT_TRUE(ended);
    // The order of the entries is the proof: had the inner close ended both runs, the outer window
    // would not be visible for the second entry.
    EXPECT_EQ(events, (QStringList{QStringLiteral("inner returned"), QStringLiteral("outer still open"),
                                   QStringLiteral("outer returned")}));
    EXPECT_EQ(openWithBoth, 3);
    EXPECT_EQ(openAfterInner, 2);
    EXPECT_EQ(suspension.openDialogs(), 1);
}

TEST_F(ModalWindowTest, AWindowBuiltButNeverClosedIsCountedOutWithItsController)
{
    auto logic = std::make_unique<TestDialogLogic>();
    logic->showWindow();
    EXPECT_EQ(suspension.openDialogs(), 2);
    // Nobody closed the window, so destroying its controller has to give the count back, or the
    // hot keys would stay suspended.
    logic.reset();
    EXPECT_EQ(suspension.openDialogs(), 1);
}

TEST_F(ModalWindowTest, BuildingAgainClosesTheEarlierWindowFirst)
{
    TestDialogLogic logic;
    logic.showWindow();
    // A second build replaces the first window. The count stays at 2 and not 3 because the earlier
    // window is counted out before the new one is counted in.
    logic.showWindow();
    EXPECT_EQ(suspension.openDialogs(), 2);
    logic.window()->close();
    EXPECT_EQ(suspension.openDialogs(), 1);
}

TEST_F(ModalWindowTest, ClosingABuiltWindowThatNeverRanResumes)
{
    TestDialogLogic logic;
    logic.showWindow();
    // onClose does not depend on a modal run: closing a window that was only built brings the
    // count from 2 to 1.
    logic.window()->close();
    EXPECT_EQ(suspension.openDialogs(), 1);
}

TEST_F(ModalWindowTest, TheBaseBuildsNothingAndWorksWithoutASuspension)
{
    ModalViewLogicBase base;
    // The base's own showWindow creates no window, so window() stays null until a derived class
    // builds one.
    base.showWindow();
    EXPECT_EQ(base.window(), nullptr);

    // From here on building, closing and resuming have no counter to reach. They must cope with
    // that, and the fixture's count stays at the 1 from SetUp.
    ModalViewLogicBase::setHotKeySuspension(nullptr);
    TestDialogLogic logic;
    logic.showWindow();
    logic.window()->close();
    ModalViewLogicBase::resumeHotKeys();
    EXPECT_EQ(suspension.openDialogs(), 1);
}

TEST_F(ModalWindowTest, OnCloseRunsAfterTheWindowHasHidden)
{
    TestDialogLogic logic;
    logic.showWindow();
    ModalWindow* window = logic.window();
    bool hiddenAtOnClose = false;
    int runs = 0;
    // Visibility is read inside the callback, as after the run the window is hidden whatever the
    // order was.
    window->setOnClose([&] {
        ++runs;
        hiddenAtOnClose = !window->isVisible();
    });
    runModalWithStep(window, &activation, [window] { window->close(); });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(hiddenAtOnClose);
}

TEST_F(ModalWindowTest, TheFrameIsTitledFixedInSizeAndCentred)
{
    TestDialogLogic logic;
    logic.showWindow();
    ModalWindow* window = logic.window();
    // The id handed to buildWindow ends up as the translated title. Without a loaded translation
    // qtTrId returns the id itself, so the comparison holds either way.
    EXPECT_EQ(window->windowTitle(), qtTrId("button.cancel"));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The controller keeps the window after a close, so Qt must not delete it then.
    EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));

    QSize sizeShown;
    QSize grown;
    QPoint offCentre;
    runModalWithStep(window, &activation, [&] {
        // Size and place are taken during the run, when the window has been laid out and
        // positioned.
        sizeShown = window->size();
        const QRect screen = window->screen()->availableGeometry();
        offCentre = window->frameGeometry().center() - screen.center();
        // The content grows: so does the window.
        logic.view->setMinimumSize(400, 300);
        // Applies the new minimum at once; otherwise the layout would wait for a posted event and
        // the size read next would be the old one.
        window->layout()->activate();
        grown = window->size();
        window->close();
    });

    EXPECT_GE(sizeShown.width(), 240);
    EXPECT_GE(sizeShown.height(), 120);
    // Equal limits fix the size for the user, while the layout can still move both when the
    // content grows.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_GE(grown.width(), 400);
    EXPECT_GE(grown.height(), 300);
    // Centres are whole pixels, so a small rounding difference is allowed.
    EXPECT_LE(std::abs(offCentre.x()), 2);
    EXPECT_LE(std::abs(offCentre.y()), 2);
}

TEST_F(ModalWindowTest, TheOpenerActivatesThroughThePlatformLayer)
{
    TestDialogLogic logic;
    logic.showWindow();
    runModalWithStep(logic.window(), &activation, [&logic] { logic.window()->close(); });
    // Exactly one call is expected: a dialog neither remembers nor restores the window that was
    // active before it.
    EXPECT_EQ(activation.calls(), (QList<FakeWindowActivation::Call>{FakeWindowActivation::Call::Activate}));
    EXPECT_TRUE(logic.window()->isModal());
}

} // namespace
