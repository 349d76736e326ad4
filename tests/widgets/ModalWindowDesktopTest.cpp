/*
 * Runs a small modal dialog on a real X desktop and lets the window manager and real key events
 * act on it. The fixture registers a hot key suspension and builds the dialog; each test then
 * enters the modal run with a step that drives it through xdotool or inspects it through xprop.
 * Afterwards the tests check that the run ended and no dialog is still counted, or that the size
 * hints fix the window's size.
 */
#include "common/HotKeySuspension.h"
#include "support/DesktopInput.h"
#include "support/FakeWindowActivation.h"
#include "support/ModalRun.h"
#include "widgets/ModalViewLogicBase.h"
#include "widgets/ModalWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Runs a tool of the test desktop to its end; a failure fails the test.
QString run(const QString& program, const QStringList& arguments)
{
    QString output;
    QString error;
    // ADD_FAILURE does not leave the function, so the caller goes on with whatever output there
    // is.
    if (!desktop::runTool(program, arguments, &output, &error))
        ADD_FAILURE() << error.toStdString();
    return output;
}

class LabelDialogLogic final : public ModalViewLogicBase {
public:
    void showWindow() override
    {
        ModalWindow* w = buildWindow("button.ok");
        auto* view = new QWidget;
        auto* layout = new QVBoxLayout(view);
        layout->addWidget(new QLabel(QStringLiteral("A dialog of the test desktop"), view));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), view);
        layout->addWidget(cancel);
        // With the window as context the connection ends when the window is destroyed.
        QObject::connect(cancel, &QPushButton::clicked, w, &ModalWindow::close);
        w->setContentView(view);
        // Escape has an effect only through this declaration; the button's clicked signal is what
        // then closes the window.
        w->setCancelButton(cancel);
    }
};

class ModalWindowDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before showWindow, since building the window is what counts the dialog as
        // open.
        ModalViewLogicBase::setHotKeySuspension(&suspension);
        logic.showWindow();
    }
    // The pointer is shared by all controllers and outlives the fixture, whose suspension is about
    // to be destroyed.
    void TearDown() override { ModalViewLogicBase::setHotKeySuspension(nullptr); }

    HotKeySuspension suspension;
    FakeWindowActivation activation;
    LabelDialogLogic logic;
};

TEST_F(ModalWindowDesktopTest, TheWindowManagersCloseEndsTheRunThroughOnClose)
{
    int onCloseRuns = 0;
    // The callback resumes the hot keys itself, which is why the count is expected back at 0
    // below.
    logic.window()->setOnClose([&onCloseRuns] {
        ++onCloseRuns;
        ModalViewLogicBase::resumeHotKeys();
    });
    const bool ended = runModalWithStep(
        logic.window(), &activation,
        [] {
            // Openbox's Close, what its title-bar button does: WM_DELETE_WINDOW.
            run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(ended);
    EXPECT_EQ(onCloseRuns, 1);
    EXPECT_EQ(suspension.openDialogs(), 0);
}

TEST_F(ModalWindowDesktopTest, RealEscapeReachesTheDeclaredCancelButton)
{
    // The key goes to whichever window has the focus on the desktop, so this covers the way
    // through the X server that a QTest key event skips.
    const bool ended = runModalWithStep(
        logic.window(), &activation,
        [] {
            run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(ended);
    EXPECT_EQ(suspension.openDialogs(), 0);
}

TEST_F(ModalWindowDesktopTest, TheWindowManagerIsToldTheSizeIsFixed)
{
    QString hints;
    runModalWithStep(
        logic.window(), &activation,
        [this, &hints] {
            // The window is asked while it is on screen; closing it afterwards is what ends the
            // run, as nothing else in this step would.
            hints = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(logic.window()->winId()),
                                                  QStringLiteral("WM_NORMAL_HINTS")});
            logic.window()->close();
        },
        std::chrono::seconds(20));
    const QSize size = logic.window()->size();
    // A window of 240 by 120 pixels gives "240 by 120". Finding the same numbers as minimum and as
    // maximum means the user cannot resize it.
    const QString expected = QStringLiteral("%1 by %2").arg(size.width()).arg(size.height());
    EXPECT_TRUE(hints.contains(QStringLiteral("program specified minimum size: ") + expected)) << hints.toStdString();
    EXPECT_TRUE(hints.contains(QStringLiteral("program specified maximum size: ") + expected)) << hints.toStdString();
}

} // namespace
