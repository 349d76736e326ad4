/*
 * Tests the entry editor over faked services: which controls each kind of entry gets, what
 * validation refuses, and which callbacks each way out runs. showWindow builds the dialog without
 * showing it and suspends the hot keys, run() shows it modally and performs a step inside, and the
 * results come through the callbacks. Keys of the group and snippet, the snippet data and the
 * callbacks are set between those two calls. Sheets are answered on the spot by a recorder that
 * SetUp installs, so a refusal can be checked without a real message box.
 */
#include "editors/EditView.h"
#include "editors/EditViewMenu.h"
#include "editors/EditViewLogic.h"
#include "editors/EditViewObsModel.h"
#include "engine/AppServices.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "support/FakeWindowActivation.h"
#include "support/GTestPrinters.h"
#include "support/ModalRun.h"
#include "support/SharedFakeServices.h"
#include "widgets/Alerts.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"
#include "widgets/ShortcutRecorderView.h"
#include "widgets/TextFieldSingleLine.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using namespace Qt::Literals::StringLiterals;
using Types = EditViewLogic::EditTypes;
using HK = HotKeyCombination;
using Combination = std::optional<HotKeyCombination>;

// The same message covers a combination of another snippet and one of the application's fixed hot
// keys. The other message below is for combinations that could not be registered at all.
const QString TakenHotKey = u"Hot key: this value is already in use."_s;
const QString HotKeyError =
    u"This combination cannot be a hot key: Ctrl+V pastes, or another program already holds it."_s;

// The shared services over fakes, with two groups of snippets, and every
// sheet recorded and answered with OK.
class EditViewLogicTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(fakes.isStarted());
        // The runner applies beyond this fixture and captures this, so TearDown has to take it
        // away before the fixture is destroyed. It answers before it returns, which means code
        // after a refused click already sees the sheet as closed.
        alerts::setSheetRunnerForTesting(
            [this](QWidget* window, const AlertSpec& spec, std::function<void(int)> onAnswer) {
                sheets << spec.message;
                EXPECT_TRUE(spec.critical);
                EXPECT_EQ(window, logic.window());
                // A sheet may be shown without interest in its answer, and calling an empty
                // std::function would throw.
                if (onAnswer)
                    onAnswer(0);
            });
        SnippetService& snippets = services().snippetService;
        groupA = snippets.addSnippetGroup(u"A"_s);
        groupB = snippets.addSnippetGroup(u"B"_s);
        // The cases build on these entries: "mine" with Ctrl+Alt+K and "other" with Ctrl+Alt+J
        // share group A, while "in B" has no hot key and lies in the other group, where its text
        // must not clash with one in A.
        mine = snippets.addSnippet(groupA->key, u"mine"_s, u"memo"_s,
                                   HK::withKey(Qt::Key_K, HK::Command | HK::Option));
        other = snippets.addSnippet(groupA->key, u"other"_s, QString(),
                                    HK::withKey(Qt::Key_J, HK::Command | HK::Option));
        snippets.addSnippet(groupB->key, u"in B"_s, QString(), std::nullopt);
        ASSERT_TRUE(mine && other);
    }

    void TearDown() override { alerts::setSheetRunnerForTesting({}); }

    AppServices& services() const { return fakes.services(); }
    EditView& view() const { return *logic.contentView(); }
    EditViewObsModel& model() const { return *logic.obsModel(); }
    // The number of dialogs that hold the hot keys suspended. It rises with showWindow, not with
    // the modal run, and has to be back at 0 once the dialog has run or been destroyed.
    int openDialogs() const { return services().hotKeyService.suspension().openDialogs(); }

    // Runs the dialog with the step in its modal run; false when only the
    // watchdog ended it.
    bool run(const std::function<void()>& step) { return runModalWithStep(logic.window(), &activation, step); }

    // Public like the other members, because the lambdas in the case tables reach into the fixture
    // from outside the class.
    SharedFakeServices fakes;
    FakeWindowActivation activation;
    std::shared_ptr<SnippetGroup> groupA;
    std::shared_ptr<SnippetGroup> groupB;
    std::shared_ptr<Snippet> mine;
    std::shared_ptr<Snippet> other;
    QStringList sheets;
    // Declared last and so destroyed first, while the services and the window activation it was
    // used with still exist.
    EditViewLogic logic;
};

TEST_F(EditViewLogicTest, AHistoryEntryHasTheSendButtonAndNoSnippetRows)
{
    logic.showWindow(u"text"_s, Types::clipBoard);
    EXPECT_EQ(logic.window()->windowTitle(), u"Edit Entry"_s);
    // Building and showing are separate: the window is still hidden here, yet the suspension
    // already counts it.
    EXPECT_FALSE(logic.window()->isVisible());
    EXPECT_EQ(openDialogs(), 1);
    ASSERT_NE(view().registAndSendButton(), nullptr);
    EXPECT_EQ(view().registAndSendButton()->text(), u"Save and Paste"_s);
    EXPECT_EQ(view().macroMenu(), nullptr);
    EXPECT_EQ(view().memoField(), nullptr);
    EXPECT_EQ(view().hotKeyRecorder(), nullptr);
    EXPECT_EQ(logic.window()->defaultButton(), view().registButton());
    // With no cancel button registered in the window, Escape has nothing to trigger, although the
    // view does have a button for cancelling.
    EXPECT_EQ(logic.window()->cancelButton(), nullptr) << "Escape does nothing here";
    EXPECT_EQ(view().editor()->text(), u"text"_s);
    EXPECT_EQ(view().findChild<QPushButton*>(u"button.regist"_s), view().registButton());
    EXPECT_EQ(view().findChild<QPushButton*>(u"button.cancel"_s), view().cancelButton());
}

TEST_F(EditViewLogicTest, ASnippetHasMemoHotKeyAndMacrosButNoSendButton)
{
    // A missing text gives an empty editor. The memo and the hot key go in after showWindow, which
    // is what creates the fields that show them.
    logic.showWindow(std::nullopt, Types::snippet);
    logic.setSnippetData(u"a memo"_s, HK::withKey(Qt::Key_F9, HK::Command | HK::Shift));
    EXPECT_EQ(logic.window()->windowTitle(), u"Snippet"_s);
    EXPECT_EQ(view().registAndSendButton(), nullptr);
    ASSERT_NE(view().macroMenu(), nullptr);
    ASSERT_NE(view().memoField(), nullptr);
    ASSERT_NE(view().hotKeyRecorder(), nullptr);
    EXPECT_EQ(view().memoField()->text(), u"a memo"_s);
    EXPECT_EQ(view().hotKeyRecorder()->faceText(), u"Ctrl+Shift+F9"_s);
    EXPECT_EQ(view().editor()->text(), QString());
    EXPECT_EQ(view().hotKeyRecorder()->size(), QSize(150, 25));
}

TEST_F(EditViewLogicTest, AQueueEntryIsEditedLikeAHistoryEntryWithoutSending)
{
    logic.showWindow(u"q"_s, Types::fifo);
    EXPECT_EQ(logic.window()->windowTitle(), u"Edit Entry"_s);
    EXPECT_EQ(view().registAndSendButton(), nullptr);
    EXPECT_EQ(view().memoField(), nullptr);
}

// Validation, by kind: what the sheet says, if anything.
struct ValidationCase {
    const char* name;
    Types type;
    QString text;
    // Without a group there is nothing to compare the text with, so a text that is taken elsewhere
    // passes.
    bool groupSet = true;
    bool editsMine = false; // else a new snippet
    // A function and not a value, because the table is built before any fixture exists, while the
    // combinations of "mine" and "other" come from snippets that SetUp creates for each test.
    std::function<Combination(EditViewLogicTest&)> hotKey = {};
    // The sheets expected, in order. Empty means that validation has to succeed, so one field
    // decides both the result and the messages.
    QStringList sheets = {};
};

void PrintTo(const ValidationCase& c, std::ostream* out) { *out << c.name; }

// Gives the case lambdas the hot keys of the two stored snippets. They receive the base fixture
// and cast it to this class, which is valid because TEST_P derives its tests from here.
class Validation : public EditViewLogicTest, public ::testing::WithParamInterface<ValidationCase> {
public:
    Combination mineHotKey() const { return mine->hotKeyCombination(); }
    Combination otherHotKey() const { return other->hotKeyCombination(); }
};

TEST_P(Validation, RefusesWithTheFirstFailureOrCompletes)
{
    const ValidationCase& c = GetParam();
    logic.showWindow(c.text, c.type);
    if (c.groupSet)
        logic.snippetGroupKey = groupA->key;
    // Naming the snippet under edit excludes it from the comparison, so its own text and hot key
    // do not count as taken. Left unset, the input is treated as a new snippet.
    if (c.editsMine)
        logic.snippetKey = mine->key;
    if (c.hotKey)
        model().setHotKey(c.hotKey(*this));
    QStringList done;
    logic.cbCompleteEdit = [&](const QString& text) { done << text; };
    EXPECT_EQ(logic.validate(), c.sheets.isEmpty());
    EXPECT_EQ(sheets, c.sheets);
    EXPECT_TRUE(done.isEmpty()) << "validating calls nothing back";
}

// No stored snippet uses this combination, so a refusal as already in use can come only from the
// fixed hot keys.
Combination fixedMainScreenKey(EditViewLogicTest&) { return HK::doubledModifier(HK::Command); }

// Pairs of cases differ in one point. "mine" passes while editing that snippet and is refused for
// a new one; "Mine" passes because case counts; "in B" passes because uniqueness ends at the
// group. EmptyTextIsToldFirst has two failures, an empty text and a taken hot key, and expects one
// sheet, so checking stops at the first. The last case gives a history entry a taken text and
// Ctrl+V, and neither is looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validation,
    ::testing::Values(
        ValidationCase{"EmptyEntry", Types::clipBoard, QString(), false, false, {}, {u"Text: this field is required."_s}},
        ValidationCase{"EmptySnippet", Types::snippet, QString(), true, false, {},
                       {u"Snippet: this field is required."_s}},
        ValidationCase{"BlanksAndBreaksPass", Types::clipBoard, u" \r\n\t"_s, false},
        ValidationCase{"NewSnippetWithATakenText", Types::snippet, u"mine"_s, true, false, {},
                       {u"Snippet: this value is already in use."_s}},
        ValidationCase{"OwnTextUnchanged", Types::snippet, u"mine"_s, true, true},
        ValidationCase{"AnotherSnippetsText", Types::snippet, u"other"_s, true, true, {},
                       {u"Snippet: this value is already in use."_s}},
        ValidationCase{"TextOfAnotherGroup", Types::snippet, u"in B"_s, true, false},
        ValidationCase{"CaseCounts", Types::snippet, u"Mine"_s, true, false},
        ValidationCase{"NoGroupNoUniqueness", Types::snippet, u"mine"_s, false, false},
        ValidationCase{"OwnHotKeyUnchanged", Types::snippet, u"mine"_s, true, true,
                       [](EditViewLogicTest& t) { return static_cast<Validation&>(t).mineHotKey(); }},
        ValidationCase{"AnotherSnippetsHotKey", Types::snippet, u"mine"_s, true, true,
                       [](EditViewLogicTest& t) { return static_cast<Validation&>(t).otherHotKey(); },
                       {TakenHotKey}},
        ValidationCase{"NewSnippetWithMyHotKey", Types::snippet, u"new"_s, true, false,
                       [](EditViewLogicTest& t) { return static_cast<Validation&>(t).mineHotKey(); },
                       {TakenHotKey}},
        ValidationCase{"FixedHotKey", Types::snippet, u"new"_s, true, false, fixedMainScreenKey, {TakenHotKey}},
        ValidationCase{"CtrlV", Types::snippet, u"new"_s, true, false,
                       [](EditViewLogicTest&) { return HK::withKey(Qt::Key_V, HK::Command); }, {HotKeyError}},
        ValidationCase{"HeldByAnotherProgram", Types::snippet, u"new"_s, true, false,
                       [](EditViewLogicTest& t) {
                           const HotKeyCombination held = *HK::withKey(Qt::Key_F10, HK::Command | HK::Shift);
                           // Makes the fake hot-key centre turn down Ctrl+Shift+F10, as if another
                           // program held it. This runs inside the test, so the refusal goes to
                           // that test's own fakes.
                           t.fakes.platform.hotKeyCenter.refuse(held);
                           return Combination(held);
                       },
                       {HotKeyError}},
        ValidationCase{"EmptyTextIsToldFirst", Types::snippet, QString(), true, false, fixedMainScreenKey,
                       {u"Snippet: this field is required."_s}},
        ValidationCase{"AHistoryEntryChecksNoHotKeyNorUniqueness", Types::clipBoard, u"mine"_s, true, false,
                       [](EditViewLogicTest&) { return HK::withKey(Qt::Key_V, HK::Command); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditViewLogicTest, RegistCallsBothCallbacksInOrderWhileOpenThenCloses)
{
    logic.showWindow(u"text"_s, Types::snippet);
    logic.snippetGroupKey = groupA->key;
    logic.setSnippetData(u"memo"_s, HK::withKey(Qt::Key_F9, HK::Command | HK::Shift));
    QStringList calls;
    logic.cbCompleteEdit = [&](const QString& text) {
        // The visibility ends up as 1 in the text, which records that the dialog was still open
        // during the callback.
        calls << u"edit %1 %2"_s.arg(text).arg(logic.window()->isVisible());
        // The second callback reads the model afresh.
        model().setMemo(u"changed"_s);
    };
    logic.cbCompleteSnippetEdit = [&](const QString& text, const QString& memo, const Combination& hotKey) {
        // The three strings are put in by a single arg() call, so a percent sign in one of them is
        // not taken for a placeholder. The visibility is a bool and needs a call of its own.
        calls << u"snippet %1 %2 %3 %4"_s.arg(text, memo, hotKey ? hotKey->toText() : u"none"_s)
                     .arg(logic.window()->isVisible());
    };
    logic.cbCompleteEditWithSend = [&](const QString&) { calls << u"send"_s; };
    ASSERT_TRUE(run([&] { QTest::mouseClick(view().registButton(), Qt::LeftButton); }));
    // The memo was set to "memo" and the first callback changed it, so "changed" in the second
    // line shows both the order of the calls and that the model is read between them. The absence
    // of "send" shows that plain saving does not paste.
    EXPECT_EQ(calls, (QStringList{u"edit text 1"_s, u"snippet text changed ⇧⌘ F9 1"_s}));
    EXPECT_FALSE(logic.window()->isVisible());
    EXPECT_EQ(openDialogs(), 0) << "hot keys act again";
}

// The ways out of a history entry's editor: which callbacks run, and whether
// the dialog is still open after the step.
struct ExitCase {
    const char* name;
    // Runs inside the modal run and takes the controller, so a case can use the buttons, the
    // editor or the window itself.
    std::function<void(EditViewLogic&)> step;
    QStringList calls;
    bool closes;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class Exits : public EditViewLogicTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exits, CallBackOnlyWhatTheButtonStandsFor)
{
    const ExitCase& c = GetParam();
    logic.showWindow(u"entry"_s, Types::clipBoard);
    QStringList calls;
    logic.cbCompleteEdit = [&](const QString& text) { calls << u"edit "_s + text; };
    logic.cbCompleteEditWithSend = [&](const QString& text) { calls << u"send "_s + text; };
    bool openAfterStep = false;
    const bool ended = run([&] {
        c.step(logic);
        // Noted before the dialog is closed here. A step that leaves it open, such as Escape,
        // would otherwise keep the run going until the watchdog ends it, and ended would be false.
        openAfterStep = logic.window()->isVisible();
        if (openAfterStep)
            logic.window()->close();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(!openAfterStep, c.closes);
    EXPECT_EQ(openDialogs(), 0);
}

void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Saving with and without pasting each run their own callback and not the other, while Cancel and
// the title bar run none. Return in the text is no way out: "entry" becomes "entry\n", and the
// dialog closes only through the click that follows, which also brings the changed text out.
INSTANTIATE_TEST_SUITE_P(
    Ways, Exits,
    ::testing::Values(
        ExitCase{"Regist", [](EditViewLogic& l) { click(l.contentView()->registButton()); }, {u"edit entry"_s}, true},
        ExitCase{"RegistAndSend", [](EditViewLogic& l) { click(l.contentView()->registAndSendButton()); },
                 {u"send entry"_s}, true},
        ExitCase{"Cancel", [](EditViewLogic& l) { click(l.contentView()->cancelButton()); }, {}, true},
        ExitCase{"TitleBarClose", [](EditViewLogic& l) { l.window()->close(); }, {}, true},
        ExitCase{"EscapeDoesNothing",
                 [](EditViewLogic& l) { QTest::keyClick(l.contentView()->editor(), Qt::Key_Escape); }, {}, false},
        ExitCase{"ReturnInTheTextTypesABreak",
                 [](EditViewLogic& l) {
                     // Puts the break behind the text; typed elsewhere it would split or precede
                     // "entry".
                     l.contentView()->editor()->moveCursor(QTextCursor::End);
                     QTest::keyClick(l.contentView()->editor(), Qt::Key_Return);
                     click(l.contentView()->registButton());
                 },
                 {u"edit entry\n"_s}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditViewLogicTest, ReturnInTheMemoFieldRegisters)
{
    logic.showWindow(u"new one"_s, Types::snippet);
    logic.snippetGroupKey = groupA->key;
    QStringList calls;
    logic.cbCompleteSnippetEdit = [&](const QString& text, const QString& memo, const Combination&) {
        calls << text + u"/"_s + memo;
    };
    ASSERT_TRUE(run([&] {
        // The line edit inside the memo control. Return here saves the snippet with the memo just
        // typed, unlike in the multi-line text, where it adds a break.
        QLineEdit* memo = view().memoField()->field();
        memo->setFocus();
        QTest::keyClicks(memo, u"note"_s);
        QTest::keyClick(memo, Qt::Key_Return);
    }));
    EXPECT_EQ(calls, QStringList{u"new one/note"_s});
}

TEST_F(EditViewLogicTest, ARefusedRegistKeepsTheDialogAndItsInput)
{
    // snippetKey is left unset, so "mine" counts as the text of a new snippet and clashes with the
    // stored one.
    logic.showWindow(u"mine"_s, Types::snippet);
    logic.snippetGroupKey = groupA->key;
    logic.setSnippetData(u"kept"_s, std::nullopt);
    int calls = 0;
    logic.cbCompleteSnippetEdit = [&](const QString&, const QString&, const Combination&) { ++calls; };
    bool openAfterRefusal = false;
    ASSERT_TRUE(run([&] {
        // The recorder answers the sheet during this click, so the next line already sees the
        // state after the refusal. Adding "2" makes the text "mine2", which is free, and the
        // second click completes. One sheet and one callback in total show that each click had one
        // effect.
        click(view().registButton());
        openAfterRefusal = logic.window()->isVisible();
        // Corrected, it goes through.
        view().editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(view().editor(), u"2"_s);
        click(view().registButton());
    }));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(sheets, QStringList{u"Snippet: this value is already in use."_s});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(model().editData(), u"mine2"_s);
    EXPECT_EQ(model().memo(), u"kept"_s);
}

TEST_F(EditViewLogicTest, WithoutItsControllerTheViewDoesNothing)
{
    auto gone = std::make_unique<EditViewLogic>();
    // The view is given a controller that is destroyed on the next line. Buttons and menu
    // refreshes must notice that it is gone and do nothing, since a kept raw pointer would be read
    // after its object was deleted.
    EditView orphan(gone.get(), Types::snippet);
    gone.reset();
    orphan.obsModel().setEditData(u"x"_s);
    click(orphan.registButton());
    click(orphan.cancelButton());
    orphan.textFormattingMenu()->refresh();
    orphan.macroMenu()->refresh();
    // Refreshing without a controller leaves both menus empty. The text set above is still there,
    // because the view's model does not go with the controller.
    EXPECT_TRUE(orphan.textFormattingMenu()->menu()->actions().isEmpty());
    EXPECT_TRUE(orphan.macroMenu()->menu()->actions().isEmpty());
    EXPECT_EQ(orphan.obsModel().editData(), u"x"_s);
}

TEST_F(EditViewLogicTest, ABuiltButNeverRunDialogGivesItsSuspensionBack)
{
    {
        // A controller of its own in an inner scope, since the fixture's would live until after
        // the checks. Its destructor alone has to end the suspension: the count is 1 inside the
        // scope and 0 right after it, although the dialog was neither run nor closed.
        EditViewLogic unused;
        unused.showWindow(u"x"_s, Types::clipBoard);
        EXPECT_EQ(openDialogs(), 1);
    }
    EXPECT_EQ(openDialogs(), 0);
}

} // namespace
