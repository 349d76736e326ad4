// What the popup does to a history entry besides pasting it, over a real
// database and the fake editor: edit and edit-and-send, delete, format or
// convert and paste, register as snippet, queue its lines.
#include "main_screen/MainViewLogic.h"

#include "engine/TextFormattingType.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "persistence/TextFormatting.h"
#include "platform/SqlDatabase.h"
#include "support/FakeEditors.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;
using EditTypes = EditViewLogic::EditTypes;

// The editor is scripted: a step given to editors.then() runs while the editor is open, and
// editClipData() returns after it has closed. A test can therefore change the history in the
// middle of an edit and check the result right after the call.
class ClipBoardActions : public ::testing::Test {
protected:
    // Shows the popup and waits for its activation, as the actions are tested on an open popup.
    // History added before this call is there from the start, while a later capture changes the
    // list under it.
    void show()
    {
        h.logic.showWindow(true, true, true, false, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.logic.window()));
    }

    // The key of the history entry that holds the text.
    static QString keyOf(const QString& text)
    {
        // Looks the text up in the database and not in the rows. A text that is not there gives an
        // empty string. An entry keeps its key when its text is edited, so tests use the key to
        // tell an entry stored in place from a new one.
        ClipBoardDao& dao = ClipBoardDao::shared();
        return dao.filter(dao.findAll(), ClipBoard::Predicate::clipDataEquals, text).firstKey().value_or(QString());
    }

    MainViewLogicHarness h;
    // Declared after the harness because it is built on its logic. Members are destroyed in
    // reverse order, so it also goes first.
    FakeEditors editors{h.logic};
};

TEST_F(ClipBoardActions, EditOpensTheEditorOverThePopupAndStoresTheTextInPlace)
{
    h.addHistory({u"newest"_s, u"old text"_s, u"oldest"_s});
    show();
    const QString key = keyOf(u"old text"_s);
    QWidget* parent = nullptr;
    bool hideBlocked = false;
    // The parent and the hide block are read inside the step, since they describe the time while
    // the editor is open.
    editors.then([&](FakeEditViewLogic& editor) {
        parent = editor.window()->parentWidget();
        hideBlocked = h.logic.windowHideDisabled;
        editor.regist(u"new text"_s);
    });
    // Forgets the calls made while the popup was shown, so that the counts below cover the edit
    // alone.
    h.platform.windowActivation.reset();
    h.logic.editClipData(key);

    ASSERT_EQ(editors.count(), 1);
    EXPECT_EQ(editors.last().text, u"old text"_s);
    EXPECT_EQ(editors.last().editTypes, EditTypes::clipBoard);
    EXPECT_TRUE(editors.last().cbCompleteEditSet);
    EXPECT_TRUE(editors.last().cbCompleteEditWithSendSet);
    EXPECT_FALSE(editors.last().rescued);
    EXPECT_EQ(parent, h.logic.window()) << "transient for the popup";
    EXPECT_TRUE(hideBlocked);
    // The new text stands in the middle, where the old one was: an edit does not make an entry the
    // newest.
    EXPECT_EQ(h.history(), (QStringList{u"newest"_s, u"new text"_s, u"oldest"_s}));
    // The same key shows that the entry was updated and not deleted and added again.
    EXPECT_EQ(keyOf(u"new text"_s), key);
    EXPECT_TRUE(h.logic.isWindowVisible());
    EXPECT_TRUE(h.selectedLabels().isEmpty());
    EXPECT_TRUE(h.pasted().isEmpty());
    // The popup takes the keyboard back, and the window to hand back to
    // stays the one from before it opened.
    using Call = FakeWindowActivation::Call;
    EXPECT_EQ(h.platform.windowActivation.calls().count(Call::Remember), 0);
    EXPECT_EQ(h.platform.windowActivation.lastActivated(), h.logic.window());
}

// One edit: the entry whose text is `edited` gets `text`, and the whole history is then compared
// with `expected`, newest first.
struct EditCase {
    const char* name;
    QStringList history;
    const char* edited;
    const char* text;
    QStringList expected;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

class Edit : public ClipBoardActions, public ::testing::WithParamInterface<EditCase> {};

// When the new text belongs to another entry already, that other entry goes and the edited one
// keeps its key and its place.
TEST_P(Edit, KeepsOneEntryPerText)
{
    const EditCase& c = GetParam();
    h.addHistory(c.history);
    show();
    editors.then([&](FakeEditViewLogic& editor) { editor.regist(QString::fromUtf8(c.text)); });
    h.logic.editClipData(keyOf(QString::fromUtf8(c.edited)));
    EXPECT_EQ(h.history(), c.expected);
}

// In the first case C, the third of A, B, C, becomes A. The old A at the top is deleted and the
// edited entry stays last, which leaves B, A. The second case shows that texts are compared with
// case, so B and b live side by side.
INSTANTIATE_TEST_SUITE_P(
    Cases, Edit,
    ::testing::Values(
        EditCase{"IntoAnotherEntrysTextDeletesThatEntry", {u"A"_s, u"B"_s, u"C"_s}, "C", "A", {u"B"_s, u"A"_s}},
        EditCase{"IntoATextThatDiffersInCaseDeletesNothing", {u"A"_s, u"b"_s}, "A", "B", {u"B"_s, u"b"_s}},
        EditCase{"UnchangedChangesNothing", {u"A"_s, u"B"_s}, "B", "B", {u"A"_s, u"B"_s}},
        EditCase{"IntoBlanksKeepsThem", {u"A"_s}, "A", "  \n", {u"  \n"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipBoardActions, AnEditWhoseEntryWasTrimmedMeanwhileDeletesNothingAndStoresTheTextAsACopy)
{
    // The history is exactly full with ten entries, so one more capture pushes out the oldest.
    h.setSetting(Settings::NUMBER_OF_CLIPBOARD_HISTORY.key, 10);
    const QStringList ten{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"H"_s, u"I"_s, u"J"_s};
    h.addHistory(ten);
    show();
    editors.then([&](FakeEditViewLogic& editor) {
        // A copy trims J, the entry being edited.
        h.capture(u"K"_s);
        // In a lambda a failed ASSERT leaves only the lambda, so the edit would then not be stored
        // and the comparison below would fail too.
        ASSERT_FALSE(h.history().contains(u"J"_s));
        editor.regist(u"B"_s);
    });
    // The key is looked up before the editor opens, while J still exists. After the capture the
    // list is K, A, B to I. Storing B finds no J to update, so B moves to the top, and the count
    // stays at ten.
    h.logic.editClipData(keyOf(u"J"_s));
    // B is not lost with J: it holds the edit, now the newest.
    EXPECT_EQ(h.history(), (QStringList{u"B"_s, u"K"_s, u"A"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"H"_s,
                                        u"I"_s}));

    // The same with a text that is not in the history. L pushes out I, the entry being edited, and
    // "new" is then added as an eleventh entry, which pushes out H.
    editors.then([&](FakeEditViewLogic& editor) {
        h.capture(u"L"_s);
        editor.regist(u"new"_s);
    });
    h.logic.editClipData(keyOf(u"I"_s));
    EXPECT_EQ(h.history(), (QStringList{u"new"_s, u"L"_s, u"B"_s, u"K"_s, u"A"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s,
                                        u"G"_s}));
}

TEST_F(ClipBoardActions, AnEditTheStoreRefusesChangesNothing)
{
    h.addHistory({u"A"_s, u"B"_s});
    show();
    // Makes the database refuse updates of entries while deletes still work. A temporary trigger
    // belongs to this connection and goes with it.
    ASSERT_TRUE(h.database.connection()->execute(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON ClipBoard BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Turning B into A takes a delete of the old A and an update of B. The update fails, so the
    // delete must not remain on its own, and there is no edited text to send.
    editors.then([&](FakeEditViewLogic& editor) { editor.registAndSend(u"A"_s); });
    h.logic.editClipData(keyOf(u"B"_s));
    EXPECT_EQ(h.history(), (QStringList{u"A"_s, u"B"_s})) << "A is not deleted without the edit";
    EXPECT_TRUE(h.pasted().isEmpty());
}

// The two settings leave a different selection after the rows are rebuilt, and the paste must not
// depend on either.
struct SendCase {
    const char* name;
    bool focusToFirst;
};

void PrintTo(const SendCase& c, std::ostream* out)
{
    *out << c.name;
}

class EditAndSend : public ClipBoardActions, public ::testing::WithParamInterface<SendCase> {};

// The entry to paste is found by its key. With the first row selected after the copy, pasting the
// selection would send "copied meanwhile" instead of "edited".
TEST_P(EditAndSend, PastesTheEditedEntryAfterTheEditorHasClosed)
{
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, GetParam().focusToFirst);
    h.addHistory(5);
    show();
    const QString key = keyOf(u"entry 3"_s);
    editors.then([&](FakeEditViewLogic& editor) {
        // A copy meanwhile rebuilds the rows: the selection is gone or on row 1.
        h.capture(u"copied meanwhile"_s);
        editor.registAndSend(u"edited"_s);
        // Pasting hides the popup and hands the keyboard to another window, so it waits until the
        // editor has closed.
        EXPECT_TRUE(h.pasted().isEmpty()) << "not while the editor is open";
        EXPECT_TRUE(h.logic.isWindowVisible());
    });
    h.logic.editClipData(key);
    EXPECT_EQ(h.pasted(), QStringList{u"edited"_s});
    EXPECT_FALSE(h.logic.isWindowVisible());
    // The key of "entry 3" now leads to the edited text, so it was this entry that was changed and
    // sent.
    EXPECT_EQ(keyOf(u"edited"_s), key);
    EXPECT_FALSE(h.history().contains(u"entry 3"_s));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditAndSend,
                         ::testing::Values(SendCase{"NothingSelectedAfterTheCopy", false},
                                           SendCase{"FirstRowSelectedAfterTheCopy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipBoardActions, EditAndSendOfAnEntryDeletedMeanwhilePastesTheEditAsANewEntry)
{
    h.addHistory({u"A"_s, u"B"_s});
    show();
    editors.then([&](FakeEditViewLogic& editor) {
        // Deletes the entry while its editor is open. The key passed to editClipData was looked up
        // before, so the logic holds a key that no longer leads anywhere when the text is stored.
        ClipBoardDao::shared().deleteObject(ClipBoardDao::shared().findByKey(keyOf(u"B"_s)));
        editor.registAndSend(u"B edited"_s);
    });
    h.logic.editClipData(keyOf(u"B"_s));
    // With no place left to keep, the edit goes to the top like a fresh copy, and A stays as it
    // was.
    EXPECT_EQ(h.history(), (QStringList{u"B edited"_s, u"A"_s}));
    EXPECT_EQ(h.pasted(), QStringList{u"B edited"_s});
}

TEST_F(ClipBoardActions, CancelStoresNothingAndTheEditorIsNotOpenedForAnEntryThatHasGone)
{
    h.addHistory({u"A"_s});
    show();
    h.logic.editClipData(keyOf(u"A"_s)); // no step: Cancel
    EXPECT_EQ(editors.count(), 1);
    EXPECT_EQ(h.history(), QStringList{u"A"_s});
    EXPECT_TRUE(h.logic.isWindowVisible());

    h.logic.editClipData(u"no such key"_s);
    // The count is still the one from the cancelled edit: an unknown key opens no editor at all.
    EXPECT_EQ(editors.count(), 1);
}

TEST_F(ClipBoardActions, ForwardDeleteDeletesTheSelectedEntryAtOnce)
{
    h.addHistory(5);
    show();
    // The index counts from 0, so this selects "entry 2".
    h.select(1);
    h.pressForwardDelete();
    EXPECT_EQ(h.history(), (QStringList{u"entry 1"_s, u"entry 3"_s, u"entry 4"_s, u"entry 5"_s}));
    EXPECT_TRUE(h.logic.isWindowVisible());
    // The selection is not passed on to the next row. A second press therefore deletes nothing,
    // which keeps a held or repeated key from emptying the history.
    EXPECT_TRUE(h.selectedLabels().isEmpty());
    // Nothing selected, nothing deleted.
    h.pressForwardDelete();
    EXPECT_EQ(h.history().size(), 4);
}

TEST_F(ClipBoardActions, ForwardDeleteOnTheQueueDoesNothing)
{
    h.addHistory(2);
    // The queue is on before the popup is shown, so the row selected below is the queued text and
    // not a history entry.
    h.queue(FIFOModeTypes::fifo, {u"queued"_s});
    show();
    h.select(0);
    h.pressForwardDelete();
    // Neither list may change: the two history entries are out of sight, and the queued text is
    // not an entry that can be deleted here.
    EXPECT_EQ(h.history().size(), 2);
    EXPECT_EQ(h.services.fifoService.FIFODatas.size(), 1);
}

TEST_F(ClipBoardActions, DeleteActsOnItsKeyAndOnlyReloadsForOneGoneMeanwhile)
{
    // Keeps row 1 selected after each reload. A delete that went by the selection would then take
    // "copied" and not the entry named by the key.
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    h.addHistory(3);
    show();
    const QString key = keyOf(u"entry 2"_s);
    h.capture(u"copied"_s);
    h.logic.deleteClipData(key);
    EXPECT_EQ(h.history(), (QStringList{u"copied"_s, u"entry 1"_s, u"entry 3"_s}));
    // The second call with the same key finds no entry. It must not fall back to another one, so
    // three remain.
    h.logic.deleteClipData(key);
    EXPECT_EQ(h.history().size(), 3);
    EXPECT_TRUE(h.logic.isWindowVisible());
}

// Stores a formatting rule through the service and returns it. What the two values mean depends on
// the type, and a value left out is an empty string, which for a replacement means that the match
// is removed.
std::shared_ptr<TextFormatting> addRule(MainViewLogicHarness& h, const QString& name, TextFormattingType type,
                                        const QString& value1 = {}, const QString& value2 = {}, bool regex = false)
{
    return h.services.textFormattingService.add(name, qint64(type), value1, value2, regex, false, QString());
}

TEST_F(ClipBoardActions, ConvertingStoresThenPastesTheResultAndHides)
{
    h.addHistory({u"newest"_s, u"abc"_s});
    show();
    h.logic.applyConversion(keyOf(u"abc"_s), ConversionType::Uppercase);
    // The result replaces "abc" in second place and leaves the newest entry alone, just as an edit
    // does.
    EXPECT_EQ(h.history(), (QStringList{u"newest"_s, u"ABC"_s}));
    EXPECT_EQ(h.pasted(), QStringList{u"ABC"_s});
    EXPECT_FALSE(h.logic.isWindowVisible());
}

TEST_F(ClipBoardActions, FormattingStoresThenPastesTheResult)
{
    h.addHistory({u"newest"_s, u"abc"_s});
    show();
    // The first value goes before the text and the second after it, so "abc" becomes "[abc]".
    const auto rule = addRule(h, u"brackets"_s, TextFormattingType::InsertBackAndForth, u"["_s, u"]"_s);
    h.logic.applyTextFormatting(keyOf(u"abc"_s), *rule);
    EXPECT_EQ(h.history(), (QStringList{u"newest"_s, u"[abc]"_s}));
    EXPECT_EQ(h.pasted(), QStringList{u"[abc]"_s});
}

// Both ways leave nothing of the two line breaks: the conversion deletes them, and the rule
// replaces each with an empty string. An empty text is neither stored nor pasted, and the popup
// stays open because no paste took place.
TEST_F(ClipBoardActions, AnEmptyResultStoresAndPastesNothing)
{
    h.addHistory({u"\n\n"_s});
    show();
    h.logic.applyConversion(keyOf(u"\n\n"_s), ConversionType::DeleteNewLines);
    const auto rule = addRule(h, u"erase"_s, TextFormattingType::StringReplace, u"\n"_s);
    h.logic.applyTextFormatting(keyOf(u"\n\n"_s), *rule);
    EXPECT_EQ(h.history(), QStringList{u"\n\n"_s});
    EXPECT_TRUE(h.pasted().isEmpty());
    EXPECT_TRUE(h.logic.isWindowVisible());
}

TEST_F(ClipBoardActions, AResultEqualToAnotherEntryTakesItsPlaceInsteadOfDoublingIt)
{
    h.addHistory({u"ABC"_s, u"abc"_s, u"oldest"_s});
    show();
    // "abc" turns into "ABC", which the history holds already. Three entries become two, and the
    // result is pasted as usual.
    h.logic.applyConversion(keyOf(u"abc"_s), ConversionType::Uppercase);
    EXPECT_EQ(h.history(), (QStringList{u"ABC"_s, u"oldest"_s}));
    EXPECT_EQ(h.pasted(), QStringList{u"ABC"_s});
}

TEST_F(ClipBoardActions, RegisteringAddsTheTextOnceAndShowsTheGroup)
{
    h.addHistory({u"greeting"_s});
    const auto first = h.addGroup(u"first"_s);
    const auto second = h.addGroup(u"second"_s, {u"greeting"_s});
    show();
    // The group is empty before, so the single row shown is the snippet just added. Unlike a
    // paste, this leaves the popup open.
    h.logic.registSnippet(keyOf(u"greeting"_s), first);
    EXPECT_EQ(h.model().mode(), ModeTypes::snippet);
    EXPECT_EQ(h.model().snippetGroupPage()->key, first->key);
    EXPECT_EQ(h.shownTexts(), QStringList{u"1: greeting"_s});
    EXPECT_TRUE(h.logic.isWindowVisible());

    // A group that holds the text already is shown unchanged.
    h.model().setMode(ModeTypes::clipBoard);
    h.logic.registSnippet(keyOf(u"greeting"_s), second);
    EXPECT_EQ(h.model().mode(), ModeTypes::snippet);
    EXPECT_EQ(h.model().snippetGroupPage()->key, second->key);
    EXPECT_EQ(h.shownTexts(), QStringList{u"1: greeting"_s});
    const auto snippets = h.services.snippetService.findSnippetGroup(u"second"_s)->snippets.results();
    // Still one snippet, though the same text was registered again.
    EXPECT_EQ(snippets.count(), 1);
    EXPECT_FALSE(snippets.first()->hotkey.has_value());
}

// `text` is the entry to split, `lifo` the way asked for, and `queued` the items in the order in
// which the service holds them.
struct QueueCase {
    const char* name;
    const char* text;
    bool lifo;
    FIFOModeTypes mode;
    QStringList queued;
};

void PrintTo(const QueueCase& c, std::ostream* out)
{
    *out << c.name;
}

class QueueLines : public ClipBoardActions, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueLines, SwitchTheModeOnAndQueueTheLinesThatAreNotEmpty)
{
    const QueueCase& c = GetParam();
    h.addHistory({QString::fromUtf8(c.text)});
    show();
    h.logic.addClipDataToFIFO(keyOf(QString::fromUtf8(c.text)), c.lifo);
    EXPECT_EQ(h.services.fifoService.mode, c.mode);
    // Reads the values from the service itself, so that the order is checked apart from how the
    // rows show it.
    QStringList queued;
    for (const FIFOData& item : h.services.fifoService.FIFODatas)
        queued.append(item.value);
    EXPECT_EQ(queued, c.queued);
    EXPECT_TRUE(h.logic.isFIFOTabActive());
    EXPECT_EQ(h.shownTexts().size(), c.queued.size());
    // The mode is switched on through the status bar, once for the whole entry and not once for
    // each line.
    EXPECT_EQ(h.statusBar.count(c.lifo ? u"changeLIFOMode"_s : u"changeFIFOMode"_s), 1);
}

// "a", an empty line and "b" give two items, with the last line first for lifo. A carriage return,
// the pair of both and U+2028 all end a line. Text made only of line breaks queues nothing, yet
// the mode is on and the empty queue is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueueLines,
    ::testing::Values(QueueCase{"Fifo", "a\n\nb\n", false, FIFOModeTypes::fifo, {u"a"_s, u"b"_s}},
                      QueueCase{"Lifo", "a\n\nb\n", true, FIFOModeTypes::lifo, {u"b"_s, u"a"_s}},
                      QueueCase{"EveryBreak", "a\rb\r\nc\u2028d", false, FIFOModeTypes::fifo,
                                {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
                      QueueCase{"OnlyLineBreaks", "\n\n\n", false, FIFOModeTypes::fifo, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipBoardActions, AQueueModeThatCannotGoOnQueuesNothing)
{
    // The tray refuses (Ctrl+V is another program's) and says so itself.
    h.statusBar.onChangeFIFOMode = {};
    h.addHistory({u"a\nb"_s});
    show();
    h.logic.addClipDataToFIFO(keyOf(u"a\nb"_s), false);
    // The mode is read again after the request. As it is still off, the lines are not queued,
    // since nothing would paste them from there.
    EXPECT_EQ(h.services.fifoService.mode, FIFOModeTypes::none);
    EXPECT_TRUE(h.services.fifoService.FIFODatas.isEmpty());
    EXPECT_FALSE(h.logic.isFIFOTabActive());
}

TEST_F(ClipBoardActions, AModeOnAlreadyIsNotSwitchedOff)
{
    h.addHistory({u"a\nb"_s});
    show();
    const QString key = keyOf(u"a\nb"_s);
    // Sets the mode directly and not through the status bar, so a switch counted below could come
    // only from the call being tested.
    h.queue(FIFOModeTypes::lifo, {u"queued before"_s});
    h.logic.addClipDataToFIFO(key, true);
    EXPECT_EQ(h.services.fifoService.mode, FIFOModeTypes::lifo);
    // The item queued before stays, and the two lines "a" and "b" are added to it.
    EXPECT_EQ(h.services.fifoService.FIFODatas.size(), 3);
    EXPECT_EQ(h.statusBar.count(u"changeLIFOMode"_s), 0);
}

TEST_F(ClipBoardActions, ActionsOnAnEntryThatHasGoneDoNothing)
{
    h.addHistory({u"a"_s});
    const auto group = h.addGroup(u"group"_s);
    show();
    const QString gone = u"no such key"_s;
    // The three actions share one key that leads to no entry. None of them may paste, change the
    // tab or turn the queue on before it has found its text.
    h.logic.applyConversion(gone, ConversionType::Uppercase);
    h.logic.registSnippet(gone, group);
    h.logic.addClipDataToFIFO(gone, false);
    EXPECT_TRUE(h.pasted().isEmpty());
    EXPECT_EQ(h.model().mode(), ModeTypes::clipBoard);
    EXPECT_EQ(h.services.fifoService.mode, FIFOModeTypes::none);
    EXPECT_TRUE(h.logic.isWindowVisible());
}

} // namespace
