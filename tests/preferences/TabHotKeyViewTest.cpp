/*
 * Drives the hot-key preferences page with simulated mouse and key events and checks that the
 * recorder, the stored settings, the hot-key centre and the sheets agree afterwards. The fixture
 * stores and registers some keys first, then open() brings up the page and record() types into
 * whatever widget has grabbed the keyboard. A table of cases names the row, what is recorded there
 * and what must remain, while the other rows have to keep what they had. A separate test calls the
 * page's change methods directly and looks at the raw form in the settings store.
 */
#include "preferences/TabHotKeyView.h"

#include "engine/HotKeyService.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "platform/HotKeyCenter.h"
#include "support/PreferencesHarness.h"
#include "support/QtPrinters.h"
#include "widgets/ModalWindow.h"
#include "widgets/ShortcutRecorderView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using HK = HotKeyCombination;
using Combination = std::optional<HotKeyCombination>;
using Row = TabHotKeyView::Row;

// HK::Command is Ctrl and HK::Option is Alt here; record() depends on that pairing when it turns a
// combination back into Qt modifiers.
const Combination CtrlAltK = HK::withKey(Qt::Key_K, HK::Command | HK::Option);
const Combination CtrlAltL = HK::withKey(Qt::Key_L, HK::Command | HK::Option);
const Combination CtrlAltR = HK::withKey(Qt::Key_R, HK::Command | HK::Option);
const Combination CtrlAltS = HK::withKey(Qt::Key_S, HK::Command | HK::Option);
const Combination CtrlV = HK::withKey(Qt::Key_V, HK::Command);
const Combination CtrlDoubleTap = HK::doubledModifier(HK::Command);

// This table and kStored are both indexed by Row, so their order must follow that enumeration and
// their length must be RowCount.
const char* const kIdentifiers[] = {"hotKeyMainScreen", "hotKeyMainScreenSubTab", "hotKeyFIFO", "hotKeyLIFO"};
// Getters instead of values, so that one table reads the settings both before and after the
// change.
Combination (*const kStored[])() = {&Settings::hotKeyMainScreen, &Settings::hotKeyMainScreenSubTab,
                                     &Settings::hotKeyFIFO, &Settings::hotKeyLIFO};

// What the user does to a row's recorder: records a combination, or clears it.
struct HotKeyCase {
    // Also becomes the suffix of the gtest name, so it must be unique in the table and keep to
    // letters and digits.
    const char* name;
    Row row;
    Combination recorded; // none: the clear button
    const char* sheetKey; // nullptr: accepted without a sheet
    Combination after;    // stored, registered and shown afterwards
};

// gtest finds this by argument-dependent lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const HotKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// The uniqueness message has a placeholder that takes the translated word for a hot key; other
// messages are compared as they stand. No key gives an empty list, meaning that no sheet may
// appear.
QStringList sheetsFor(const char* key)
{
    if (!key)
        return {};
    const QString text = qtTrId(key);
    return {qstrcmp(key, "msg.validation.unique") == 0 ? text.arg(qtTrId("hotkey")) : text};
}

// A stored LIFO key of Ctrl+Alt+L, a snippet holding Ctrl+Alt+S, and
// Ctrl+Alt+R held by another program; everything registered as at start-up.
class TabHotKeyViewTest : public ::testing::TestWithParam<HotKeyCase> {
protected:
    // The stored key, the snippet and the refusal are in place before registAll(), so that
    // registration runs against all three.
    void SetUp() override
    {
        Settings::setHotKeyLIFO(CtrlAltL);
        SnippetService& snippets = h.services->snippetService;
        const auto group = snippets.addSnippetGroup(QStringLiteral("Group"));
        snippet = snippets.addSnippet(group->key, QStringLiteral("signature"), {}, CtrlAltS);
        ASSERT_NE(snippet, nullptr);
        h.platform.hotKeyCenter.refuse(*CtrlAltR);
        h.services->hotKeyService.registAll();
    }

    // The window shown on its Hot-key tab, as the user sees it.
    TabHotKeyView* open()
    {
        // The new logic is built before the assignment destroys the previous one. A test that
        // opens twice should take the page pointer afresh from the second call.
        logic = h.openWindow();
        logic->contentView()->tabView()->setCurrentIndex(PreferencesView::HotKey);
        logic->window()->show();
        logic->window()->activateWindow();
        // EXPECT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(logic->window()));
        return PreferencesHarness::page<TabHotKeyView>(*logic, PreferencesView::HotKey);
    }

    // Through the recorder, as the keyboard would: a click on its face,
    // then the keys.
    static void record(ShortcutRecorderView* recorder, const HotKeyCombination& combination)
    {
        // The clear button is a QToolButton, so this search cannot pick it by mistake.
        QTest::mouseClick(recorder->findChild<QPushButton*>(), Qt::LeftButton);
        ASSERT_TRUE(recorder->isRecording());
        // Keys go straight to the grabber, whichever widget that is. A failed ASSERT here leaves
        // record() but not the test that called it.
        QWidget* grabber = QWidget::keyboardGrabber();
        ASSERT_NE(grabber, nullptr);
        if (combination.isDoubledModifier()) {
            ASSERT_EQ(combination.modifiers(), quint32(HK::Command));
            // Two taps of Ctrl: pressed at 1000 and 1100 ms, released at 1050 and 1150 ms. The
            // timestamps are set by hand, so the gap does not depend on how fast the machine is.
            for (quint64 time : {1000, 1100}) {
                // The press carries no modifier yet and the release still carries Ctrl, which is
                // the state just before each event.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
                press.setTimestamp(time);
                QCoreApplication::sendEvent(grabber, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
                release.setTimestamp(time + 50);
                QCoreApplication::sendEvent(grabber, &release);
            }
            return;
        }
        // Command and Option are the modifiers translated here; a case that needs another one
        // needs a further line.
        Qt::KeyboardModifiers modifiers;
        if (combination.modifiers() & HK::Command)
            modifiers |= Qt::ControlModifier;
        if (combination.modifiers() & HK::Option)
            modifiers |= Qt::AltModifier;
        QKeyEvent press(QEvent::KeyPress, combination.key(), modifiers);
        QCoreApplication::sendEvent(grabber, &press);
    }

    // Declared before logic, so it is destroyed after it and the services outlive the window that
    // uses them.
    PreferencesHarness h;
    std::shared_ptr<Snippet> snippet;
    std::unique_ptr<PreferencesViewLogic> logic;
};

TEST_P(TabHotKeyViewTest, StoresAndRegistersWhatTheCheckAcceptsAndPutsBackWhatItRefuses)
{
    const HotKeyCase& c = GetParam();
    // Taken before the window opens, as the expected values for the rows the case does not touch.
    std::array<Combination, TabHotKeyView::RowCount> before;
    for (int i = 0; i < TabHotKeyView::RowCount; ++i)
        before[i] = kStored[i]();
    TabHotKeyView* tab = open();
    ASSERT_NE(tab, nullptr);
    ShortcutRecorderView* recorder = tab->recorder(c.row);
    EXPECT_EQ(recorder->combination(), before[c.row]);

    if (c.recorded)
        record(recorder, *c.recorded);
    else
        QTest::mouseClick(recorder->findChild<QToolButton*>(), Qt::LeftButton);

    EXPECT_EQ(h.sheets, sheetsFor(c.sheetKey));
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(recorder->combination(), c.after);
    for (int i = 0; i < TabHotKeyView::RowCount; ++i) {
        // With FifoGivenCtrlV, for example, the FIFO row must be none while LIFO is still
        // Ctrl+Alt+L.
        const Combination stored = i == c.row ? c.after : before[i];
        EXPECT_EQ(kStored[i](), stored) << kIdentifiers[i];
        const std::shared_ptr<HotKey> registered = h.platform.hotKeyCenter.registered(QString::fromLatin1(kIdentifiers[i]));
        // A missing registration is read as none, so one expected value serves both the store and
        // the hot-key centre.
        EXPECT_EQ(registered ? Combination(registered->combination) : std::nullopt, stored) << kIdentifiers[i];
    }
    // The snippet's registration has to survive a row's attempt to take the same combination.
    const std::shared_ptr<HotKey> snippetHotKey = h.platform.hotKeyCenter.registered(snippet->key);
    ASSERT_NE(snippetHotKey, nullptr);
    EXPECT_EQ(snippetHotKey->combination, *CtrlAltS);

    // Opening again builds a new logic, so the value shown can no longer come from the recorder
    // used above.
    logic->window()->close();
    EXPECT_EQ(open()->recorder(c.row)->combination(), c.after) << "as the next opening shows it";
    logic->window()->close();
}

// LifoGivenItsOwn expects a refusal as well: Ctrl+Alt+L counts as taken even by the row that holds
// it. Ctrl+V expects the registration error although the fixture sets up no refusal for it.
INSTANTIATE_TEST_SUITE_P(
    Rows, TabHotKeyViewTest,
    ::testing::Values(
        HotKeyCase{"FifoGivenTheMainScreensDefault", Row::FIFO, CtrlDoubleTap, "msg.validation.unique", std::nullopt},
        HotKeyCase{"FifoGivenCtrlV", Row::FIFO, CtrlV, "msg.hotkey-regist-error", std::nullopt},
        HotKeyCase{"FifoGivenWhatAnotherProgramHolds", Row::FIFO, CtrlAltR, "msg.hotkey-regist-error", std::nullopt},
        HotKeyCase{"FifoGivenASnippetsHotKey", Row::FIFO, CtrlAltS, "msg.validation.unique", std::nullopt},
        HotKeyCase{"LifoGivenItsOwn", Row::LIFO, CtrlAltL, "msg.validation.unique", CtrlAltL},
        HotKeyCase{"SubTabGivenANewOne", Row::MainScreenSubTab, CtrlAltK, nullptr, CtrlAltK},
        HotKeyCase{"MainScreenCleared", Row::MainScreen, std::nullopt, nullptr, std::nullopt},
        HotKeyCase{"LifoCleared", Row::LIFO, std::nullopt, nullptr, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TabHotKeyViewStoredFormTest, AClearedMainScreenKeyIsStoredAsNoneAndTheOthersAsAbsent)
{
    PreferencesHarness h;
    // Stored first, so that its absence at the end proves a removal.
    Settings::setHotKeyFIFO(CtrlAltK);
    std::unique_ptr<PreferencesViewLogic> logic = h.openWindow();
    auto* tab = PreferencesHarness::page<TabHotKeyView>(*logic, PreferencesView::HotKey);
    EXPECT_EQ(tab->recorder(Row::MainScreen)->combination(), CtrlDoubleTap) << "the default";

    tab->changeHotKeyMainScreen(std::nullopt);
    tab->changeHotKeyFIFO(std::nullopt);
    // This row has a default that applies when nothing is stored, so a cleared key needs an
    // explicit "none" or the double tap would come back. The FIFO key can simply be removed.
    EXPECT_EQ(h.settings.store()->value(Settings::HOT_KEY_MAIN_SCREEN), QVariant(QStringLiteral("none")));
    EXPECT_FALSE(h.settings.store()->contains(Settings::HOT_KEY_FIFO));
    EXPECT_TRUE(h.sheets.isEmpty());
}

} // namespace
