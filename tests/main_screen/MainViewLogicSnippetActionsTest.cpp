// The snippet tab's actions over a real database, the fake editor and the
// fake hot-key centre: new, edit, move, and delete after the question.
#include "main_screen/MainViewLogic.h"

#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetDao.h"
#include "persistence/SnippetGroup.h"
#include "platform/SqlDatabase.h"
#include "support/FakeEditors.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "support/SheetRecorder.h"
#include "widgets/PPWindow.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;
using EditTypes = EditViewLogic::EditTypes;

// Kept as an optional because the editor and the snippet values take the hot key in that form;
// firing one needs the combination itself, hence the "*" there.
const std::optional<HotKeyCombination> CtrlShiftF9 =
    HotKeyCombination::withKey(Qt::Key_F9, HotKeyCombination::Command | HotKeyCombination::Shift);
const std::optional<HotKeyCombination> CtrlShiftF10 =
    HotKeyCombination::withKey(Qt::Key_F10, HotKeyCombination::Command | HotKeyCombination::Shift);

// Each test starts with a group of three snippets, shown first, and a second group that the
// actions have no business touching.
class SnippetActions : public ::testing::Test {
protected:
    SnippetActions()
    {
        group = h.addGroup(u"group"_s, {u"one"_s, u"two"_s, u"three"_s});
        h.addGroup(u"other"_s, {u"elsewhere"_s});
    }

    // A failed assertion in here ends only this helper, not the test that called it.
    void show()
    {
        h.logic.showWindow(true, true, true, false, false);
        h.model().setMode(ModeTypes::snippet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.logic.window()));
    }

    // The text must be that of a snippet in the group, as the result is used unchecked. Take the
    // key before an edit changes the text.
    QString keyOf(const QString& text) const { return h.services.snippetService.findSnippet(group->key, text)->key; }

    // Gives the snippet "two" the memo and Ctrl+Shift+F9, registered; its key.
    QString twoWithHotKey(const QString& memo = QString())
    {
        const QString key = keyOf(u"two"_s);
        // Writes the hot key to the store alone, so the registration below is needed before the
        // centre knows of it.
        SnippetDao::shared().update(SnippetDao::shared().findByKey(key),
                                    SnippetService::setSnippetValues(u"two"_s, memo, CtrlShiftF9));
        h.services.hotKeyService.registAllSnippets();
        return key;
    }

    // The group's snippets in their order.
    QStringList snippets() const
    {
        // Sorted by sortNo, as the order the user sees is kept in that number.
        QStringList texts;
        for (const auto& snippet : group->snippets.results().sorted(u"sortNo", true).toVector())
            texts.append(snippet->snippet);
        return texts;
    }

    // The snippet hot keys registered with the centre.
    QStringList hotKeys() const
    {
        // Snippet hot keys are registered under the snippet's own key, so an identifier counts
        // only if a stored snippet has it.
        QStringList keys;
        for (const QString& identifier : h.platform.hotKeyCenter.identifiers()) {
            if (SnippetDao::shared().findByKey(identifier))
                keys.append(identifier);
        }
        return keys;
    }

    // The harness comes first because the editors and the recorder are built on its controller;
    // members are destroyed in reverse, so both go before it.
    MainViewLogicHarness h;
    FakeEditors editors{h.logic};
    // Asks for the window at each use instead of keeping a pointer from construction.
    SheetRecorder sheets{[this] { return h.logic.window(); }};
    std::shared_ptr<SnippetGroup> group;
};

TEST_F(SnippetActions, ANewSnippetGoesAtTheEndOfTheGroupShownWithItsHotKeyAtWork)
{
    show();
    // Scripts what the user does in the next editor. It runs while that editor is open, the only
    // time the hide lock can be seen raised.
    editors.then([&](FakeEditViewLogic& editor) {
        EXPECT_TRUE(h.logic.windowHideDisabled);
        editor.regist(u"four"_s, u"memo"_s, CtrlShiftF9);
    });
    h.logic.newSnippet();
    ASSERT_EQ(editors.count(), 1);
    const FakeEditors::Opening& opening = editors.last();
    // No text and no snippet key tell the editor that this is a new snippet, while the group key
    // says where it will go. Only the snippet callback may be set, or the result would be handled
    // as an edit of something else.
    EXPECT_EQ(opening.text, std::nullopt);
    EXPECT_EQ(opening.editTypes, EditTypes::snippet);
    EXPECT_EQ(opening.snippetGroupKey, group->key);
    EXPECT_EQ(opening.snippetKey, std::nullopt);
    EXPECT_TRUE(opening.cbCompleteSnippetEditSet);
    EXPECT_FALSE(opening.cbCompleteEditSet);

    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"two"_s, u"three"_s, u"four"_s}));
    // The row shows the memo, not the text "four".
    EXPECT_EQ(h.shownTexts().last(), u"4: memo"_s);
    EXPECT_TRUE(h.selectedLabels().isEmpty());
    EXPECT_EQ(hotKeys(), QStringList{keyOf(u"four"_s)});
    // One handler answers the key, so it was registered once, not twice.
    EXPECT_EQ(h.platform.hotKeyCenter.fire(*CtrlShiftF9), 1);
    EXPECT_EQ(h.platform.windowActivation.lastActivated(), h.logic.window());
}

TEST_F(SnippetActions, NoGroupShownNoNewSnippet)
{
    // Without a group a new snippet has nowhere to go. The call must give up without leaving the
    // hide lock up, since no editor would come to release it.
    h.model().setSnippetGroupPage(nullptr);
    h.logic.newSnippet();
    EXPECT_EQ(editors.count(), 0);
    EXPECT_FALSE(h.logic.windowHideDisabled);
}

TEST_F(SnippetActions, EditingChangesTheSnippetAndMovesItsHotKey)
{
    // Taken before the edit, because "two" will no longer be the text.
    const QString key = twoWithHotKey(u"memo"_s);
    show();
    editors.then([&](FakeEditViewLogic& editor) { editor.regist(u"2"_s, u"new memo"_s, CtrlShiftF10); });
    h.logic.editSnippet(key);

    // The editor has to be filled from the stored snippet, memo and hot key included; whatever it
    // was not given would be lost on saving.
    const FakeEditors::Opening& opening = editors.last();
    EXPECT_EQ(opening.text, u"two"_s);
    EXPECT_EQ(opening.editTypes, EditTypes::snippet);
    EXPECT_EQ(opening.snippetGroupKey, group->key);
    EXPECT_EQ(opening.snippetKey, key);
    EXPECT_TRUE(opening.snippetDataSet);
    EXPECT_EQ(opening.memo, u"memo"_s);
    EXPECT_EQ(opening.hotKey, CtrlShiftF9);

    // Read again from the store, to check what was saved rather than an object held from before.
    const std::shared_ptr<Snippet> edited = SnippetDao::shared().findByKey(key);
    EXPECT_EQ(edited->snippet, u"2"_s);
    EXPECT_EQ(edited->memo, u"new memo"_s);
    EXPECT_EQ(edited->hotKeyCombination(), CtrlShiftF10);
    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"2"_s, u"three"_s})) << "in its place";
    EXPECT_EQ(h.platform.hotKeyCenter.fire(*CtrlShiftF9), 0) << "the old hot key is free";
    EXPECT_EQ(h.platform.hotKeyCenter.fire(*CtrlShiftF10), 1);
}

TEST_F(SnippetActions, AnEditOfASnippetDeletedMeanwhileDoesNotBringItBack)
{
    show();
    const QString key = keyOf(u"two"_s);
    // Deletes the snippet while the editor is open, then saves. The save must find it gone and add
    // neither a row nor the hot key.
    editors.then([&](FakeEditViewLogic& editor) {
        SnippetDao::shared().deleteObject(SnippetDao::shared().findByKey(key));
        editor.regist(u"2"_s, QString(), CtrlShiftF9);
    });
    h.logic.editSnippet(key);
    EXPECT_EQ(SnippetDao::shared().findByKey(key), nullptr);
    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"three"_s}));
    EXPECT_TRUE(hotKeys().isEmpty());
}

// At either end of the group there is no neighbour to swap with, so "moves" is false and the order
// expected is the old one.
struct MoveCase {
    const char* name;
    const char* moved;
    bool up;
    bool moves;
    QStringList expected;
};

void PrintTo(const MoveCase& c, std::ostream* out)
{
    *out << c.name;
}

class Move : public SnippetActions, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Move, SwapsWithTheNeighbour)
{
    const MoveCase& c = GetParam();
    show();
    // Counts from 0, so this selects the row labelled "2". Whether that selection survives shows
    // if the popup was reloaded.
    h.select(1);
    const QString key = keyOf(QString::fromUtf8(c.moved));
    c.up ? h.logic.moveSnippetUp(key) : h.logic.moveSnippetDown(key);
    EXPECT_EQ(snippets(), c.expected);
    QStringList shown;
    // The label is the number of rows so far plus one, so they run from 1 in the new order.
    for (const QString& text : c.expected)
        shown.append(QStringLiteral("%1: %2").arg(shown.size() + 1).arg(text));
    EXPECT_EQ(h.shownTexts(), shown);
    // A move reloads without a selection; no move, no reload.
    EXPECT_EQ(h.selectedLabels(), c.moves ? QStringList() : QStringList{u"2"_s});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Move,
    ::testing::Values(MoveCase{"FirstUp", "one", true, false, {u"one"_s, u"two"_s, u"three"_s}},
                      MoveCase{"LastDown", "three", false, false, {u"one"_s, u"two"_s, u"three"_s}},
                      MoveCase{"SecondUp", "two", true, true, {u"two"_s, u"one"_s, u"three"_s}},
                      MoveCase{"SecondDown", "two", false, true, {u"one"_s, u"three"_s, u"two"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetActions, AMoveTheStoreRefusesKeepsTheOrder)
{
    show();
    // Only the write to "one" is refused, so a write to "two" could go through; the order must
    // hold all the same. A temporary trigger belongs to its connection, so it has to be made on
    // the one the program uses.
    ASSERT_TRUE(h.database.connection()->execute(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE OF sortNo ON Snippet WHEN NEW.snippet = 'one' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    h.logic.moveSnippetUp(keyOf(u"two"_s));
    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"two"_s, u"three"_s}));
}

TEST_F(SnippetActions, ForwardDeleteAsksFirstAndCancelKeepsTheSnippetAndItsHotKey)
{
    const QString key = twoWithHotKey();
    show();
    // Keeps the question open until answerHeld gives the reply, so the test can act while it is
    // up.
    sheets.hold = true;
    h.select(1);
    h.pressForwardDelete();
    EXPECT_EQ(sheets.messages, QStringList{qtTrId("msg.confirm-delete")});
    EXPECT_TRUE(h.logic.alertDisplayed);
    // While the question is up the popup does not hide, and a hot key only
    // brings it forward.
    h.logic.windowDidResignKey();
    EXPECT_TRUE(h.logic.isWindowVisible());
    // Asks for a full reset, which would otherwise drop the selection; the row staying selected
    // shows that nothing but the window was touched.
    h.logic.showWindow(true, true, true, false, true);
    EXPECT_EQ(h.selectedLabels(), QStringList{u"2"_s});

    // Forgets the activations so far, so the one found below comes from the answer.
    h.platform.windowActivation.reset();
    // Reply 1 is Cancel and 0 is OK.
    ASSERT_TRUE(sheets.answerHeld(1));
    EXPECT_FALSE(h.logic.alertDisplayed);
    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"two"_s, u"three"_s}));
    EXPECT_EQ(hotKeys(), QStringList{key});
    EXPECT_EQ(h.platform.windowActivation.lastActivated(), h.logic.window());

    // The row is still selected after Cancel, so the same snippet can be asked about again.
    h.pressForwardDelete();
    ASSERT_TRUE(sheets.answerHeld(0));
    EXPECT_FALSE(h.logic.alertDisplayed);
    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"three"_s}));
    EXPECT_TRUE(hotKeys().isEmpty()) << "its hot key went with it";
    EXPECT_TRUE(h.selectedLabels().isEmpty());
}

TEST_F(SnippetActions, NoRowSelectedNoQuestion)
{
    show();
    h.pressForwardDelete();
    EXPECT_TRUE(sheets.messages.isEmpty());
    EXPECT_FALSE(h.logic.alertDisplayed);
    // With no question there is no answer to lower these flags, so they must not be raised at all.
    EXPECT_FALSE(h.logic.windowHideDisabled);
}

TEST_F(SnippetActions, OkDeletesTheSnippetAskedAboutWhateverIsSelectedByThen)
{
    // Makes a reload select the first row once the old selection is gone, the very row a careless
    // delete would hit.
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    show();
    sheets.hold = true;
    h.select(2);
    h.pressForwardDelete();
    // A copy meanwhile reloads the popup, and the selection moves on.
    h.capture(u"copied"_s);
    // The selection is now on "one", but the question was about "three". OK must go by the key
    // remembered when it was asked.
    h.select(0);
    ASSERT_TRUE(sheets.answerHeld(0));
    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"two"_s}));
}

TEST_F(SnippetActions, OkForASnippetDeletedMeanwhileDeletesNoOther)
{
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    show();
    sheets.hold = true;
    h.select(1);
    const QString key = keyOf(u"two"_s);
    h.pressForwardDelete();
    // The snippet asked about vanishes and the reload takes its row away, so OK has nothing to
    // delete. It must lower the alert flag and leave "one" and "three" alone.
    SnippetDao::shared().deleteObject(SnippetDao::shared().findByKey(key));
    h.logic.reloadData();
    ASSERT_TRUE(sheets.answerHeld(0));
    EXPECT_FALSE(h.logic.alertDisplayed);
    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"three"_s}));
}

TEST_F(SnippetActions, ADeleteTheStoreRefusesKeepsTheHotKey)
{
    const QString key = twoWithHotKey();
    show();
    // Refuses every delete of a snippet. The hot key may be released only after the store has
    // agreed, or a snippet that is still there would lose it.
    ASSERT_TRUE(h.database.connection()->execute(
        "CREATE TEMP TRIGGER refuse BEFORE DELETE ON Snippet BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Called directly, past the question, as only the deletion matters here.
    h.logic.deleteSnippet(key);
    EXPECT_EQ(snippets(), (QStringList{u"one"_s, u"two"_s, u"three"_s}));
    EXPECT_EQ(hotKeys(), QStringList{key});
}

} // namespace
