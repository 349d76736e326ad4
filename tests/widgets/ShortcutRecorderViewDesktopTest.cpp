/*
 * Records shortcuts from real input: xdotool moves the pointer, clicks the recorder's button and
 * types keys, which then come back through the X server. Because that takes time, each step is
 * followed by a wait of up to five seconds for the state it should cause. The recorder's callback
 * appends to a list, and comparing the whole list shows both the combination and that it was
 * reported once.
 */
#include "platform/HotKeyCombination.h"
#include "support/DesktopInput.h"
#include "widgets/ShortcutRecorderView.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>
#include <vector>

namespace {

using HK = HotKeyCombination;
using Combination = std::optional<HotKeyCombination>;

class RecorderDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setGeometry(200, 200, 300, 80);
        auto* layout = new QVBoxLayout(window.get());
        recorder = new ShortcutRecorderView(std::nullopt, [this](const Combination& c) {
            changes.push_back(c);
        });
        layout->addWidget(recorder);
        // The window must be active before xdotool types, as its keys go to whatever has the
        // focus.
        ASSERT_TRUE(desktop::activate(window.get(), &error)) << error.toStdString();
    }

    // The click arrives some time after xdotool returns, so keys may follow only once the recorder
    // says it is recording.
    void clickToRecord()
    {
        QPushButton* face = recorder->findChild<QPushButton*>();
        ASSERT_TRUE(desktop::movePointer(face->mapToGlobal(face->rect().center()), &error))
            << error.toStdString();
        ASSERT_TRUE(desktop::xdotool({QStringLiteral("click"), QStringLiteral("1")}, &error))
            << error.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->isRecording(); }, 5000));
    }

    void keys(const QStringList& arguments)
    {
        ASSERT_TRUE(desktop::xdotool(QStringList{QStringLiteral("key")} + arguments, &error))
            << error.toStdString();
    }

    // Returns at once if a change is already in the list, so it serves to wait for the first
    // change of a test.
    bool waitForChange()
    {
        return QTest::qWaitFor([&] { return !changes.empty(); }, 5000);
    }

    QString error;
    std::unique_ptr<QWidget> window;
    ShortcutRecorderView* recorder = nullptr;
    std::vector<Combination> changes;
};

struct DesktopCase {
    const char* name;
    QStringList keys;
    Combination recorded;
    QString shown;
};

void PrintTo(const DesktopCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecorderDesktopKeys : public RecorderDesktop,
                            public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(RecorderDesktopKeys, RecordsRealKeys)
{
    clickToRecord();
    keys(GetParam().keys);
    ASSERT_TRUE(waitForChange());
    EXPECT_EQ(changes, std::vector<Combination>{GetParam().recorded});
    EXPECT_EQ(recorder->combination(), GetParam().recorded);
    EXPECT_EQ(recorder->faceText(), GetParam().shown);
    EXPECT_FALSE(recorder->isRecording());
    // A grab left behind would keep taking the keys of the whole program after recording ended.
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

// The modifier names differ from the key caps: Command is shown as Ctrl, Option as Alt and Control
// as Super. In PlainLetterIsSkipped the "a" leaves the recording running, so ctrl+b is what gets
// recorded.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecorderDesktopKeys,
    ::testing::Values(
        DesktopCase{"CtrlShiftV", {"ctrl+shift+v"}, HK::withKey(Qt::Key_V, HK::Command | HK::Shift),
                    "Ctrl+Shift+V"},
        DesktopCase{"CtrlAltK", {"ctrl+alt+k"}, HK::withKey(Qt::Key_K, HK::Command | HK::Option),
                    "Ctrl+Alt+K"},
        DesktopCase{"SuperE", {"super+e"}, HK::withKey(Qt::Key_E, HK::Control), "Super+E"},
        DesktopCase{"CtrlShift1IsTheDigitKey", {"ctrl+shift+1"}, HK::withKey(Qt::Key_1, HK::Command | HK::Shift),
                    "Ctrl+Shift+1"},
        DesktopCase{"CtrlShiftEqualIsTheEqualKey", {"ctrl+shift+equal"},
                    HK::withKey(Qt::Key_Equal, HK::Command | HK::Shift), "Ctrl+Shift+="},
        DesktopCase{"FunctionKey", {"F5"}, HK::withKey(Qt::Key_F5, 0), "F5"},
        DesktopCase{"CtrlDoubleTap", {"ctrl", "ctrl"}, HK::doubledModifier(HK::Command),
                    "Ctrl double tap"},
        DesktopCase{"ShiftDoubleTap", {"shift", "shift"}, HK::doubledModifier(HK::Shift),
                    "Shift double tap"},
        DesktopCase{"PlainLetterIsSkipped", {"a", "ctrl+b"}, HK::withKey(Qt::Key_B, HK::Command),
                    "Ctrl+B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecorderDesktop, SlowTapsAreNoDoubleTap)
{
    clickToRecord();
    // xdotool waits half the delay after a press and half after a release.
    const int slow = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 300;
    keys({QStringLiteral("--delay"), QString::number(slow), QStringLiteral("ctrl"),
          QStringLiteral("ctrl")});
    // The recorder is still waiting after the slow taps, so a normal combination ends the
    // recording. It must be the sole entry in the list.
    keys({QStringLiteral("ctrl+a")});
    ASSERT_TRUE(waitForChange());
    EXPECT_EQ(changes, std::vector<Combination>{HK::withKey(Qt::Key_A, HK::Command)});
}

TEST_F(RecorderDesktop, EscapeCancels)
{
    // Gives the recorder a binding to keep, so the test can tell cancelling from clearing.
    recorder->setCombination(HK::doubledModifier(HK::Command));
    clickToRecord();
    keys({QStringLiteral("Escape")});
    // Cancelling reports no change, so the wait has to look at the recording state instead.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder->isRecording(); }, 5000));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(recorder->combination(), HK::doubledModifier(HK::Command));
    EXPECT_EQ(recorder->faceText(), QStringLiteral("Ctrl double tap"));
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

} // namespace
