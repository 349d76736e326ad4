// The popup on the test desktop: row keys pressed on the real keyboard
// under several layouts, and a popup opened from the tray icon that leaves
// the icon free for its menu. The clipboard and the paste keystroke are fakes.
#include "main_screen/MainViewLogic.h"

#include "engine/AppServices.h"
#include "persistence/Settings.h"
#include "support/DesktopInput.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "support/TrayDesktop.h"
#include "support/X11TestKeyboard.h"
#include "tray/StatusBarLogic.h"
#include "widgets/PPWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Milliseconds given to each qWaitFor. It is only a ceiling: the wait ends as soon as its
// condition holds, so a large value costs time only when a test fails.
constexpr int kDeadline = 5000;
constexpr int ControlL = 37;

// One run of the keyboard test: the layout to load, whether Num Lock is switched on first, the
// physical keys to press and the one history entry they have to paste.
struct LayoutCase {
    const char* name;
    QStringList layout; // setxkbmap's arguments
    bool numLock;
    QList<int> keycodes;
    const char* pasted;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class RowKeysOnTheKeyboard : public ::testing::TestWithParam<LayoutCase> {
protected:
    // The layout belongs to the X server, not to the process, so it would outlast the test and
    // change what later tests type. TearDown also runs after a failed ASSERT in the body.
    void TearDown() override
    {
        X11TestKeyboard::reset();
        EXPECT_TRUE(X11TestKeyboard::setxkbmap({QStringLiteral("us")}));
    }

    MainViewLogicHarness h;
};

TEST_P(RowKeysOnTheKeyboard, PickTheRowOfTheKeysPlace)
{
    const LayoutCase& c = GetParam();
    ASSERT_TRUE(X11TestKeyboard::setxkbmap(c.layout));
    // The key toggles the lock, and the server applies it in its own time. Pressing the row key
    // before the lock is reported would test the wrong state.
    if (c.numLock) {
        ASSERT_TRUE(X11TestKeyboard::xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));
        ASSERT_TRUE(QTest::qWaitFor([] { return X11TestKeyboard::numLockOn(); }, kDeadline));
    }
    // Rows past 36 need Ctrl, so the page must be longer than that: with 72 rows a page, all 40
    // entries are on the first one and Ctrl+1 has a row 37 to hit.
    h.setSetting(Settings::CLIP_BOARD_LIST_COUNT.key, 72);
    h.addHistory(40);
    h.logic.showWindow(true, true, true, false, true);
    // Real key presses go to whichever window has the focus, so nothing may be tapped before the
    // popup is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.logic.window()));

    X11TestKeyboard::tapKeycodes(c.keycodes);
    // The presses travel through the X server and come back as events, so the paste has to be
    // waited for. The whole list is compared afterwards, which also catches a second paste.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.pasted().isEmpty(); }, kDeadline)) << "nothing was pasted";
    EXPECT_EQ(h.pasted(), QStringList{QString::fromLatin1(c.pasted)});
    EXPECT_FALSE(h.logic.isWindowVisible());
}

const QStringList Us{QStringLiteral("us")};
const QStringList De{QStringLiteral("de")};
// Russian current, US behind it.
const QStringList RuUs{QStringLiteral("-layout"), QStringLiteral("ru,us")};

// Rows follow the places 1 to 9, 0, then a to z of a US keyboard: a is 10 + 1 = 11, y is 10 + 25 =
// 35, and Ctrl adds 36, so Ctrl+1 is 37. The layout must not change any of these.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RowKeysOnTheKeyboard,
    ::testing::Values(LayoutCase{"AUnderUs", Us, false, {38}, "entry 11"},
                      LayoutCase{"AUnderDe", De, false, {38}, "entry 11"},
                      LayoutCase{"AUnderRuUs", RuUs, false, {38}, "entry 11"},
                      // The key that types z under de is y's place, row 35.
                      LayoutCase{"ZUnderDe", De, false, {29}, "entry 35"},
                      LayoutCase{"CtrlOneUnderUs", Us, false, {ControlL, 10}, "entry 37"},
                      LayoutCase{"CtrlOneUnderRuUs", RuUs, false, {ControlL, 10}, "entry 37"},
                      LayoutCase{"AWithNumLockOn", Us, true, {38}, "entry 11"},
                      LayoutCase{"CtrlOneWithNumLockOnUnderDe", De, true, {ControlL, 10}, "entry 37"}),
    [](const auto& info) { return std::string(info.param.name); });

// The controllers as the program builds them, over fakes, with the real tray
// icon in the test desktop's tray.
class TrayClicks : public ::testing::Test {
protected:
    // The services and the two controllers refer to each other, so these links can be made only
    // once all the members exist.
    TrayClicks()
    {
        services.attachControllers(&mainView, &statusBar);
        mainView.setStatusBar(&statusBar);
        platform.windowActivation.setOurs(mainView.window());
    }

    // Undoes the constructor's links while every member is still alive. Members are destroyed in
    // reverse order, the status bar first, so a link left in place would point to a dead object.
    ~TrayClicks() override
    {
        statusBar.rightClickMenu()->hide();
        mainView.setStatusBar(nullptr);
        services.attachControllers(nullptr, nullptr);
    }

    // The declaration order matters: the services are built from the platform's configuration, the
    // main view from the services, and the status bar from both.
    TestSettings settings;
    TemporaryDatabase database;
    FakePlatform platform;
    AppServices services{platform.configuration()};
    MainViewLogic mainView{services};
    StatusBarLogic statusBar{services, mainView};
};

TEST_F(TrayClicks, APopupOpenedFromTheIconLeavesTheIconItsNextClick)
{
    QString error;
    // A null point, which is (0, 0) in Qt, means the icon was not found; the reason is then in the
    // error text.
    const QPoint centre = desktop::trayIconCentre(&error);
    ASSERT_FALSE(centre.isNull()) << error.toStdString();
    const QRect icon = desktop::absoluteGeometry(desktop::trayIconWidget()->winId());
    EXPECT_EQ(statusBar.statusItemGeometry(), icon) << "where the X server shows it";
    ASSERT_TRUE(desktop::movePointer(centre, &error)) << error.toStdString();

    ASSERT_TRUE(desktop::xdotool({QStringLiteral("click"), QStringLiteral("1")}, &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainView.isWindowVisible(); }, kDeadline)) << "the popup did not open";
    // Placed on the turn after showing, from where the hidden popup waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainView.window()->frameGeometry().y() >= 0; }, kDeadline));
    const QRect popup = mainView.window()->frameGeometry();
    // The pointer stays where it is for the right click below. A popup lying over the icon would
    // receive that click in its place.
    EXPECT_FALSE(popup.intersects(icon)) << "popup " << popup.x() << "," << popup.y() << " " << popup.width()
                                         << "x" << popup.height() << ", icon " << icon.x() << "," << icon.y();
    // A look at the place, for the eye; not compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainView.window()));
    // The directory sits beside the one holding the test program. Making the path "." creates the
    // directory itself, and a picture that can't be saved fails the test.
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
    ASSERT_TRUE(shots.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(shots.filePath(QStringLiteral("popup-below-tray.png"))));

    ASSERT_TRUE(desktop::xdotool({QStringLiteral("click"), QStringLiteral("3")}, &error)) << error.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusBar.rightClickMenu()->isVisible(); }, kDeadline))
        << "the right click did not reach the icon";
    // Checked without a further wait: the popup has to be gone by the time the menu is seen.
    EXPECT_FALSE(mainView.isWindowVisible());
}

} // namespace
