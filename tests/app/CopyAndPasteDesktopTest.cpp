// A copy and a paste from end to end, as the user makes them: the tovaly
// program started as the user starts it, xclip copying as another program,
// the hot key and the keys pressed on the test desktop's keyboard, and the
// pastes landing in another program's window.
#include "support/DesktopInput.h"
#include "support/ForeignKeyGrab.h"
#include "support/PasteTarget.h"
#include "support/TovalyProcess.h"
#include "support/TrayDesktop.h"
#include "support/X11TestClient.h"
#include "support/X11TestKeyboard.h"
#include "support/XclipClipboard.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kDeadline = 10000;
// The keys' places on the keyboard, whatever the layout.
constexpr int KeycodeThree = 12;
constexpr int KeycodeV = 55;
constexpr unsigned ControlMask = 1U << 2;
const QPoint PointerPlace(400, 300);

// The program's top-level windows, the visible ones only when asked.
QList<quint64> windowsOf(qint64 pid, bool onlyVisible)
{
    QStringList arguments{u"search"_s};
    if (onlyVisible)
        arguments << u"--onlyvisible"_s;
    arguments << u"--pid"_s << QString::number(pid);
    QString output;
    desktop::runTool(u"xdotool"_s, arguments, &output);
    QList<quint64> windows;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts))
        windows.append(line.trimmed().toULongLong());
    return windows;
}

QPoint pointerLocation()
{
    QString output;
    desktop::runTool(u"xdotool"_s, {u"getmouselocation"_s, u"--shell"_s}, &output);
    const auto number = [&](const QString& name) {
        return QRegularExpression(u"^"_s + name + u"=(-?\\d+)$"_s, QRegularExpression::MultilineOption)
            .match(output)
            .captured(1)
            .toInt();
    };
    return QPoint(number(u"X"_s), number(u"Y"_s));
}

// Whether someone holds Ctrl+V, as the program does while a queue mode is on.
bool ctrlVIsTaken()
{
    return !ForeignKeyGrab(KeycodeV, ControlMask).isHeld();
}

class CopyAndPaste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        ASSERT_TRUE(client.isOpen());
        // No update check from the tests.
        QSettings settings(QDir(folders.environment().value(u"XDG_CONFIG_HOME"_s)).filePath(u"Morvane/Tovaly.ini"_s),
                           QSettings::IniFormat);
        settings.setValue(u"confAutoCheckUpdate"_s, false);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    void TearDown() override
    {
        X11TestKeyboard::reset();
        EXPECT_TRUE(X11TestKeyboard::setxkbmap({u"us"_s}));
    }

    // Starts the program, then the target in front of everything.
    void start()
    {
        tovaly.start();
        ASSERT_TRUE(tovaly.waitForWindow(kDeadline)) << tovaly.output().toStdString();
        const QList<quint64> windows = windowsOf(tovaly.pid(), false);
        ASSERT_EQ(windows.size(), 1) << "its tray icon only";
        trayIcon = windows.first();
        QString error;
        ASSERT_TRUE(target.start(&error)) << error.toStdString();
        ASSERT_TRUE(client.bringToFront(target.windowId()));
    }

    // The program's visible windows but its tray icon: the popup, a menu.
    QList<quint64> shownWindows()
    {
        QList<quint64> windows = windowsOf(tovaly.pid(), true);
        windows.removeAll(trayIcon);
        return windows;
    }

    void copyEach(const QStringList& texts)
    {
        for (const QString& text : texts)
            ASSERT_TRUE(xclip.copyAndWaitUntilRead(text, kDeadline)) << "the program did not read " << text.toStdString();
    }

    void chooseFromTrayMenu(const QString& keys)
    {
        QString error;
        const QRect icon = desktop::absoluteGeometry(trayIcon, &error);
        ASSERT_FALSE(icon.isEmpty()) << error.toStdString();
        ASSERT_TRUE(desktop::movePointer(icon.center(), &error)) << error.toStdString();
        ASSERT_TRUE(desktop::xdotool({u"click"_s, u"3"_s}, &error)) << error.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shownWindows().isEmpty(); }, kDeadline)) << "the menu did not open";
        ASSERT_TRUE(desktop::pressKeys({keys}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownWindows().isEmpty(); }, kDeadline)) << "the menu stayed open";
    }

    // Copies the texts in a queue mode just switched on, pastes as many
    // times into the target and expects them in that order; then the mode
    // is off.
    void fillAndPaste(const QStringList& copies, const QStringList& pastes)
    {
        ASSERT_TRUE(QTest::qWaitFor(ctrlVIsTaken, kDeadline)) << "the queue mode is not on";
        copyEach(copies);
        ASSERT_TRUE(client.bringToFront(target.windowId()));
        QString expected;
        for (const QString& paste : pastes) {
            // Ctrl held until the paste has come, as a hand holds it: the
            // program types its own Ctrl+V meanwhile, and a release in the
            // middle of that would leave a bare v.
            ASSERT_TRUE(desktop::xdotool({u"keydown"_s, u"ctrl"_s, u"key"_s, u"v"_s}));
            expected += paste;
            const bool pasted = target.waitForText(expected, kDeadline);
            ASSERT_TRUE(desktop::xdotool({u"keyup"_s, u"ctrl"_s}));
            ASSERT_TRUE(pasted) << "the target holds " << target.text().toStdString();
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !ctrlVIsTaken(); }, kDeadline)) << "the queue mode stayed on";
    }

    TovalyProcess::Folders folders;
    TovalyProcess tovaly{folders};
    X11TestClient client;
    PasteTarget target;
    XclipClipboard xclip;
    quint64 trayIcon = 0;
};

struct KeyboardCase {
    const char* name;
    QStringList layout; // setxkbmap's arguments
    bool numLock;
};

void PrintTo(const KeyboardCase& c, std::ostream* out)
{
    *out << c.name;
}

class RowKeyPaste : public CopyAndPaste, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(RowKeyPaste, TheThirdRowsKeyPastesTheThirdNewestCopyIntoTheWindowFromBefore)
{
    const KeyboardCase& c = GetParam();
    ASSERT_TRUE(X11TestKeyboard::setxkbmap(c.layout));
    if (c.numLock) {
        ASSERT_TRUE(desktop::pressKeys({u"Num_Lock"_s}));
        ASSERT_TRUE(QTest::qWaitFor([] { return X11TestKeyboard::numLockOn(); }, kDeadline));
    }
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(copyEach({u"first"_s, u"second"_s, u"third"_s, u"fourth"_s}));

    QString error;
    ASSERT_TRUE(desktop::movePointer(PointerPlace, &error)) << error.toStdString();
    // The popup's hot key: a double tap of Ctrl.
    ASSERT_TRUE(desktop::pressKeys({u"Control_L"_s, u"Control_L"_s}));
    QList<quint64> shown;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = shownWindows()).size() == 1; }, kDeadline))
        << "the popup did not open";
    const quint64 popup = shown.first();
    EXPECT_EQ(desktop::absoluteGeometry(popup).topLeft(), pointerLocation()) << "the popup opens at the pointer";
    ASSERT_TRUE(client.waitUntilActive(popup, kDeadline)) << "the popup has not the keyboard";

    X11TestKeyboard::tapKeycodes({KeycodeThree});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownWindows().isEmpty(); }, kDeadline)) << "the popup stayed";
    EXPECT_TRUE(client.waitUntilActive(target.windowId(), kDeadline));
    EXPECT_TRUE(target.waitForText(u"second"_s, kDeadline)) << "the target holds " << target.text().toStdString();
}

// Russian current, US behind it.
INSTANTIATE_TEST_SUITE_P(
    Keyboards, RowKeyPaste,
    ::testing::Values(KeyboardCase{"Us", {u"us"_s}, false}, KeyboardCase{"UsWithNumLockOn", {u"us"_s}, true},
                      KeyboardCase{"De", {u"de"_s}, false}, KeyboardCase{"RuUs", {u"-layout"_s, u"ru,us"_s}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopyAndPaste, TheQueueFromTheTrayMenuPastesTheOldestFirstThenEnds)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(chooseFromTrayMenu(u"ctrl+f"_s));
    fillAndPaste({u"A"_s, u"B"_s, u"C"_s}, {u"A"_s, u"B"_s, u"C"_s});
}

TEST_F(CopyAndPaste, TheStackFromTheTrayMenuPastesTheNewestFirstThenEnds)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(chooseFromTrayMenu(u"ctrl+l"_s));
    fillAndPaste({u"D"_s, u"E"_s, u"F"_s}, {u"F"_s, u"E"_s, u"D"_s});
}

} // namespace
