// The popup's row menus and what they open, in the program on the test
// desktop over every real layer and with the real entry editor: the pointer
// and the keyboard are xdotool's, copies are xclip's, and a window of
// another program takes the pastes. Also the screenshots of the row menus,
// the editor over the popup and the delete question.
#include "editors/EditView.h"
#include "engine/AppServices.h"
#include "main_screen/MainListRowView.h"
#include "main_screen/MainListRowViewMenuClipBoard.h"
#include "main_screen/MainListRowViewMenuSnippet.h"
#include "main_screen/MainListRowViewObsModel.h"
#include "main_screen/MainView.h"
#include "main_screen/MainViewLogic.h"
#include "persistence/ClipBoard.h"
#include "persistence/ClipBoardDao.h"
#include "persistence/Settings.h"
#include "persistence/Snippet.h"
#include "persistence/SnippetGroup.h"
#include "support/DesktopInput.h"
#include "support/ModalSteps.h"
#include "support/PasteTarget.h"
#include "support/ProgramOnDesktop.h"
#include "support/Screenshots.h"
#include "support/TestSettings.h"
#include "support/TrayDesktop.h"
#include "support/X11TestClient.h"
#include "support/X11TestKeyboard.h"
#include "support/XclipClipboard.h"
#include "widgets/LosslessPlainTextEdit.h"
#include "widgets/ModalWindow.h"
#include "widgets/PPWindow.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace Qt::Literals::StringLiterals;
using ModeTypes = MainViewLogic::ModeTypes;

// In milliseconds, for the waits on the window manager and on input that comes from other
// processes.
constexpr int kDeadline = 5000;
// Where the popup opens: at the pointer, clear of the tray.
const QPoint PopupPlace(300, 200);

class MainViewActionsDesktop : public ProgramOnDesktop {
protected:
    // A test that stops at a failed ASSERT can leave a row menu open, and an open popup grabs the
    // input. It is closed before the base class takes the program down.
    void TearDown() override
    {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        ProgramOnDesktop::TearDown();
    }

    static MainViewLogic& logic() { return MainViewLogic::shared(); }
    static PPWindow* popup() { return logic().window(); }
    static MainView& view() { return *logic().contentView(); }

    // Entries, the first newest.
    static void addHistory(const QStringList& newestFirst)
    {
        // Starts 100 seconds back and takes one second off for each entry, so three entries lie
        // 101, 102 and 103 seconds in the past. The order is definite, and whatever a test copies
        // later is newer than them all.
        QDateTime date = QDateTime::currentDateTime().addSecs(-100);
        for (const QString& text : newestFirst) {
            auto entry = std::make_shared<ClipBoard>();
            entry->clipData = text;
            entry->createDate = (date = date.addSecs(-1));
            ClipBoardDao::shared().add(entry);
        }
    }

    // Read from the store and sorted by date with the newest first, so it shows the real order
    // whatever the popup displays.
    static QStringList history()
    {
        QStringList texts;
        for (const auto& entry : ClipBoardDao::shared().findAllSorted(u"createDate", false).toVector())
            texts.append(entry->clipData);
        return texts;
    }

    // Opens the popup at PopupPlace as the hot key does, and waits until it
    // has the keyboard.
    void open(ModeTypes mode = ModeTypes::clipBoard)
    {
        // The pointer goes first, because the popup opens where the pointer is.
        ASSERT_TRUE(desktop::movePointer(PopupPlace, &error)) << error.toStdString();
        logic().showWindow(true, true, true, mode == ModeTypes::snippet, true);
        ASSERT_TRUE(QTest::qWaitForWindowActive(popup(), kDeadline));
        // The window manager may move the window after it is active, and a click worked out from
        // an earlier position would miss.
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup()->frameGeometry().topLeft() == PopupPlace; }, kDeadline));
        ASSERT_TRUE(desktop::drainPostedEvents());
    }

    static bool click(QWidget* widget, const QString& button = u"1"_s)
    {
        // Works out the place at the call, so the widget must already be laid out and on the
        // screen.
        const QPoint at = widget->mapToGlobal(widget->rect().center());
        QString error;
        // The pointer goes to the next pixel first, so the second move is a real motion even if it
        // already stood at the target. The chain stops at the first step that fails, and error
        // then tells about that step.
        const bool clicked = desktop::movePointer(at + QPoint(1, 0), &error) && desktop::movePointer(at, &error)
            && desktop::xdotool({u"click"_s, button}, &error);
        if (!clicked)
            ADD_FAILURE() << error.toStdString();
        return clicked;
    }

    // Right-clicks the row of the list shown and waits for its menu.
    template <class Menu>
    Menu* openRowMenu(int row)
    {
        // Button 3 is the right one. The row is looked up in the view as it is now.
        if (!click(view().rowViews().at(size_t(row)), u"3"_s))
            return nullptr;
        Menu* menu = nullptr;
        // A popup of another kind casts to null, so the wait goes on until one of the asked type
        // is up. The menu must also be exposed, since a click before that would not land on it.
        if (!QTest::qWaitFor([&] { return (menu = qobject_cast<Menu*>(QApplication::activePopupWidget())); },
                             kDeadline)
            || !QTest::qWaitForWindowExposed(menu)) {
            ADD_FAILURE() << "the row's menu did not open";
            return nullptr;
        }
        return menu;
    }

    // Chooses the menu's item, whose dialog runs the steps; true once they
    // ran and the dialog has closed.
    static bool chooseDialogItem(QMenu* menu, QAction* item, std::function<void(ModalWindow*)> steps)
    {
        bool ran = false;
        // Set up before the click, so that the dialog cannot open before anything waits for it.
        whenDialogOpens(std::move(steps), &ran, nullptr, std::chrono::seconds(30));
        QString error;
        if (!desktop::clickMenuItem(menu, item, &error))
            ADD_FAILURE() << error.toStdString();
        // Both conditions matter: the steps may have run while the dialog is still closing. The 40
        // seconds outlast the 30 granted to the dialog's steps, so that limit comes first. If the
        // click failed, this wait runs out and gives false.
        return QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, 40000);
    }

    // Null when the dialog holds anything but the entry editor; a test that goes on to use the
    // result should check it.
    static EditView* editorView(ModalWindow* window) { return qobject_cast<EditView*>(window->contentView()); }

    // Clicks the dialog's button and waits until the dialog has closed.
    static bool clickToClose(ModalWindow* window, QPushButton* button)
    {
        // xdotool returns before the program has handled the click, so the closing is waited for.
        return click(button) && QTest::qWaitFor([&] { return !window->isVisible(); }, kDeadline);
    }

    // The client windows as the window manager stacks them, bottom first.
    static QList<quint64> stacking()
    {
        QString output;
        // The window manager keeps this property on the root window, so it shows the real stacking
        // and not what Qt believes it to be.
        desktop::runTool(u"xprop"_s, {u"-root"_s, u"_NET_CLIENT_LIST_STACKING"_s}, &output);
        QList<quint64> windows;
        // Picks the window ids out of xprop's text by their 0x prefix; base 16 accepts the prefix
        // when they are converted.
        const QRegularExpression id(u"0x[0-9a-f]+"_s);
        for (auto it = id.globalMatch(output); it.hasNext();)
            windows.append(it.next().captured().toULongLong(nullptr, 16));
        return windows;
    }

    static quint64 transientFor(QWidget* window)
    {
        QString output;
        desktop::runTool(u"xprop"_s, {u"-id"_s, QString::number(window->winId()), u"WM_TRANSIENT_FOR"_s}, &output);
        const QRegularExpressionMatch id = QRegularExpression(u"0x[0-9a-f]+"_s).match(output);
        // A window without the property makes xprop print no id, and the result is 0, which no
        // real window has.
        return id.hasMatch() ? id.captured().toULongLong(nullptr, 16) : 0;
    }

    // The dialog is transient for the popup and stacked above it.
    static void expectAboveThePopup(QWidget* window)
    {
        // The window manager uses this hint to keep a dialog over its parent. The stacking is
        // checked as well, because the hint alone does not prove where the dialog ended up.
        EXPECT_EQ(transientFor(window), popup()->winId());
        const QList<quint64> order = stacking();
        EXPECT_GT(order.indexOf(window->winId()), order.indexOf(popup()->winId()));
        // indexOf gives -1 for a window that is not listed. Without this check a dialog at 0 would
        // count as above a popup that is missing.
        EXPECT_GE(order.indexOf(popup()->winId()), 0);
    }

    // After a dialog of the popup: the popup has the keyboard again, and
    // Escape hides it.
    void expectEscapeHidesThePopup()
    {
        // The key goes to whichever window has the keyboard, so Escape may be sent only once the
        // popup has it back. The flag is waited for too, because it may be cleared a little later
        // than the focus returns.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == popup(); }, kDeadline));
        ASSERT_TRUE(QTest::qWaitFor([] { return !logic().windowHideDisabled; }, kDeadline));
        ASSERT_TRUE(desktop::pressKeys({u"Escape"_s}));
        EXPECT_TRUE(QTest::qWaitFor([] { return !popup()->isVisible(); }, kDeadline));
    }

    static void screenshot(const QString& name)
    {
        QString error;
        EXPECT_TRUE(desktop::saveScreenshot(popup(), name, &error)) << error.toStdString();
    }

    XclipClipboard xclip;
    QString error;
};

TEST_F(MainViewActionsDesktop, AnEntryEditedInTheEditorOverThePopupKeepsItsPlace)
{
    // The first text is the newest, so row 1 is "second", with a neighbour on each side to show
    // whether it moves.
    addHistory({u"third"_s, u"second"_s, u"first"_s});
    open();
    auto* menu = openRowMenu<MainListRowViewMenuClipBoard>(1);
    ASSERT_NE(menu, nullptr);
    // The right-click has to select the row it opens the menu for.
    EXPECT_EQ(logic().selectedRow()->key(), view().rowViews()[1]->obsModel()->key());
    screenshot(u"popup-history-row-menu"_s);
    // The conversions' submenu, for the eye.
    QAction* conversions = menu->actions()[3];
    const QPoint at = menu->mapToGlobal(menu->actionGeometry(conversions).center());
    // A submenu opens when the pointer moves over its item, so the pointer comes from one pixel
    // below to cause a real motion.
    ASSERT_TRUE(desktop::movePointer(at + QPoint(0, 1), &error)) << error.toStdString();
    ASSERT_TRUE(desktop::movePointer(at, &error)) << error.toStdString();
    if (QTest::qWaitFor([&] { return menu->conversionMenu()->isVisible(); }, kDeadline))
        screenshot(u"popup-history-row-menu-conversions"_s);
    else
        ADD_FAILURE() << "the submenu did not open";

    // A failed ASSERT inside the steps leaves only the steps, not the test. The dialog may then
    // stay open, and chooseDialogItem gives false when its wait runs out.
    ASSERT_TRUE(chooseDialogItem(menu, menu->actions()[0], [&](ModalWindow* window) {
        EditView* editor = editorView(window);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->obsModel().editData(), u"second"_s);
        EXPECT_TRUE(popup()->isVisible()) << "the popup stays while the editor is up";
        // Tested while the editor is still up, since both the hint and the stacking end with the
        // window.
        expectAboveThePopup(window);
        screenshot(u"popup-editor-above-popup"_s);
        // Selects the whole text, so that the typing replaces "second" and is not added to it.
        ASSERT_TRUE(desktop::pressKeys({u"ctrl+a"_s}));
        ASSERT_TRUE(desktop::typeText(u"second, edited"_s));
        // The typed keys arrive as events after the tool has finished. Registering earlier could
        // store half of the text.
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->obsModel().editData() == u"second, edited"_s; }, kDeadline));
        // A copy meanwhile rebuilds the popup's rows under the editor.
        ASSERT_TRUE(xclip.copy(u"copied meanwhile"_s));
        ASSERT_TRUE(QTest::qWaitFor([] { return history().value(0) == u"copied meanwhile"_s; }, kDeadline));
        ASSERT_TRUE(clickToClose(window, editor->registButton()));
    }));
    // The edited entry still stands between "third" and "first", so registering has not given it a
    // new date. The copy made meanwhile is on top, and it has not taken the edit.
    EXPECT_EQ(history(), (QStringList{u"copied meanwhile"_s, u"third"_s, u"second, edited"_s, u"first"_s}));
    expectEscapeHidesThePopup();
}

TEST_F(MainViewActionsDesktop, CancelInTheEditorThenEscapeHidesThePopup)
{
    addHistory({u"only"_s});
    open();
    auto* menu = openRowMenu<MainListRowViewMenuClipBoard>(0);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(chooseDialogItem(menu, menu->actions()[0], [&](ModalWindow* window) {
        // Changes the text first, so that Cancel has something to throw away.
        ASSERT_TRUE(desktop::typeText(u" typed"_s));
        ASSERT_TRUE(clickToClose(window, editorView(window)->cancelButton()));
    }));
    EXPECT_EQ(history(), QStringList{u"only"_s});
    EXPECT_TRUE(popup()->isVisible());
    expectEscapeHidesThePopup();
}

TEST_F(MainViewActionsDesktop, EditAndSendPastesTheEditIntoTheWindowFromBefore)
{
    X11TestClient client;
    ASSERT_TRUE(client.isOpen());
    PasteTarget target;
    ASSERT_TRUE(target.start(&error)) << error.toStdString();
    // The target must be in front before the popup opens, since that is the window the text has to
    // go back to.
    ASSERT_TRUE(client.bringToFront(target.windowId()));
    addHistory({u"newest"_s, u"to edit"_s});
    open();
    auto* menu = openRowMenu<MainListRowViewMenuClipBoard>(1);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(chooseDialogItem(menu, menu->actions()[0], [&](ModalWindow* window) {
        // Moves the cursor behind "to edit", so that the typing makes it "to edit and sent".
        ASSERT_TRUE(desktop::pressKeys({u"End"_s}));
        ASSERT_TRUE(desktop::typeText(u" and sent"_s));
        ASSERT_TRUE(clickToClose(window, editorView(window)->registAndSendButton()));
    }));
    // The popup goes first, then the target becomes active, then the text arrives in it. Checked
    // in this order, a failure shows which step was missed.
    EXPECT_TRUE(QTest::qWaitFor([] { return !popup()->isVisible(); }, kDeadline));
    EXPECT_TRUE(client.waitUntilActive(target.windowId()));
    EXPECT_TRUE(target.waitForText(u"to edit and sent"_s)) << target.text().toStdString();
    // Registering alone would leave the entry in second place; sending it has brought it to the
    // top.
    EXPECT_EQ(history().mid(0, 2), (QStringList{u"to edit and sent"_s, u"newest"_s}))
        << "pasted, it is the newest";
}

TEST_F(MainViewActionsDesktop, ANewSnippetFromTheSnippetRowMenuLandsAtTheEndOfTheGroup)
{
    const auto group = AppServices::shared().snippetService.addSnippetGroup(u"Greetings & more"_s);
    // One snippet is there beforehand, so that "at the end" can be told from "at the start".
    AppServices::shared().snippetService.addSnippet(group->key, u"Hello"_s, u"hello"_s, std::nullopt);
    open(ModeTypes::snippet);
    // Chooses the group by name of its object and does not rely on which one the popup shows when
    // it opens.
    logic().showSnippetGroup(group);
    auto* menu = openRowMenu<MainListRowViewMenuSnippet>(0);
    ASSERT_NE(menu, nullptr);
    screenshot(u"popup-snippet-row-menu"_s);
    ASSERT_TRUE(chooseDialogItem(menu, menu->actions()[4], [&](ModalWindow* window) {
        EditView* editor = editorView(window);
        ASSERT_NE(editor, nullptr);
        // The same editor serves history and snippets; here it must have been opened for a
        // snippet.
        EXPECT_EQ(editor->editTypes(), EditViewLogic::EditTypes::snippet);
        expectAboveThePopup(window);
        screenshot(u"popup-snippet-editor-above-popup"_s);
        ASSERT_TRUE(desktop::typeText(u"Best regards"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->obsModel().editData() == u"Best regards"_s; }, kDeadline));
        ASSERT_TRUE(clickToClose(window, editor->registButton()));
    }));
    QStringList snippets;
    // Reads the group in the order of sortNo from the store, so the place at the end is known
    // before the popup's rows are looked at.
    for (const auto& snippet : group->snippets.results().sorted(u"sortNo", true).toVector())
        snippets.append(snippet->snippet);
    EXPECT_EQ(snippets, (QStringList{u"Hello"_s, u"Best regards"_s}));
    // The popup rebuilds its rows after the editor has closed, so the second row is waited for
    // before it is read.
    ASSERT_TRUE(QTest::qWaitFor([] { return view().rowViews().size() == 2; }, kDeadline));
    EXPECT_EQ(view().rowViews()[1]->obsModel()->printText(), u"2: Best regards"_s);
    expectEscapeHidesThePopup();
}

TEST_F(MainViewActionsDesktop, ASnippetIsDeletedOnlyOnceTheSheetOverThePopupSaysSo)
{
    const auto group = AppServices::shared().snippetService.addSnippetGroup(u"group"_s);
    AppServices::shared().snippetService.addSnippet(group->key, u"one"_s, QString(), std::nullopt);
    AppServices::shared().snippetService.addSnippet(group->key, u"two"_s, QString(), std::nullopt);
    open(ModeTypes::snippet);
    logic().showSnippetGroup(group);
    auto* menu = openRowMenu<MainListRowViewMenuSnippet>(1);
    ASSERT_NE(menu, nullptr);
    QString error;
    // Clicked directly and not through chooseDialogItem, because the question is a message box
    // inside the popup and the test goes through it step by step.
    ASSERT_TRUE(desktop::clickMenuItem(menu, menu->actions()[1], &error)) << error.toStdString();
    QMessageBox* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The sheet is looked for among the popup's children; being found there also shows
            // whose window it belongs to.
            const auto boxes = popup()->findChildren<QMessageBox*>();
            sheet = boxes.isEmpty() ? nullptr : boxes.first();
            return sheet && sheet->isVisible();
        },
        kDeadline));
    // It has the keyboard (not only its popup, which QWindow::isActive
    // would count too).
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sheet; }, kDeadline));
    EXPECT_EQ(sheet->text(), qtTrId("msg.confirm-delete"));
    expectAboveThePopup(sheet);
    screenshot(u"popup-delete-sheet"_s);
    // Losing the keyboard to the sheet does not hide the popup.
    EXPECT_TRUE(popup()->isVisible());

    ASSERT_TRUE(desktop::pressKeys({u"Escape"_s})); // Cancel
    // The flag tells that the answer has been dealt with. Counting the snippets before that could
    // pass while a deletion was still to come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logic().alertDisplayed; }, kDeadline));
    EXPECT_EQ(group->snippets.results().count(), 2);
    // The next key is meant for the popup, so it must have the keyboard again first.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == popup(); }, kDeadline));

    // Forward Delete asks about the selected snippet; Return is OK.
    ASSERT_EQ(logic().selectedRow()->key(), view().rowViews()[1]->obsModel()->key());
    ASSERT_TRUE(desktop::pressKeys({u"Delete"_s}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return logic().alertDisplayed && QApplication::activeModalWidget(); },
                                kDeadline));
    // An open sheet may not have the keyboard yet, and a Return sent too early would go to the
    // popup instead.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == QApplication::activeModalWidget(); },
                                kDeadline));
    ASSERT_TRUE(desktop::pressKeys({u"Return"_s}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return group->snippets.results().count() == 1; }, kDeadline));
    // "one" is left, so the deletion took the selected snippet and not the first.
    EXPECT_EQ(group->snippets.results().first()->snippet, u"one"_s);
    expectEscapeHidesThePopup();
}

TEST_F(MainViewActionsDesktop, ACopyWhileARowMenuIsOpenReplacesTheRowsAndTheMenuStillActsOnItsRow)
{
    addHistory({u"first"_s, u"second"_s, u"third"_s});
    open();
    auto* menu = openRowMenu<MainListRowViewMenuClipBoard>(2);
    ASSERT_NE(menu, nullptr);
    // Turns null when the row widget is deleted, which proves that the copy has really replaced
    // the rows under the open menu.
    const QPointer<MainListRowView> row = view().rowViews()[2];
    ASSERT_TRUE(xclip.copy(u"copied"_s));
    ASSERT_TRUE(QTest::qWaitFor([] { return history().value(0) == u"copied"_s; }, kDeadline));
    // The row under the menu has gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row.isNull(); }, kDeadline));
    // The menu outlives the row it was opened from, so it must not be that row's child.
    EXPECT_TRUE(menu->isVisible());
    QString error;
    ASSERT_TRUE(desktop::clickMenuItem(menu, menu->actions()[1], &error)) << error.toStdString();
    // With the copy there are four entries, so three means that the deletion is done.
    ASSERT_TRUE(QTest::qWaitFor([] { return history().size() == 3; }, kDeadline));
    // After the copy, the third row is "second". That it is still there and "third" is gone shows
    // that the menu kept its entry and not its position.
    EXPECT_EQ(history(), (QStringList{u"copied"_s, u"first"_s, u"second"_s}));
    EXPECT_TRUE(popup()->isVisible());
}

} // namespace
