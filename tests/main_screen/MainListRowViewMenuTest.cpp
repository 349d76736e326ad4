// The context menus of history and snippet rows: their numbered titles,
// the names they show as typed, and their items, which act on the row whose
// menu was opened, on the next turn, whatever a reload has selected since.
#include "main_screen/MainListRowViewMenuClipBoard.h"

#include "engine/TextFormattingType.h"
#include "main_screen/MainListRowView.h"
#include "main_screen/MainListRowViewMenuSnippet.h"
#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainView.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/SnippetGroup.h"
#include "persistence/TextFormatting.h"
#include "persistence/TextFormattingDao.h"
#include "support/FakeEditors.h"
#include "support/MainViewLogicHarness.h"
#include "support/QtPrinters.h"
#include "support/SheetRecorder.h"
#include "widgets/PPWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;

// In milliseconds. The waits return as soon as their condition holds, so a long deadline costs
// time only when a test fails.
constexpr int kDeadline = 5000;

// Gives the texts as the actions store them, so an ampersand that is displayed once appears here
// as "&&".
QStringList titles(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* item : menu.actions())
        texts.append(item->text());
    return texts;
}

class RowMenus : public ::testing::Test {
protected:
    // A failed ASSERT returns from this helper only; the test that called it goes on and fails at
    // its own checks.
    void show()
    {
        h.logic.showWindow(true, true, true, false, false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(h.logic.window()));
    }

    // Looks the row up in the list as it is at the call, so after a reload the same index may mean
    // another entry. The shared pointer keeps the model alive when the list is replaced.
    std::shared_ptr<MainListRowViewObsModel> row(int index) const
    {
        return h.logic.currentListData().at(size_t(index));
    }

    // The rule puts brackets around a text, but the tests here look only at its name and at
    // whether it is listed.
    std::shared_ptr<TextFormatting> addRule(const QString& name, bool hidden = false)
    {
        return h.services.textFormattingService.add(name, qint64(TextFormattingType::InsertBackAndForth), u"["_s,
                                                    u"]"_s, false, hidden, QString());
    }

    // Chooses the item as the user does; its action runs on the next turn.
    static void choose(QAction* item)
    {
        item->trigger();
    }

    // Lets the event loop deliver what the chosen item has queued. It returns true so that it can
    // stand inside ASSERT_TRUE like the other waits.
    static bool nextTurn()
    {
        QTest::qWait(0);
        return true;
    }

    // Must stay above editors, which takes this harness's controller when it is built and is
    // destroyed before it.
    MainViewLogicHarness h;
    FakeEditors editors{h.logic};
};

TEST_F(RowMenus, AHistoryRowsMenuNumbersItsItemsAndSubmenus)
{
    h.addHistory(1);
    show();
    // The menu is built directly on the row's model and never opened, so its items can be read and
    // triggered without a popup that grabs the input.
    MainListRowViewMenuClipBoard menu(row(0), &h.logic);
    EXPECT_EQ(titles(menu), (QStringList{u"1: "_s + qtTrId("edit"), u"2: "_s + qtTrId("delete"),
                                         u"3: "_s + qtTrId("main-screen-menu-clipboard-text-formatting"),
                                         u"4: "_s + qtTrId("main-screen-menu-clipboard-conversion"),
                                         u"5: "_s + qtTrId("main-screen-menu-regist-snippet"),
                                         u"6: "_s + qtTrId("main-screen-menu-clipboard-fifo"),
                                         u"7: "_s + qtTrId("main-screen-menu-clipboard-lifo")}));
    // Ties the positions to the submenus: the tests below pick items by index, so a new item in
    // the middle would shift what they choose.
    EXPECT_EQ(menu.actions()[2]->menu(), menu.textFormattingMenu());
    EXPECT_EQ(menu.actions()[3]->menu(), menu.conversionMenu());
    EXPECT_EQ(menu.actions()[4]->menu(), menu.snippetGroupMenu());
    // The seven conversions, always.
    QStringList conversions;
    int position = 0;
    // The expected titles follow the service's own order and names. The count checked below keeps
    // two empty lists from passing as equal.
    for (const ConversionClass& conversion : h.services.textFormattingService.getConversionTypes())
        conversions.append(u"%1: %2"_s.arg(++position).arg(conversion.typeName));
    EXPECT_EQ(titles(*menu.conversionMenu()), conversions);
    EXPECT_EQ(conversions.size(), 7);
    // No groups: an empty submenu.
    EXPECT_TRUE(menu.snippetGroupMenu()->actions().isEmpty());
}

TEST_F(RowMenus, TheFormattingSubmenuListsTheVisibleRulesByOrderReadWhenTheMenuIsBuilt)
{
    h.addHistory(1);
    QStringList expected;
    std::shared_ptr<TextFormatting> shown;
    // Rules 4, 8 and 12 are hidden, which leaves nine. The numbers count the listed rules without
    // gaps, so rule 5 is expected as "4: rule 5".
    for (int i = 1; i <= 12; ++i) {
        const bool hidden = i % 4 == 0;
        // In a menu text a single & marks a mnemonic and a tab starts the shortcut column. The
        // name must therefore come out with && and a blank, or it would not be shown as typed.
        const auto rule = addRule(i == 1 ? u"Tom & Jerry\tCtrl+Q"_s : u"rule %1"_s.arg(i), hidden);
        if (!hidden)
            expected.append(u"%1: %2"_s.arg(expected.size() + 1).arg(i == 1 ? u"Tom && Jerry Ctrl+Q"_s : rule->name));
        if (i == 2)
            shown = rule;
    }
    show();
    {
        // The braces end this menu before the rule changes, so the check below cannot be met by a
        // menu that is still around.
        MainListRowViewMenuClipBoard menu(row(0), &h.logic);
        EXPECT_EQ(titles(*menu.textFormattingMenu()), expected);
    }
    // A rule hidden since is gone from the next menu.
    TextFormattingDao::shared().update(shown, [](const auto& rule) {
        rule->notDisplayList = true;
        return rule;
    });
    MainListRowViewMenuClipBoard menu(row(0), &h.logic);
    // Nine listed rules less the one just hidden. Rule 3 moves up from number 3 to number 2, which
    // shows that the numbers are given afresh with each menu.
    ASSERT_EQ(menu.textFormattingMenu()->actions().size(), 8);
    EXPECT_EQ(menu.textFormattingMenu()->actions()[1]->text(), u"2: rule 3"_s);
}

TEST_F(RowMenus, TheGroupSubmenuListsTheRowsGroupsAsNamedWithLabelsThatStartAgainAfter36)
{
    MainListRowViewObsModel::SnippetGroups groups;
    // The labels run 1 to 9, then 0, then a to z: 10 + 26 = 36. The 37th group is the first that
    // has to reuse one.
    for (int i = 1; i <= 37; ++i) {
        auto group = std::make_shared<SnippetGroup>();
        group->groupName = i == 1 ? u"Greetings & more\there"_s : u"group %1"_s.arg(i);
        groups.push_back(group);
    }
    // The groups are handed to the model directly, so the submenu is tested on what the row
    // carries, without storing 37 groups.
    const auto model = std::make_shared<MainListRowViewObsModel>(RowModeType::clipboard, u"key"_s, 1, u"text"_s,
                                                                 QString(), groups);
    MainListRowViewMenuClipBoard menu(model, &h.logic);
    const QStringList items = titles(*menu.snippetGroupMenu());
    ASSERT_EQ(items.size(), 37);
    EXPECT_EQ(items[0], u"1: Greetings && more here"_s);
    // The tenth label is 0 and not 10, so that each label stays a single character.
    EXPECT_EQ(items[9], u"0: group 10"_s);
    EXPECT_EQ(items[10], u"a: group 11"_s);
    EXPECT_EQ(items[35], u"z: group 36"_s);
    EXPECT_EQ(items[36], u"1: group 37"_s);
}

TEST_F(RowMenus, ASnippetRowsMenuNumbersItsItems)
{
    // A key is enough: no snippet is stored under it, so the titles cannot depend on finding one.
    MainListRowViewMenuSnippet menu(u"key"_s, &h.logic);
    EXPECT_EQ(titles(menu), (QStringList{u"1: "_s + qtTrId("edit"), u"2: "_s + qtTrId("delete"),
                                         u"3: "_s + qtTrId("main-screen-menu-snippet-up"),
                                         u"4: "_s + qtTrId("main-screen-menu-snippet-down"),
                                         u"5: "_s + qtTrId("main-screen-menu-snippet-new")}));
}

TEST_F(RowMenus, HistoryItemsActOnTheirRowAfterAReloadHasSelectedAnother)
{
    // A full page: a copy pushes the row's entry onto the next page, and the
    // reload selects the first row.
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    h.setSetting(Settings::CLIP_BOARD_LIST_COUNT.key, 5);
    h.addHistory(5);
    show();
    // Built before the copy, so it holds the model of entry 5 while that entry is still the last
    // row of page 1.
    MainListRowViewMenuClipBoard menu(row(4), &h.logic);
    h.capture(u"copied"_s);
    // These two checks make sure the setting is the intended one: something is selected, and entry
    // 5 is no longer listed. Otherwise the rest would pass even if the items acted on the
    // selection.
    ASSERT_EQ(h.selectedLabels().size(), 1);
    ASSERT_FALSE(h.shownTexts().contains(u"5: entry 5"_s)) << "on page 2 now";

    choose(menu.actions()[0]); // edit
    // Triggering must not open the editor within the call itself; the count is still 0 here and
    // rises once the event loop runs.
    EXPECT_EQ(editors.count(), 0) << "on the next turn";
    ASSERT_TRUE(QTest::qWaitFor([&] { return editors.count() == 1; }, kDeadline));
    EXPECT_EQ(editors.last().text, u"entry 5"_s);

    choose(menu.conversionMenu()->actions()[1]); // upper case
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.pasted().isEmpty(); }, kDeadline));
    // Had the conversion used the selected row, "COPIED" would have been pasted.
    EXPECT_EQ(h.pasted(), QStringList{u"ENTRY 5"_s});

    show();
    choose(menu.actions()[1]); // delete
    ASSERT_TRUE(nextTurn());
    // Of six entries only the menu's own is gone. The selected "copied" stays, and pasting the
    // converted text has added no entry.
    EXPECT_EQ(h.history(), (QStringList{u"copied"_s, u"entry 1"_s, u"entry 2"_s, u"entry 3"_s, u"entry 4"_s}));
}

TEST_F(RowMenus, DeleteOfAnEntryDeletedElsewhereDeletesNoOther)
{
    h.setSetting(Settings::CONF_FOCUS_TO_FIRST_ON_DISP.key, true);
    h.addHistory(3);
    show();
    MainListRowViewMenuClipBoard menu(row(1), &h.logic);
    // Deletes the entry behind the menu's back. The reload that follows selects the first row, so
    // a delete that fell back on the selection would take "entry 1".
    ClipBoardDao::shared().deleteObject(ClipBoardDao::shared().findByKey(row(1)->key()));
    h.logic.reloadData();
    ASSERT_EQ(h.selectedLabels(), QStringList{u"1"_s});
    choose(menu.actions()[1]);
    ASSERT_TRUE(nextTurn());
    // Two entries are left: the one deleted above is missing, and the item found nothing more to
    // delete.
    EXPECT_EQ(h.history(), (QStringList{u"entry 1"_s, u"entry 3"_s}));
}

TEST_F(RowMenus, RegisterAndQueueItemsActOnTheirRow)
{
    h.addHistory({u"first"_s, u"line a\nline b"_s});
    const auto group = h.addGroup(u"group"_s);
    show();
    {
        MainListRowViewMenuClipBoard menu(row(1), &h.logic);
        choose(menu.snippetGroupMenu()->actions().at(0));
        ASSERT_TRUE(nextTurn());
        EXPECT_EQ(h.model().mode(), ModeTypes::snippet);
        // The line break is shown as a backslash and an n, which keeps the row on one line.
        EXPECT_EQ(h.shownTexts(), QStringList{u"1: line a\\nline b"_s});
    }
    // Back to the history before row(1) is called again: it reads the list shown, and the snippet
    // list has a single row.
    h.model().setMode(ModeTypes::clipBoard);
    MainListRowViewMenuClipBoard menu(row(1), &h.logic);
    choose(menu.actions()[6]); // LIFO
    ASSERT_TRUE(nextTurn());
    EXPECT_EQ(h.services.fifoService.mode, FIFOModeTypes::lifo);
    // The entry's two lines become two queue entries, and last in, first out puts "line b" on top.
    EXPECT_EQ(h.shownTexts(), (QStringList{u"1: line b"_s, u"2: line a"_s}));
}

TEST_F(RowMenus, SnippetItemsActOnTheirRowAndDeleteAsksFirst)
{
    // Takes the place of the user at the question: answer 1 leaves the snippet alone and answer 0
    // lets it be deleted.
    SheetRecorder sheets([this] { return h.logic.window(); });
    sheets.answer = 1;
    h.addGroup(u"group"_s, {u"one"_s, u"two"_s});
    show();
    h.model().setMode(ModeTypes::snippet);
    // Taken once and used to the end. The snippet moves to another row below, but its key stays
    // the same.
    const QString key = row(1)->key();
    MainListRowViewMenuSnippet menu(key, &h.logic);

    choose(menu.actions()[1]); // delete, then Cancel
    ASSERT_TRUE(nextTurn());
    EXPECT_EQ(sheets.messages, QStringList{qtTrId("msg.confirm-delete")});
    EXPECT_EQ(h.shownTexts(), (QStringList{u"1: one"_s, u"2: two"_s}));

    choose(menu.actions()[2]); // up
    ASSERT_TRUE(nextTurn());
    // The menu's snippet is now the first row. The later delete must still remove "two", although
    // row 1 now holds "one".
    EXPECT_EQ(h.shownTexts(), (QStringList{u"1: two"_s, u"2: one"_s}));

    choose(menu.actions()[0]); // edit
    ASSERT_TRUE(QTest::qWaitFor([&] { return editors.count() == 1; }, kDeadline));
    EXPECT_EQ(editors.last().snippetKey, key);

    choose(menu.actions()[4]); // new
    ASSERT_TRUE(QTest::qWaitFor([&] { return editors.count() == 2; }, kDeadline));
    // A new snippet has no key yet, so the editor is opened without one.
    EXPECT_EQ(editors.last().snippetKey, std::nullopt);

    sheets.answer = 0;
    choose(menu.actions()[1]);
    ASSERT_TRUE(nextTurn());
    EXPECT_EQ(h.shownTexts(), QStringList{u"1: one"_s});
}

TEST_F(RowMenus, ItemsDoNothingOnceTheControllerHasGone)
{
    // A controller of the test's own, so that it can be destroyed while both menus still exist.
    // The harness keeps its own until the end.
    auto logic = std::make_unique<MainViewLogic>(h.services);
    auto model = std::make_shared<MainListRowViewObsModel>(RowModeType::clipboard, u"key"_s, 1, u"text"_s, QString(),
                                                           MainListRowViewObsModel::SnippetGroups());
    MainListRowViewMenuClipBoard menu(model, logic.get());
    MainListRowViewMenuSnippet snippetMenu(u"key"_s, logic.get());
    logic.reset();
    for (QAction* item : menu.actions())
        item->trigger();
    for (QAction* item : snippetMenu.actions())
        item->trigger();
    // The items put their work off to a later turn, so this is where a pointer to the destroyed
    // controller would be used.
    EXPECT_TRUE(nextTurn());
}

TEST_F(RowMenus, ARightClickSelectsItsRowAndOpensItsMenuQueueRowsHaveNone)
{
    h.addHistory(3);
    show();
    MainListRowView* view = h.logic.contentView()->rowViews().at(2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, view->rect().center(), view->mapToGlobal(view->rect().center()));
    QCoreApplication::sendEvent(view, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(h.selectedLabels(), QStringList{u"3"_s});
    // The menu need not be up when sendEvent returns, so its appearance is waited for and not
    // checked at once.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kDeadline));
    auto* menu = qobject_cast<MainListRowViewMenuClipBoard*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), h.logic.window()) << "not the row's, which a reload may replace";
    // Closed, it goes.
    const QPointer<QMenu> guard(menu);
    // The guard turns null only when the menu object is deleted. A menu that was merely hidden
    // would stay behind for each right-click.
    menu->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, kDeadline));

    h.queue(FIFOModeTypes::fifo, {u"queued"_s});
    h.logic.reloadData();
    MainListRowView* queued = h.logic.contentView()->rowViews().at(0);
    QContextMenuEvent onQueue(QContextMenuEvent::Mouse, queued->rect().center(),
                              queued->mapToGlobal(queued->rect().center()));
    QCoreApplication::sendEvent(queued, &onQueue);
    // The row leaves the event unaccepted, so it counts as not handled; the check for a popup then
    // rules out a menu that opened all the same.
    EXPECT_FALSE(onQueue.isAccepted());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
