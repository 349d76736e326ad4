/*
 * Tests the search box inside a window that records whatever the box lets through. Keys and clicks
 * are sent to the native window, so Qt picks the receiver by focus and position just as it does
 * for a user. The box is either disabled, when input belongs to the window, or enabled, when it
 * holds the focus and handles its commands itself. A log collects the commit, up and down
 * callbacks, and two signal spies count the edits the box reports, which lets the tests tell user
 * changes from program changes.
 */
#include "widgets/SearchTextView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>

namespace {

// Stands in for the popup window: records the keys and clicks that reach it.
class RecordingWindow final : public QWidget {
public:
    QList<int> keys;
    int clicks = 0;

protected:
    // The base class is not called, so a key is recorded and has no other effect on the window.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

class SearchTextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<RecordingWindow>();
        auto* layout = new QVBoxLayout(window.get());
        // The box starts with no text and disabled. The callbacks read the search member when they
        // run, not when they are created, so it is set by then.
        search = new SearchTextView(
            QString(), true, QStringLiteral("Search"),
            [this](const QString& text) {
                log << QStringLiteral("commit:") + text;
                disabledDuringCallback = search->disabled();
            },
            [this] {
                log << QStringLiteral("up");
                disabledDuringCallback = search->disabled();
            },
            [this] {
                log << QStringLiteral("down");
                disabledDuringCallback = search->disabled();
            });
        // Like the popup's other parts, it takes no focus by itself.
        other = new QLineEdit;
        other->setFocusPolicy(Qt::ClickFocus);
        layout->addWidget(search);
        layout->addWidget(other);
        window->resize(300, 100);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The spies are attached once the window is active, so nothing from construction or
        // showing is counted.
        textEdits = std::make_unique<QSignalSpy>(search, &SearchTextView::textEdited);
        disabledEdits = std::make_unique<QSignalSpy>(search, &SearchTextView::disabledEdited);
    }

    // Leaves the box enabled, focused and with a clean count of text edits. The disabledEdits spy
    // is not cleared, so a test that expects zero there also proves that setDisabledState()
    // reported nothing.
    void enableWithText(const QString& text)
    {
        search->setText(text);
        search->setDisabledState(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return search->field()->hasFocus(); }));
        textEdits->clear();
    }

    // Keys go to the window the way the system sends them, to whatever has
    // the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
    }
    void clickOnSearch()
    {
        // The click goes to the native window, so the box's centre has to be given in window
        // coordinates.
        const QPoint centre = search->mapTo(window.get(), search->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centre);
    }

    std::unique_ptr<RecordingWindow> window;
    SearchTextView* search = nullptr;
    QLineEdit* other = nullptr;
    QStringList log;
    // Starts as true so that a callback that did not run cannot pass the check for false.
    bool disabledDuringCallback = true;
    std::unique_ptr<QSignalSpy> textEdits;
    std::unique_ptr<QSignalSpy> disabledEdits;
};

TEST_F(SearchTextViewTest, StartsDisabledWithoutTakingTheKeyboard)
{
    EXPECT_TRUE(search->disabled());
    EXPECT_TRUE(search->field()->isReadOnly());
    EXPECT_FALSE(search->field()->hasFocus());
    press(Qt::Key_A);
    EXPECT_EQ(window->keys, QList<int>{Qt::Key_A});
    EXPECT_EQ(search->text(), QString());
}

TEST_F(SearchTextViewTest, DisabledBoxLetsClicksThroughToTheWindow)
{
    clickOnSearch();
    EXPECT_EQ(window->clicks, 1);
    EXPECT_FALSE(search->field()->hasFocus());

    enableWithText(QString());
    clickOnSearch();
    // The count still stands at 1 from the first click, so the second one did not get through.
    EXPECT_EQ(window->clicks, 1) << "an enabled box keeps its clicks";
}

TEST_F(SearchTextViewTest, EnablingTakesTheFocusOnlyOnTheChange)
{
    enableWithText(QStringLiteral("abc"));
    EXPECT_FALSE(search->field()->isReadOnly());

    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    // The box is enabled already, so this call changes nothing and must not pull the focus back.
    // Processing events afterwards gives a delayed focus request the chance to show up.
    search->setDisabledState(false);
    QApplication::processEvents();
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(disabledEdits->size(), 0) << "the program's own changes are not reported";
}

TEST_F(SearchTextViewTest, TypingWritesTheTextOncePerKeyAndNothingReachesTheWindow)
{
    enableWithText(QString());
    for (const QChar c : QStringLiteral("ab1")) {
        // Turns the character into its key code: '1' becomes Key_0 + 1, and 'b' becomes Key_A + 1,
        // which is Key_B.
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.unicode() - 'a');
        QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::NoModifier);
    }
    // None of these four keys changes the text: the caret is at the end, so Delete has nothing to
    // remove. The edit count therefore stays at the three typed characters.
    press(Qt::Key_PageDown);
    press(Qt::Key_Delete);
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    EXPECT_EQ(search->text(), QStringLiteral("ab1"));
    ASSERT_EQ(textEdits->size(), 3);
    EXPECT_EQ(textEdits->at(2).at(0).toString(), QStringLiteral("ab1"));
    EXPECT_TRUE(window->keys.isEmpty());
    EXPECT_FALSE(search->disabled());
}

struct CommandCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    QString textAfter;
    QStringList callbacks;
    bool disabledAfter;
    // How many times textEdited is expected, which can be 1 even when the text stays the same.
    int textWrites;
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class SearchTextViewCommand : public SearchTextViewTest,
                              public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SearchTextViewCommand, IsHandledByTheBoxAlone)
{
    const CommandCase& c = GetParam();
    enableWithText(c.text);
    press(c.key, c.modifiers);

    EXPECT_EQ(search->text(), c.textAfter);
    EXPECT_EQ(log, c.callbacks);
    EXPECT_EQ(search->disabled(), c.disabledAfter);
    // Switching off by a command is reported exactly once; a command that leaves the box enabled
    // reports nothing.
    EXPECT_EQ(disabledEdits->size(), c.disabledAfter ? 1 : 0);
    EXPECT_EQ(textEdits->size(), c.textWrites);
    EXPECT_TRUE(window->keys.isEmpty()) << "the window must not see the command as well";
    if (!c.callbacks.isEmpty()) {
        EXPECT_FALSE(disabledDuringCallback) << "the callback runs before the box is disabled";
    }
    if (c.disabledAfter) {
        EXPECT_TRUE(search->field()->isReadOnly());
        EXPECT_FALSE(search->field()->hasFocus());
        // The keyboard is the window's again.
        press(Qt::Key_B);
        // B is the only key in the list, so the command before it did not leak to the window.
        EXPECT_EQ(window->keys, QList<int>{Qt::Key_B});
    } else {
        EXPECT_TRUE(search->field()->hasFocus());
    }
}

// Escape empties the text and keeps the box enabled, and it writes the text even when it was
// empty. The other commands keep the text and disable the box. For Return on "abc" the log holds
// "commit:abc", no text edit is counted, and the box ends up disabled.
INSTANTIATE_TEST_SUITE_P(
    Keys, SearchTextViewCommand,
    ::testing::Values(
        CommandCase{"EscapeEmpties", Qt::Key_Escape, {}, "abc", "", {}, false, 1},
        CommandCase{"EscapeOnEmptyIsStillHandled", Qt::Key_Escape, {}, "", "", {}, false, 1},
        CommandCase{"TabDisables", Qt::Key_Tab, {}, "abc", "abc", {}, true, 0},
        CommandCase{"ReturnCommitsThenDisables", Qt::Key_Return, {}, "abc", "abc",
                    {"commit:abc"}, true, 0},
        CommandCase{"EnterCommitsThenDisables", Qt::Key_Enter, Qt::KeypadModifier, "abc", "abc",
                    {"commit:abc"}, true, 0},
        CommandCase{"UpMovesThenDisables", Qt::Key_Up, {}, "abc", "abc", {"up"}, true, 0},
        CommandCase{"DownMovesThenDisables", Qt::Key_Down, {}, "abc", "abc", {"down"}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchTextViewTest, ShiftTabAndSideArrowsAreNotTheBoxsCommands)
{
    enableWithText(QStringLiteral("abc"));
    press(Qt::Key_Left);
    // The caret was at 3, behind "abc", so Left puts it at 2 and Right takes it back.
    EXPECT_EQ(search->field()->cursorPosition(), 2);
    press(Qt::Key_Right);
    EXPECT_EQ(search->field()->cursorPosition(), 3);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(search->disabled());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(disabledEdits->size(), 0);
}

TEST_F(SearchTextViewTest, UpAndDownCallBackOncePerPress)
{
    enableWithText(QString());
    press(Qt::Key_Down);
    // Down has disabled the box, so without this Up would go to the window and not be logged.
    search->setDisabledState(false);
    press(Qt::Key_Up);
    EXPECT_EQ(log, (QStringList{"down", "up"}));
}

TEST_F(SearchTextViewTest, ProgramTextIsShownWithoutBeingReported)
{
    enableWithText(QStringLiteral("abc"));
    // QLineEdit moves the caret to the end on setText(), so a caret still at 1 shows that equal
    // text is not written again.
    search->field()->setCursorPosition(1);
    search->setText(QStringLiteral("abc"));
    EXPECT_EQ(search->field()->cursorPosition(), 1) << "the same text leaves the caret alone";
    search->setText(QString());
    EXPECT_EQ(search->field()->text(), QString());
    EXPECT_EQ(textEdits->size(), 0);
}

TEST_F(SearchTextViewTest, ColoursFollowTheState)
{
    const auto colour = [&](QPalette::ColorRole role) {
        return search->field()->palette().color(QPalette::Active, role);
    };
    // The fourth value is the alpha out of 255: the disabled box has a half transparent white
    // base, and its text is as faint as the placeholder. Enabling makes base and text opaque but
    // leaves the placeholder as it was.
    EXPECT_EQ(colour(QPalette::Base), QColor(255, 255, 255, 128));
    EXPECT_EQ(colour(QPalette::Text), QColor(0, 0, 0, 77));
    EXPECT_EQ(colour(QPalette::PlaceholderText), QColor(0, 0, 0, 77));

    enableWithText(QString());
    EXPECT_EQ(colour(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(colour(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(colour(QPalette::PlaceholderText), QColor(0, 0, 0, 77));
    EXPECT_EQ(search->field()->placeholderText(), QStringLiteral("Search"));
}

} // namespace
